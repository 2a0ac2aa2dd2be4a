object Stepper: TForm
  Caption = 'Stepper'
  ClientHeight = 72
  ClientWidth = 220
  object Bar: TLuGradientProgressBar
    Left = 10
    Top = 10
    Width = 200
    Height = 20
    Max = 10
    Step = 1
  end
  object StepBtn: TLuImgBtn
    Left = 10
    Top = 40
    Width = 200
    Height = 24
    Caption = 'Step'
    OnClick = StepBtnClick
  end
end
