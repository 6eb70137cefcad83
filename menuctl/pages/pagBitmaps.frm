FormFile 1
# The bitmap page of Velomenu: the form's menu items, the editor of one entry, and the options that
# apply to the whole control. Its client area is 5475 x 5130 twips.
Begin Form pagBitmaps
  BorderStyle = 0
  Width = 5475
  Height = 5130
  Begin Label labMenu
    Caption = "菜单项目:"
    Left = 90
    Top = 90
    Width = 810
    Height = 180
  End
  # Sized by its text, so that the whole count shows in any face.
  Begin Label labNum
    Caption = "共有:个图标"
    AutoSize = True
    Left = 1260
    Top = 90
    Width = 990
    Height = 180
  End
  # Shown after a move to a menu item that already has an entry was refused.
  Begin Label labRefused
    Caption = "已有图标,未移动"
    ForeColor = 0xFF
    Visible = False
    Left = 2520
    Top = 90
    Width = 1400
    Height = 180
  End
  Begin CommandButton cmdAdd
    Picture = Picture(Icon, 16, 16, 24, "eNpjYKA3kI5TgCMi1et16wHRAKpHdjOyelx+gavBhShXT5J7Blt4UpIeqAsAULA6yQ==", "eNr7/////z/2EHiAGQJhfKDUfwBcyxTd")
    ToolTipText = "为选中的菜单项目添加图标"
    Left = 3960
    Top = 84
    Width = 300
    Height = 285
  End
  Begin CommandButton cmdRemove
    Picture = Picture(Icon, 16, 16, 24, "eNpjYBgFhEG3lBRBhKb+goEBHkS5epLcMwpwAQAsGyyl", "eNr7/x8BDjBDIJLQfwC+Yxr1")
    ToolTipText = "删除选中菜单项目的图标"
    Left = 4330
    Top = 84
    Width = 300
    Height = 285
  End
  Begin CommandButton cmdClear
    Caption = "清除"
    Picture = Picture(Icon, 16, 16, 24, "eNpjYKAH6JaSAiLiZYHcCwYGWLXgksIqjsccTFn8itHUEKMYWQuRiklVT5J7SPIvSeFJanyRmh5oBwAiMTiV", "eNr7//////Ofjz9+fPxj/w/5P/Z/7H/If+x/fPz44/OfgVL/AatnGck=")
    ToolTipText = "删除全部图标"
    Left = 4700
    Top = 84
    Width = 720
    Height = 288
  End
  Begin ListBox lstMenus
    Left = 84
    Top = 420
    Width = 5304
    Height = 2640
  End
  Begin Frame fraControls
    Caption = "菜单图标"
    Visible = False
    Left = 84
    Top = 3108
    Width = 3120
    Height = 1944
    Begin Label Label4
      Caption = "菜单项目:"
      Left = 168
      Top = 336
      Width = 936
      Height = 264
    End
    Begin ComboBox cobMenus
      Left = 1092
      Top = 336
      Width = 1860
      Height = 288
    End
    Begin Label Label2
      Caption = "图标:"
      Left = 168
      Top = 756
      Width = 1104
      Height = 264
    End
    Begin PictureBox picBmp
      Left = 1092
      Top = 756
      Width = 1272
      Height = 684
      Begin Image imgBmp
        Left = 168
        Top = 84
        Width = 348
        Height = 348
      End
    End
    Begin CommandButton cmdOpen
      Picture = Picture(Icon, 16, 16, 24, "eNpjYBh0YFY2HzIiRv3vx30QRIZ6XAirejwIrgXI+HrCiSAayeqJRHRIbAAcNeuo", "eNr7/x8EmoGwgbmBERWCZABDeRGG")
      ToolTipText = "从文件载入图标"
      Left = 2436
      Top = 756
      Width = 300
      Height = 285
    End
    Begin Label Label3
      Caption = "屏蔽颜色:"
      Left = 168
      Top = 1524
      Width = 1020
      Height = 264
    End
    Begin ComboBox cobMaskColor
      Left = 1092
      Top = 1512
      Width = 1860
      Height = 300
    End
  End
  Begin Frame fraCommon
    Caption = "通用项"
    Left = 3360
    Top = 3108
    Width = 2028
    Height = 1944
    Begin CheckBox chkDisabled
      Caption = "允许选择禁止项"
      Left = 168
      Top = 336
      Width = 1692
      Height = 432
    End
    Begin CheckBox chkSystemFont
      Caption = "使用系统字体"
      Left = 168
      Top = 840
      Width = 1692
      Height = 348
    End
    Begin Label Label5
      Caption = "图标尺寸:"
      Left = 168
      Top = 1260
      Width = 1524
      Height = 264
    End
    Begin ComboBox cobSize
      Left = 168
      Top = 1512
      Width = 1356
      Height = 300
    End
    Begin Label Label6
      Caption = "px"
      Left = 1680
      Top = 1566
      Width = 180
      Height = 180
    End
  End
  Begin CommonDialog comDlg
  End
End
