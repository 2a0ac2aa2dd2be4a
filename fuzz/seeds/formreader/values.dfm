object Form1: TForm
  Left = -3
  Tag = $7FFFFFFF
  BorderIcons = [biSystemMenu, biHelp]
  Caption = 'a'#13#10'b' +
    'c'
  Font.Style = [fsBold]
  Font.Color = clBtnFace
  Constraints.MinWidth = 10
  Hint = #$41
end
