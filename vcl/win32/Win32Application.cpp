/*
 * Starts the Win32 side of the program, pumps its messages and shuts it down. The application
 * object holds a native half that registers the form and panel window classes before a window is
 * made from them. Its loop offers each message to the form's key rules and then to the dialog
 * manager, and dispatches what neither took. On the way out the forms go first and the classes
 * last.
 */
#include "Application.h"

#include "Forms.h"
#include "Win32Native.h"
#include "SysUtils.h"

#include <commctrl.h>

#include <vector>

namespace vcl {

namespace {

// The atom stands in for the class name when a form is created, and PreTranslate recognizes a
// form's window by it. The background brush stays null because the form fills itself on
// WM_ERASEBKGND.
ATOM RegisterFormClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = win32::TFormWindow::Proc;
    windowClass.hInstance = win32::Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"DoverarForm";
    return RegisterClassExW(&windowClass);
}

} // namespace

TNativeApplication::TNativeApplication()
{
    // The manifest asks for version 6; this makes sure its classes are registered.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    FormClass = RegisterFormClass();
    PanelClass = win32::RegisterPanelClass();
}

TNativeApplication::~TNativeApplication()
{
    if (comdlg32_)
        FreeLibrary(comdlg32_);
    UnregisterClassW(MAKEINTATOM(PanelClass), win32::Instance());
    UnregisterClassW(MAKEINTATOM(FormClass), win32::Instance());
}

TNativeApplication::TChooseColor TNativeApplication::LoadChooseColor()
{
    // If the library loads but lacks the function, comdlg32_ stays set and later calls return null
    // at once; if the library does not load, the next call tries again. Callers must expect null.
    if (!chooseColor_ && !comdlg32_) {
        comdlg32_ = LoadLibraryW(L"comdlg32.dll");
        if (comdlg32_)
            chooseColor_ = reinterpret_cast<TChooseColor>(
                reinterpret_cast<void (*)()>(GetProcAddress(comdlg32_, "ChooseColorW")));
    }
    return chooseColor_;
}

bool TNativeApplication::PreTranslate(MSG& message)
{
    // Keys arrive for the focused control, so the form is found by climbing to the root. The atom
    // check is what makes the cast to TForm below valid; other top-level windows, such as message
    // boxes, are left alone.
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (!root || GetClassLongPtrW(root, GCW_ATOM) != FormClass)
        return false;
    auto* form = TNativeControl::Of(root);
    if (!form)
        return false;
    // The form's rules come before the dialog manager, which would move the
    // focus and take the default frame from every button of a window that is
    // no dialog, and knows nothing of the arrows' walk.
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (FormKeyDown(static_cast<TForm&>(form->Control), win32::WindowedControlOf(message.hwnd),
                        win32::ToKey(message.wParam), win32::ShiftStateNow(message.message == WM_SYSKEYDOWN)))
            return true;
    }
    // True means that the dialog manager has already dispatched the message, so Run must not
    // dispatch it again.
    return IsDialogMessageW(root, &message);
}

TApplication::TApplication(int&, char**) : TComponent(nullptr), native_(std::make_unique<TNativeApplication>())
{
    Application = this;
}

TApplication::~TApplication()
{
    // The windows go before their classes.
    forms_.clear();
    mainForm_ = nullptr;
    Application = nullptr;
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (native_->PreTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void EndMessageLoop()
{
    PostQuitMessage(0);
}

String TApplication::Title() const
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer's size means the path was cut off. A path of 300 characters
        // fills the first 260, so the buffer grows to 520 and the second try returns 300. A
        // failure returns 0, which also ends the loop.
        if (length < path.size())
            return ProgramTitle(std::u16string_view(reinterpret_cast<const char16_t*>(path.data()), length));
        path.resize(path.size() * 2);
    }
}

void TApplication::ShowException(const std::exception& e)
{
    const String text = ExceptionText(e);
    const String caption = Title();
    MessageBoxW(GetActiveWindow(), win32::Wide(text), win32::Wide(caption), MB_ICONERROR | MB_OK);
}

namespace win32 {

TMouseButton ToMouseButton(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return TMouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return TMouseButton::Right;
    default:
        return TMouseButton::Other;
    }
}

} // namespace win32

String AnsiLowerCase(const String& text)
{
    String lower = text;
    // Lowers in place, by length and not up to a terminator.
    if (!lower.empty())
        CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
    return lower;
}

} // namespace vcl
