object Broken: TForm
  Left = 'not a number
end
