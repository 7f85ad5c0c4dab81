// A form declared the way the program declares its window, with handlers that
// count.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "drive.h"

#include <QString>

#include <stdexcept>

// The tab orders of the test form's windowed controls.
struct TTestTabOrders {
    int Button1 = 0, Edit1 = 1, Panel1 = 2, Button2 = 3;
};

class TTestForm : public vcl::TForm {
public:
    using Design = vcl::TFormDesign<TTestForm>;

    // Laid out like the program's window, but created in another order than
    // the tab order, so that the tab order has to come from the design.
    static Design StandardDesign(vcl::TFontProps font = {.Name = "Tahoma", .Height = -11}, TTestTabOrders tab = {})
    {
        return {
            .Window = {.Caption = "Test", .ClientWidth = 529, .ClientHeight = 229, .Font = font},
            .Controls = {
                {vcl::Field<&TTestForm::Label1>, {.Left = 98, .Top = 169, .Width = 39, .Height = 19, .Caption = "Wert:",
                                                  .FontHeight = -16}},
                {vcl::Field<&TTestForm::Panel1>, {.Left = 167, .Top = 33, .Width = 186, .Height = 41,
                                                  .TabOrder = tab.Panel1, .TabStop = false, .Color = vcl::clWhite},
                                                 &TTestForm::Panel1Click},
                {vcl::Field<&TTestForm::Button2>, {.Left = 40, .Top = 97, .Width = 129, .Height = 41, .Caption = "Übernehmen",
                                                   .FontHeight = -16, .TabOrder = tab.Button2},
                                                  &TTestForm::Button2Click},
                {vcl::Field<&TTestForm::Edit1>, {.Left = 167, .Top = 166, .Width = 186, .Height = 27, .Caption = "16777215",
                                                 .FontHeight = -16, .TabOrder = tab.Edit1}},
                {vcl::Field<&TTestForm::Button1>, {.Left = 351, .Top = 97, .Width = 145, .Height = 41, .Caption = "Farbe wählen",
                                                   .FontHeight = -16, .TabOrder = tab.Button1, .Default = true},
                                                  &TTestForm::Button1Click},
            },
        };
    }

    explicit TTestForm(const Design& design = StandardDesign()) { Build(design); }

    vcl::TButton* Button1 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TButton* Button2 = nullptr;

    int Button1Clicks = 0;
    int Button2Clicks = 0;
    int Panel1Clicks = 0;
    // When set, every handler fails with this message after counting.
    QString FailWith;

    void Button1Click(vcl::TObject*) { Count(Button1Clicks); }
    void Button2Click(vcl::TObject*) { Count(Button2Clicks); }
    void Panel1Click(vcl::TObject*) { Count(Panel1Clicks); }

    int Clicks() const { return Button1Clicks + Button2Clicks + Panel1Clicks; }

private:
    void Count(int& clicks)
    {
        ++clicks;
        if (!FailWith.isEmpty())
            throw std::runtime_error(FailWith.toStdString());
    }
};
