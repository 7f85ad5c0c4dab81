#include "ExtCtrls.h"

#include "Native.h"

namespace vcl {

namespace win32 {

// The panel's window class: a 1-pixel raised bevel round its color, the
// focus mark inside it, and a click made of a press and a release inside.
class TPanelWindow : public TNativeControl, public TWindowClass<TPanelWindow> {
public:
    using TNativeControl::TNativeControl;

    TPanel& Panel() const { return static_cast<TPanel&>(Control); }

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        switch (uMsg) {
            HANDLE_MSG(Handle, WM_PAINT, OnPaint);
            HANDLE_MSG(Handle, WM_ERASEBKGND, OnEraseBkgnd);
            HANDLE_MSG(Handle, WM_LBUTTONDOWN, OnLButtonDown);
            HANDLE_MSG(Handle, WM_LBUTTONDBLCLK, OnLButtonDown);
            HANDLE_MSG(Handle, WM_LBUTTONUP, OnLButtonUp);
            HANDLE_MSG(Handle, WM_SETFOCUS, OnSetFocus);
            HANDLE_MSG(Handle, WM_KILLFOCUS, OnKillFocus);
        case WM_CAPTURECHANGED:
            pressed_ = false;
            return 0;
        }
        return DefWindowProcW(Handle, uMsg, wParam, lParam);
    }

private:
    void OnPaint(HWND hwnd)
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT r;
        GetClientRect(hwnd, &r);
        const auto fill = [dc](RECT area, TColor color) {
            TGdiObject<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color))));
            FillRect(dc, &area, brush.get());
        };
        fill({r.left, r.top, r.right, r.top + 1}, clBtnHighlight);
        fill({r.left, r.top + 1, r.left + 1, r.bottom}, clBtnHighlight);
        fill({r.right - 1, r.top + 1, r.right, r.bottom}, clBtnShadow);
        fill({r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, clBtnShadow);
        RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        fill(inside, Panel().Color());
        if (GetFocus() == hwnd) {
            InflateRect(&inside, -1, -1);
            DrawFocusRect(dc, &inside);
        }
        EndPaint(hwnd, &paint);
    }

    BOOL OnEraseBkgnd(HWND, HDC) { return TRUE; } // painted whole in OnPaint

    // The second press of a double click arrives as a double click: it
    // starts no click of its own, so a double click counts once.
    void OnLButtonDown(HWND hwnd, BOOL doubleClick, int, int, UINT)
    {
        if (doubleClick)
            return;
        pressed_ = true;
        SetCapture(hwnd);
    }

    void OnLButtonUp(HWND hwnd, int x, int y, UINT)
    {
        if (!pressed_)
            return;
        pressed_ = false;
        ReleaseCapture();
        RECT r;
        GetClientRect(hwnd, &r);
        if (PtInRect(&r, POINT{x, y}))
            CallEvent(Panel().OnClick, &Panel());
    }

    void OnSetFocus(HWND hwnd, HWND)
    {
        InvalidateRect(hwnd, nullptr, FALSE);
        // As a button with BS_NOTIFY tells it: the default frame goes back to the default button.
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_SETFOCUS),
                     reinterpret_cast<LPARAM>(hwnd));
    }

    void OnKillFocus(HWND hwnd, HWND) { InvalidateRect(hwnd, nullptr, FALSE); }

    bool pressed_ = false;
};

ATOM RegisterPanelClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = TPanelWindow::Proc;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"DoverarPanel";
    return RegisterClassExW(&windowClass);
}

} // namespace win32

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner)
{
    auto native = std::make_unique<win32::TPanelWindow>(*this);
    win32::CreateChild(*native, AOwner, 0, MAKEINTATOM(Application->Native().PanelClass), 0);
    SetNative(std::move(native));
}

void TPanel::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    InvalidateRect(Native().Handle, nullptr, FALSE);
}

void ApplyDesign(TPanel& panel, const TControlProps& props, const TDesignScaling& scaling)
{
    const TRect rect = win32::ApplyControlDesign(panel, props, scaling);
    panel.SetColor(props.Color.value_or(clBtnFace));
    win32::Place(panel.Native().Handle, rect);
}

} // namespace vcl
