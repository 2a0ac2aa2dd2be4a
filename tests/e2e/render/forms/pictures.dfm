object Pictures: TForm
  BorderStyle = bsNone
  ClientHeight = 120
  ClientWidth = 200
  object Img: TLuFadeImg
    Left = 0
    Top = 0
    Width = 10
    Height = 10
  end
  object Btn: TLuImgBtn
    Left = 130
    Top = 0
    Width = 60
    Height = 30
  end
end
