FormFile 1
# The splash window: borderless, its whole face the splash picture; it centres itself when loaded.
Begin Form frmShow
  Caption = "Loopora"
  BorderStyle = 0
  ControlBox = False
  MinButton = False
  MaxButton = False
  ShowInTaskbar = False
  StartUpPosition = 0
  Width = 6825
  Height = 3285
  Begin Timer Timer1
    Interval = 500
  End
End
