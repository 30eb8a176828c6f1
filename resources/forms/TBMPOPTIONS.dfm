object BMPOptions: TBMPOptions
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientHeight = 180
  ClientWidth = 220
  Font.Height = -11
  Font.Name = 'Tahoma'
  OnShow = FormShow
  object Label1: TLabel
    Left = 8
    Top = 12
    Width = 40
    Height = 13
    Caption = '&Colors:'
  end
  object CBColors: TComboBox
    Left = 64
    Top = 8
    Width = 145
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'Default'
      '2 (1 bit)'
      '16 (4 bit)'
      '256 (8 bit)'
      '32768 (15 bit)'
      '65536 (16 bit)'
      '16M (24 bit)'
      '16M (32 bit)')
    TabOrder = 0
    OnChange = CBColorsChange
  end
  object CBMono: TCheckBox
    Left = 8
    Top = 40
    Width = 105
    Height = 17
    Caption = '&Monochrome'
    TabOrder = 1
    OnClick = CBMonoClick
  end
  object Button1: TButton
    Left = 120
    Top = 36
    Width = 89
    Height = 25
    Caption = '&Filters...'
    TabOrder = 2
    OnClick = Button1Click
  end
  object GroupBox1: TGroupBox
    Left = 8
    Top = 66
    Width = 201
    Height = 110
    Caption = 'Preview:'
    TabOrder = 3
    object ImageFiltered1: TImageFiltered
      Left = 8
      Top = 18
      Width = 185
      Height = 84
      Stretch = True
    end
  end
end
