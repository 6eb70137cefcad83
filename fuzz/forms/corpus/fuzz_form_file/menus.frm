FormFile 1
Begin Form F
  Caption = "x"
  Begin Frame fra
    Begin OptionButton O1
      Value = True
    End
  End
  Begin ListBox L
    List = List("a\tb", "c")
    TabStops = List(10, 120)
  End
  Begin Menu mnuFile
    Caption = "文件(&F)"
    Begin Menu mnuOpen(0)
      Caption = "&Open"
      Shortcut = "Ctrl+O"
    End
  End
  Begin UserControl U "A.B"
    Begin SavedProperties
      n = 1
      f = Font("宋体", 9, Bold, Charset 134)
      p = Picture(Bitmap, 2, 1, 24, "eNr7z8DA8J8BAAf+Af8=")
      b = Bytes("AAEC")
    End
  End
End
