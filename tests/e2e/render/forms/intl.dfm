object Intl: TForm
  Caption = 'Gr'#246#223'e '#937
  ClientHeight = 40
  ClientWidth = 200
  object L1: TLuLabel
    Left = 4
    Top = 4
    Width = 190
    Height = 16
    Text1 = 'Жук '
    Text2 = #26085#26412
  end
end
