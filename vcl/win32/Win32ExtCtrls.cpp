/*
 * Paints a colored panel with a raised edge in a window of its own and turns mouse presses into
 * its click event. TPanel holds the color and the event, while its native half receives the
 * messages and reads both from it. A click tracker is fed each press, release and loss of capture,
 * and decides whether the event runs. The window class must be registered before the first panel
 * is made, which the application object does as it is constructed.
 */
#include "ExtCtrls.h"

#include "Win32Native.h"

namespace vcl {

namespace win32 {

// The panel's window class: a 1-pixel raised bevel round its color, the
// focus mark inside it, and a click made of a press and a release inside.
class TPanelWindow : public TNativeControl, public TWindowClass<TPanelWindow> {
public:
    using TNativeControl::TNativeControl;

    // The cast holds because TPanel's constructor creates this object with itself as the control.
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
        // Losing the capture, to another window or through ReleaseCapture, ends a press that is
        // still open, so that a later release does not count as a click.
        case WM_CAPTURECHANGED:
            click_.Cancel();
            return 0;
        }
        return DefWindowProcW(Handle, uMsg, wParam, lParam);
    }

private:
    void OnPaint(HWND hwnd)
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        const auto fill = [dc](const TRect& area, TColor color) {
            const RECT r{area.Left, area.Top, area.Right, area.Bottom};
            TGdiObject<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(PaintColor(color))));
            FillRect(dc, &r, brush.get());
        };
        const TBevel bevel = PanelBevel({client.left, client.top, client.right, client.bottom});
        // The interior is filled before the focus mark is drawn. DrawFocusRect inverts pixels, so
        // a second one over an old mark would erase it. Without a bevel, the interior is all that
        // is painted.
        fill(bevel.Interior, Panel().Color());
        if (bevel.HasBevel) {
            fill(bevel.HighlightTop, clBtnHighlight);
            fill(bevel.HighlightLeft, clBtnHighlight);
            fill(bevel.ShadowRight, clBtnShadow);
            fill(bevel.ShadowBottom, clBtnShadow);
            if (GetFocus() == hwnd) {
                const RECT mark{bevel.FocusMark.Left, bevel.FocusMark.Top, bevel.FocusMark.Right, bevel.FocusMark.Bottom};
                DrawFocusRect(dc, &mark);
            }
        }
        EndPaint(hwnd, &paint);
    }

    BOOL OnEraseBkgnd(HWND, HDC) { return TRUE; } // painted whole in OnPaint

    // The second press of a double click arrives as WM_LBUTTONDBLCLK.
    void OnLButtonDown(HWND hwnd, BOOL doubleClick, int, int, UINT)
    {
        click_.Press(TMouseButton::Left, doubleClick);
        if (click_.Pressed())
            SetCapture(hwnd); // the release comes here, wherever it is
    }

    void OnLButtonUp(HWND hwnd, int x, int y, UINT)
    {
        RECT r;
        GetClientRect(hwnd, &r);
        // The tracker is asked before the capture is released, because ReleaseCapture sends
        // WM_CAPTURECHANGED at once and that cancels the press. The right and bottom edges lie
        // outside: in a panel 100 pixels wide, x = 99 clicks, while 100 does not, nor does -1
        // after a drag to the left.
        const bool click = click_.Release(TMouseButton::Left, PtInRect(&r, POINT{x, y}));
        if (GetCapture() == hwnd)
            ReleaseCapture();
        // Comes last, so that a handler that opens another window does not run with the mouse
        // still captured.
        if (click)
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

    TClickTracker click_;
};

ATOM RegisterPanelClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS makes Windows send WM_LBUTTONDBLCLK. The redraw styles repaint the whole panel
    // when its size changes, as the shadow lines would otherwise stay at the old right and bottom
    // edges.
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
    // Needs the application object, whose native half holds the class atom. If creation throws,
    // the local pointer still owns the native half and frees it.
    win32::CreateChild(*native, AOwner, 0, MAKEINTATOM(NativeOf(*Application).PanelClass), 0);
    SetNative(std::move(native));
}

void TPanel::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    // No erase is asked for, since painting covers the whole client area.
    InvalidateRect(NativeOf(*this).Handle, nullptr, FALSE);
}

void ApplyDesign(TPanel& panel, const TControlProps& props, const TDesignScaling& scaling)
{
    win32::ApplyControlDesign(panel, props, scaling, win32::LayOutAsDesigned);
    // A design that gives no color gets the button face color.
    panel.SetColor(props.Color.value_or(clBtnFace));
}

} // namespace vcl
