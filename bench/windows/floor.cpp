// The floor for the program's start-up under Wine: a bare Win32 window with
// the same controls at the same places and fonts, and nothing else: no
// design table, no scaling, no layer.
#include <windows.h>

namespace {

// A negative height asks for the character height, a positive one for the cell height with its
// leading. The caller owns the font and must delete it.
HFONT Tahoma(int height)
{
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Posting the quit message is what ends the loop in wWinMain; its 0 becomes the exit code.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush given as a system colour is the colour's index plus one, so that index 0
    // differs from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"DoverarFloor";
    RegisterClassW(&windowClass);
    // This is the client area wanted. The adjustment moves left and top below zero, so the
    // window's size must be taken as differences.
    RECT frame{0, 0, 529, 229};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, L"DoverarFloor", L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);
    HFONT font = Tahoma(-16);
    const auto control = [&](DWORD exStyle, const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y,
                             int w, int h) {
        HWND child = CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window, nullptr,
                                     instance, nullptr);
        // The controls only borrow the font, so one serves them all and must outlive them.
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    // Creation order is also the Tab order among the controls with WS_TABSTOP.
    control(0, L"STATIC", L"Wert:", SS_LEFT, 98, 169, 41, 19);
    control(0, L"BUTTON", L"Farbe wählen", WS_TABSTOP | BS_DEFPUSHBUTTON, 351, 97, 145, 41);
    control(WS_EX_CLIENTEDGE, L"EDIT", L"0", WS_TABSTOP | ES_AUTOHSCROLL, 167, 166, 186, 27);
    control(0, L"STATIC", L"", SS_WHITERECT, 167, 33, 186, 41);
    control(0, L"BUTTON", L"Übernehmen", WS_TABSTOP, 40, 97, 129, 41);
    ShowWindow(window, show);
    MSG message;
    // Greater than zero, since GetMessageW returns 0 for WM_QUIT but -1 on an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // This handles Tab and Enter between the controls; a message it has processed must not be
        // dispatched again.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
