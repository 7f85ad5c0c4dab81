// The route from a window handle to the layer's object: every window of the
// main form, the form's own and each control's, leads to its control; a
// window of the process that keeps another object in GWLP_USERDATA, as the
// pick's popups do, leads to none. Prints what fails; exits with 1 then.
#include "Win32Native.h"
#include "Unit2.h"

#include <cstdio>

namespace {

int failures = 0;

void Expect(bool ok, const char* what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    }
}

// Another object of the program's, not a control.
struct TOther {
    int Cookie = 0x6D01;
};

} // namespace

int main(int argc, char* argv[])
{
    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form2);

    Expect(vcl::TNativeControl::Of(vcl::NativeOf(*Form2).Handle) == &vcl::NativeOf(*Form2), "the form's window");
    const struct {
        vcl::TControl* Control;
        const char* What;
    } controls[] = {{Form2->Button1, "Button1"}, {Form2->Edit1, "Edit1"}, {Form2->Label1, "Label1"},
                    {Form2->Panel1, "Panel1"}, {Form2->Button2, "Button2"}};
    for (const auto& [control, what] : controls)
        Expect(vcl::TNativeControl::Of(vcl::NativeOf(*control).Handle) == &vcl::NativeOf(*control), what);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"NativeOfOther";
    RegisterClassExW(&windowClass);
    HWND other = CreateWindowExW(0, L"NativeOfOther", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    TOther object;
    SetWindowLongPtrW(other, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object));
    Expect(other != nullptr, "a window of another class could be made");
    Expect(vcl::TNativeControl::Of(other) == nullptr, "a window keeping another object in GWLP_USERDATA");
    DestroyWindow(other);

    if (!failures)
        std::printf("PASS\n");
    return failures ? 1 : 0;
}
