object Form1: TForm
  Left = 10
  Top = 20
  BorderStyle = bsNone
  Caption = 'Demo'
  ClientHeight = 80
  ClientWidth = 120
  Color = clRed
  OnCreate = FormCreate
end
