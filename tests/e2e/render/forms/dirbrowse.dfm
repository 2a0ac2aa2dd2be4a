object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Folder picker'
  ClientWidth = 200
  ClientHeight = 100
  object Dir: TLuDirBrowse
    Left = 8
    Top = 8
  end
end
