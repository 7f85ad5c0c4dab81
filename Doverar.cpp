/*
 * Sets up the application, creates Form2 and returns Run's result as exit code.
 */
#include "Unit2.h"

int main(int argc, char* argv[])
{
    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->MainFormOnTaskBar = true;
    vcl::Application->CreateForm(Form2);
    return vcl::Application->Run();
}
