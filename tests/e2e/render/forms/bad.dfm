object Form1: TForm
  ClientWidth = 120
  BorderStyle = bsRound
end
