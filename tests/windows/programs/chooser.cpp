// Opens the system's color dialog with the program's hook, as the window's
// chooser does, with the idle limit of a pick from the screen given in
// milliseconds, and prints how it ended: "cancelled", or the decimal value of
// the color confirmed. The Windows tests drive it like the program's chooser.
//
// Usage: chooser IDLE_MS
#include "Application.h"
#include "Win32Native.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const std::chrono::milliseconds idleLimit(std::strtoll(argv[1], nullptr, 10));
    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::TChooserRequest request;
    if (vcl::ShowColorChooser(request, idleLimit))
        std::printf("%ld\n", static_cast<long>(request.Color));
    else
        std::printf("cancelled\n");
    return 0;
}
