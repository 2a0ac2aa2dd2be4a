object SkinForm: TForm
  BorderIcons = []
  BorderStyle = bsNone
  Caption = 'Skin'
  ClientHeight = 100
  ClientWidth = 200
  Color = clBlue
  Position = poDesktopCenter
end
