/*
 * Builds the window from a constant table and converts between a picked color and its number.
 * Button1 and the swatch Panel1 share one handler, so clicking either opens the chooser. Both
 * handlers work through ColorDialog1's Color, which carries the last choice or applied value into
 * the next opening.
 */
#include "Unit2.h"

#include "SysUtils.h"

TForm2* Form2 = nullptr;

namespace {

using vcl::Field;
using vcl::clBtnFace;
using vcl::clWhite;

// The window as designed at 96 dpi; positions are client pixels. The last
// column is a control's click handler, or for the label the field it names.
const vcl::TFormDesign<TForm2> Design{
    .Window = {.Caption = "Doverar", .ClientWidth = 529, .ClientHeight = 229, .Color = clBtnFace,
               .Font = {.Name = "Tahoma", .Height = -11}, .Icon = "doverar"},
    .Controls = {
        {Field<&TForm2::Label1>,  {.Left = 98,  .Top = 169, .Width = 39,  .Height = 19, .Caption = "Wert:",
                                   .FontHeight = -16},
                                  &TForm2::Edit1},
        {Field<&TForm2::Button1>, {.Left = 351, .Top = 97,  .Width = 145, .Height = 41, .Caption = "Farbe wählen",
                                   .FontHeight = -16, .TabOrder = 0, .Default = true},
                                  &TForm2::Button1Click},
        {Field<&TForm2::Edit1>,   {.Left = 167, .Top = 166, .Width = 186, .Height = 27, .Caption = "0",
                                   .FontHeight = -16, .TabOrder = 1}},
        {Field<&TForm2::Panel1>,  {.Left = 167, .Top = 33,  .Width = 186, .Height = 41,
                                   .TabOrder = 2, .TabStop = false, .Color = clWhite, .AccessibleName = "Farbe"},
                                  &TForm2::Button1Click},
        {Field<&TForm2::Button2>, {.Left = 40,  .Top = 97,  .Width = 129, .Height = 41, .Caption = "Übernehmen",
                                   .FontHeight = -16, .TabOrder = 3},
                                  &TForm2::Button2Click},
        {Field<&TForm2::ColorDialog1>, {}},
    },
};

} // namespace

TForm2::TForm2()
{
    // Fills the control pointers, null until here, which both handlers dereference unchecked.
    Build(Design);
}

void TForm2::Button1Click(vcl::TObject*)
{
    // Cancelling leaves field, clipboard and swatch as they were.
    if (!ColorDialog1->Execute())
        return;
    Edit1->SetText(vcl::IntToStr(ColorDialog1->Color));
    Edit1->SetFocus();
    // The copy takes the selected text, so selecting must come first.
    Edit1->SelectAll();
    Edit1->CopyToClipboard();
    Panel1->SetColor(ColorDialog1->Color);
}

void TForm2::Button2Click(vcl::TObject*)
{
    try {
        // Decimal and "$" hex both parse: "255" and "$FF" give the same red. A throw here skips
        // both assignments, so swatch and chooser stay in step.
        const vcl::TColor value = vcl::StrToInt(Edit1->Text());
        Panel1->SetColor(value);
        ColorDialog1->Color = value;
    } catch (...) {
        // An unreadable value changes nothing, and says nothing.
    }
}
