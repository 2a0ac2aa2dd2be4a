object Intl: TForm
  Left = 40
  Top = 30
  BorderStyle = bsSingle
  Caption = 'Gr'#246#223'e '#937#1046
  ClientHeight = 40
  ClientWidth = 120
  Color = clRed
end
