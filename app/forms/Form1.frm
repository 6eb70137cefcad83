FormFile 1
# Loopora's main window: the media lists at the top, the dictation area, the time labels, the
# progress bar with the region marker, the embedded player and the menu bar.
Begin Form Form1
  Caption = "Loopora"
  BackColor = 0xFFFFFF
  StartUpPosition = 0
  Left = 1005
  Top = 1350
  Width = 8700
  Height = 6660
  Begin Image Image1
    Left = 105
    Top = 60
    Width = 2295
    Height = 570
  End
  Begin Image Image2
    Stretch = True
    Left = 2400
    Top = 0
    Width = 3480
    Height = 1800
  End
  Begin Label Label2
    Caption = "光驱选择:"
    Font = Font("宋体", 10.5, Charset 134)
    Left = 2880
    Top = 60
    Width = 975
    Height = 195
  End
  Begin ComboBox CDrv
    Style = 2
    Left = 2880
    Top = 315
    Width = 1020
    Height = 300
  End
  Begin Label Label1
    Caption = "选择已载入听力文件目录下的文件:"
    Font = Font("宋体", 10.5, Charset 134)
    Left = 4290
    Top = 0
    Width = 3735
    Height = 195
  End
  Begin ComboBox Combo1
    Style = 2
    Left = 4320
    Top = 225
    Width = 3660
    Height = 300
  End
  Begin OptionButton O1
    Caption = "单个文件"
    Value = True
    Left = 4635
    Top = 510
    Width = 1110
    Height = 240
  End
  Begin OptionButton O2
    Caption = "顺次播放文件列表"
    Left = 5835
    Top = 510
    Width = 1815
    Height = 240
  End
  Begin RichTextBox rtb
    Left = 195
    Top = 750
    Width = 8535
    Height = 4830
  End
  Begin RichTextBox rtb2
    Visible = False
    Left = 45
    Top = 720
    Width = 8535
    Height = 4830
  End
  Begin FileListBox File1
    Visible = False
    Left = 7200
    Top = 960
    Width = 2175
    Height = 2250
  End
  Begin Label lblSE
    Caption = "复读区间: 00:00.000-00:00.000"
    AutoSize = True
    BackColor = 0xC0FFC0
    Font = Font("Arial", 10.5, Charset 0)
    Left = 240
    Top = 5640
    Width = 2955
    Height = 255
  End
  Begin Label cmd1
    Caption = "当前位置: 00:00.000"
    Alignment = 2
    BackColor = 0xA7D1FC
    Font = Font("Arial", 10.5, Charset 0)
    ToolTipText = "左键点击此处设置开始点，右键设置结束点"
    Left = 3300
    Top = 5640
    Width = 2355
    Height = 255
  End
  Begin Label cmd2
    Caption = "总长度: 00:00.000"
    Alignment = 2
    BackColor = 0xFAC6B4
    Font = Font("Arial", 10.5, Charset 0)
    ToolTipText = "点击此处取消复读区间"
    Left = 5640
    Top = 5640
    Width = 2355
    Height = 255
  End
  Begin Image p1
    Stretch = True
    ToolTipText = "左键点击此处设置开始点，右键设置结束点"
    Left = 540
    Top = 6030
    Width = 9555
    Height = 180
  End
  Begin Image pP
    Stretch = True
    ToolTipText = "左键点击此处设置开始点，右键设置结束点"
    Left = 540
    Top = 6090
    Width = 15
    Height = 115
  End
  Begin MediaPlayer Mp0
    Left = 0
    Top = 6330
    Width = 10560
    Height = 675
  End
  Begin Timer Timer1
    Interval = 20
  End
  Begin CommonDialog Cd
  End
  Begin Menu mnuFile
    Caption = "文件(&F)"
    Begin Menu mnuOpenAudio
      Caption = "打开听力文件...(&A)"
      Shortcut = "Ctrl+O"
    End
    Begin Menu mnuOpenDir
      Caption = "打开听力文件目录..."
    End
    Begin Menu mnuPlayCD
      Caption = "播放CD/标准MP3光盘"
      Shortcut = "Ctrl+I"
    End
    Begin Menu mnuPlayVCD
      Caption = "播放VCD光盘"
      Shortcut = "Ctrl+D"
    End
    Begin Menu mnuFileSep(0)
      Caption = "-"
    End
    Begin Menu mnuLoadTxt
      Caption = "载入文本文件...(&T)"
      Shortcut = "Ctrl+L"
    End
    Begin Menu mnuSave
      Caption = "保存听写文件...(&S)"
      Shortcut = "Ctrl+S"
    End
    Begin Menu mnuSaveAs
      Caption = "听写文件另存为..."
    End
    Begin Menu mnuFileSep(1)
      Caption = "-"
    End
    Begin Menu mnuPrint
      Caption = "打印当前文本(&P)"
      Shortcut = "Ctrl+P"
    End
    Begin Menu mnuFileSep(2)
      Caption = "-"
    End
    Begin Menu mnuSetBackC
      Caption = "设置听写区背景色...(&B)"
    End
    Begin Menu mnuSetup
      Caption = "设置字体...(&U)"
      Shortcut = "Ctrl+F"
    End
    Begin Menu mnuFileSep(3)
      Caption = "-"
    End
    Begin Menu mnuExit
      Caption = "退出(&Q)"
    End
  End
  Begin Menu mnuRepeat
    Caption = "复读(&R)"
    Begin Menu mnuOneKey
      Caption = "一键复读(播放时可用)"
      Shortcut = "F1"
    End
    Begin Menu mnuStset
      Caption = "设置当前点为复读开始点"
      Shortcut = "F2"
    End
    Begin Menu mnuLeftMove
      Caption = "左移复读开始点"
      Shortcut = "Ctrl+F2"
    End
    Begin Menu mnuEdset
      Caption = "设置当前点为复读终点"
      Shortcut = "F3"
    End
    Begin Menu mnuRightMove
      Caption = "右移复读结束点"
      Shortcut = "Ctrl+F3"
    End
    Begin Menu mnuPause
      Caption = "暂停/继续"
      Shortcut = "F4"
    End
    Begin Menu mnuStop
      Caption = "停止"
      Shortcut = "Ctrl+F4"
    End
    Begin Menu mnuPause2
      Caption = "每次复读前暂停2秒"
    End
    Begin Menu mnuRepeatSep(0)
      Caption = "-"
    End
    Begin Menu mnuBack
      Caption = "回到复读区域开始点"
      Shortcut = "F5"
    End
    Begin Menu mnupForward
      Caption = "复读区域等距后移"
      Shortcut = "F6"
    End
    Begin Menu mnupBackward
      Caption = "复读区域等距前移"
      Shortcut = "Ctrl+F6"
    End
    Begin Menu mnuBackwardseek
      Caption = "快退"
      Shortcut = "F7"
    End
    Begin Menu mnuForwardseek
      Caption = "快进"
      Shortcut = "Ctrl+F7"
    End
    Begin Menu mnuRepeatSep(1)
      Caption = "-"
    End
    Begin Menu mnuClearR
      Caption = "清除当前复读区域"
      Shortcut = "F11"
    End
  End
  Begin Menu mnuMode
    Caption = "模式(&M)"
    Begin Menu mnuModeAudio
      Caption = "音频模式"
      Checked = True
    End
    Begin Menu mnuModeVideo
      Caption = "视频模式"
    End
    Begin Menu mnuIndV
      Caption = "分立视频模式"
    End
  End
  Begin Menu mnuA
    Caption = "帮助(&H)"
    Begin Menu mnuHelp
      Caption = "帮助(&L)"
    End
    Begin Menu mnuAbout
      Caption = "关于...(&B)"
    End
    Begin Menu mnuDaily
      Caption = "Auralis英语每日听力...(&D)"
    End
    Begin Menu mnuBBS
      Caption = "Auralis英语论坛...(&S)"
    End
  End
End
