object RedForm: TForm
  Left = 40
  Top = 30
  BorderStyle = bsSingle
  Caption = 'Red'
  ClientHeight = 80
  ClientWidth = 120
  Color = clRed
end
