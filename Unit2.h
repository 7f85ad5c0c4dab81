// The main window: a color chooser, a value field and a swatch, and the two
// commands that convert between them.
#pragma once

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TForm2 : public vcl::TForm {
public:
    TForm2();

    vcl::TColorDialog* ColorDialog1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TButton* Button2 = nullptr;

    // Choose: pick a color; its value goes to the field, the clipboard and the swatch.
    void Button1Click(vcl::TObject* Sender);
    // Apply: the typed value becomes the swatch's color and the chooser's preset.
    void Button2Click(vcl::TObject* Sender);
};

// The main form, created at start-up.
extern TForm2* Form2;
