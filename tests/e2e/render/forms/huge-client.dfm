object Huge: TForm
  ClientWidth = 18000
  ClientHeight = 18000
end
