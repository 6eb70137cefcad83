FormFile 1
# The separate video window: a resizable tool window above all others, holding only its player.
Begin Form Form3
  Caption = "Loopora - Dedicated to Orlavey"
  BorderStyle = 5
  MinButton = False
  MaxButton = False
  ShowInTaskbar = False
  StartUpPosition = 0
  Left = 5325
  Top = 330
  Width = 4680
  Height = 3015
  Begin MediaPlayer Mp1
    Left = 45
    Top = 0
    Width = 4600
    Height = 3000
  End
End
