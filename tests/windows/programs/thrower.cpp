// A window on the layer whose handlers throw: the Windows tests look at the
// message box that the application shows for an exception no handler caught,
// and at the program going on after it. Its file is THROWER.test.exe, so its
// title is "Thrower".
#include "Forms.h"
#include "StdCtrls.h"

#include <stdexcept>

namespace {

class TThrower : public vcl::TForm {
public:
    TThrower();

    vcl::TButton* Button1 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TEdit* Edit1 = nullptr;

    void Button1Click(vcl::TObject*)
    {
        throw std::runtime_error("Etwas ging schief");
    }
    void Button2Click(vcl::TObject*)
    {
        throw std::runtime_error("Schon wieder!");
    }
};

const vcl::TFormDesign<TThrower> Design{
    .Window = {.Caption = "Werfer", .ClientWidth = 300, .ClientHeight = 120, .Color = vcl::clBtnFace,
               .Font = {.Name = "Tahoma", .Height = -11}},
    .Controls = {
        {vcl::Field<&TThrower::Button1>, {.Left = 20, .Top = 20, .Width = 120, .Height = 30, .Caption = "Fehler",
                                          .TabOrder = 0, .Default = true},
                                         &TThrower::Button1Click},
        {vcl::Field<&TThrower::Button2>, {.Left = 160, .Top = 20, .Width = 120, .Height = 30, .Caption = "Ausruf",
                                          .TabOrder = 1},
                                         &TThrower::Button2Click},
        {vcl::Field<&TThrower::Edit1>, {.Left = 20, .Top = 70, .Width = 260, .Height = 21, .Caption = "",
                                        .TabOrder = 2}},
    },
};

TThrower::TThrower()
{
    Build(Design);
}

} // namespace

int main(int argc, char* argv[])
{
    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->MainFormOnTaskBar = true;
    TThrower* form = nullptr;
    vcl::Application->CreateForm(form);
    return vcl::Application->Run();
}
