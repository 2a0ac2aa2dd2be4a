object Form1: TForm
  BorderStyle = bsNone
  ClientHeight = 60
  ClientWidth = 90
  object Fade1: TLuFadeImg
    Left = 1
    Fade = True
    FadeFx = efxfMess
    States = 3
    ImgFrom.Data = {5A000000424D5A000000000000003600000028000000040000000300000001001800000000002400000000000000000000000000000000000000C86432C86432C86432C86432C86432C86432C86432C86432C86432C86432C86432C86432}
  end
  object Btn1: TLuImgBtn
    Left = 10
    Caption = 'Go'
  end
  object Box1: TLuImgCheckBox
    Top = 20
    Checked = True
  end
  object Label1: TLuLabel
    Top = 40
    Text1 = 'a'
    Text2 = 'b'
  end
  object Bar1: TLuGradientProgressBar
    Top = 50
    Position = 40
    Border = ebDeepSunken
  end
  object ImgBar1: TLuImgProgressBar
    Top = 52
    AnimateFx = efx3
    MarqueeMode = True
  end
  object Track1: TLuImgTrackBar
    Top = 54
    Arrangement = eaVertical
    Border = ebNone
  end
  object Skin1: TLuImgForm
    TransParentColor = clLime
    Picture.Data = {5A000000424D5A000000000000003600000028000000040000000300000001001800000000002400000000000000000000000000000000000000C86432C86432C86432C86432C86432C86432C86432C86432C86432C86432C86432C86432}
  end
  object Dir1: TLuDirBrowse
    Left = 8
    Top = 30
  end
end
