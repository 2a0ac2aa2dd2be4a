object GradientProgressBarExample: TForm
  Left = 0
  Top = 0
  Caption = 'TLuGradientProgressBar'
  ClientHeight = 44
  ClientWidth = 276
  Color = 3680548
  Font.Color = 16445674
  Position = poDesktopCenter
  object CopyProgress: TLuGradientProgressBar
    Left = 12
    Top = 12
    Width = 252
    Height = 20
    Position = 65
    Text = 'Copying... $p%'
    SingleBorderColor = 1051144
    InnerBorderSize = 0
    TextForeColor = 1840145
    TextBackColor = 16445674
    BarForeColorFrom = 10909184
    BarForeColorTo = 14863400
    BarBackColorFrom = 1840145
    BarBackColorTo = 4469292
  end
end
