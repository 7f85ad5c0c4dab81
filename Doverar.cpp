#include "Unit2.h"

int main(int argc, char* argv[])
{
    // How the desktop matches the window to its menu entry and icon (on Wayland, the app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.doverar.Doverar"));

    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->MainFormOnTaskBar = true;
    vcl::Application->CreateForm(Form2);
    return vcl::Application->Run();
}
