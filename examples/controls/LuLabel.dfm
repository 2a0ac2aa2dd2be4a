object LabelExample: TForm
  Left = 0
  Top = 0
  Caption = 'TLuLabel'
  ClientHeight = 40
  ClientWidth = 280
  Color = 3680548
  Font.Color = 16445674
  Position = poDesktopCenter
  object TrackLabel: TLuLabel
    Left = 12
    Top = 11
    Width = 256
    Height = 18
    TextEllipse = etlEndEllipsis
    Color1 = 16445674
    Color2 = 14863400
    Text1 = 'Midnight Drive '
    Text2 = '- The Night Owls'
    ParentFont = False
    Font.Color = 16445674
    Font.Height = -13
    Font.Style = [fsBold]
  end
end
