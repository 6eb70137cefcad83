FormFile 1
# The About window: logo, title, a few lines of text, two coloured bars and the OK button.
Begin Form Form2
  Caption = "关于..."
  BorderStyle = 3
  MinButton = False
  MaxButton = False
  ShowInTaskbar = False
  StartUpPosition = 3
  # Designed by its inside: a client area of 4680 x 3045 in the fixed dialog border (3-pixel frame,
  # 19-pixel caption).
  Width = 4770
  Height = 3420
  Begin Image Image1
    Left = 180
    Top = 60
    Width = 2295
    Height = 600
  End
  Begin Label Label1
    Caption = "Loopora 1.00"
    Font = Font("Arial", 12, Charset 0)
    Left = 2715
    Top = 105
    Width = 1440
    Height = 525
  End
  Begin TextBox Text1
    MultiLine = True
    Locked = True
    BorderStyle = 0
    BackColor = 0x8000000F
    Text = "Linux下的英语听力练习工具\n承蒙Auralis英语论坛大力支持与斧正\n\n作者：Loopora 开发组，献给 Orlavey\n版权所有 © 2004 Loopora 开发组\n2004-7-4\n本软件为免费软件，欢迎自由复制和分发，\n分发时请保持程序完整，许可证：GPLv3+。"
    Left = 375
    Top = 780
    Width = 3915
    Height = 1500
  End
  Begin PictureBox Picture1
    BorderStyle = 0
    BackColor = 0xDAB798
    Left = -15
    Top = 2280
    Width = 4665
    Height = 105
  End
  Begin PictureBox Picture2
    BorderStyle = 0
    BackColor = 0x1284F5
    Left = 1320
    Top = 2400
    Width = 4665
    Height = 105
  End
  Begin CommandButton Command1
    Caption = "确定"
    Default = True
    Cancel = True
    Left = 1440
    Top = 2640
    Width = 1710
    Height = 330
  End
End
