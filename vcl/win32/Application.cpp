/*
 * Runs the program's message loop on Win32 and holds what lasts as long as the application: the
 * window classes and the color dialog's library. Run shows the main form, then offers each message
 * to PreTranslate, which settles the keyboard rules of the forms; only what it declines is
 * translated and dispatched. The classes are registered on construction and must outlive the
 * forms' windows.
 */
#include "Application.h"

#include "Forms.h"
#include "Native.h"
#include "SysUtils.h"

#include <commctrl.h>

#include <vector>

namespace vcl {

namespace {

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
    // Loaded at the first call and kept. A failed load is tried again next time; a library without
    // the function is not, and the result stays null.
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
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    // The class check comes before the cast below: only a root window of the form class is taken
    // for a TFormWindow.
    if (!root || GetClassLongPtrW(root, GCW_ATOM) != FormClass)
        return false;
    auto* form = static_cast<win32::TFormWindow*>(TNativeControl::Of(root));
    if (!form)
        return false;
    // Alt+Enter clicks nothing either.
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_RETURN)
        return true;
    if (message.message == WM_KEYDOWN) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        switch (message.wParam) {
        case VK_TAB:
            // The dialog manager moves the focus of a window that is not a
            // dialog itself and then takes the default frame from every
            // button: Tab is ours, so that the frame follows our rule.
            if (!ctrl && !(SendMessageW(message.hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&message)) & DLGC_WANTTAB)) {
                // A nonzero wParam moves the focus to the previous control, so Shift+Tab goes
                // backward.
                SendMessageW(root, WM_NEXTDLGCTL, shift, FALSE);
                return true;
            }
            break;
        case VK_RETURN:
            // Only a plain Enter clicks a button; with Shift or Ctrl it does nothing.
            if (shift || ctrl)
                return true;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (form->HandleArrow(message.hwnd, static_cast<UINT>(message.wParam)))
                return true;
            break;
        }
    }
    // A true answer means the message has already been dispatched, so Run must not dispatch it
    // again.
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
    // native_ is destroyed after this body, so its classes are unregistered once the forms are
    // gone.
    mainForm_ = nullptr;
    Application = nullptr;
}

int TApplication::Run()
{
    if (mainForm_)
        win32::ShowMainForm(*mainForm_);
    MSG message;
    // Above 0 ends the loop on WM_QUIT (0) and on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (native_->PreTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

String TApplication::Title() const
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length equal to the buffer's size means a cut path: 300 characters fill the first 260,
        // then fit in 520. A failure gives 0 and so an empty path, not another round.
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

String AnsiLowerCase(const String& text)
{
    String lower = text;
    // Lowercased in place, so the length stays the same.
    if (!lower.empty())
        CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
    return lower;
}

} // namespace vcl
