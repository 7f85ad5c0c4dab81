// What the Win32 implementation of the layer shares between its files: the
// window behind each control, the application's native state, and the small
// tools its window procedures are written with. Not a public header.
#pragma once

#include "Application.h"
#include "Controls.h"
#include "private/Layer.h"

#include <windows.h>
#include <commdlg.h>
#include <windowsx.h>

#include <chrono>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vcl {

class TForm;

namespace win32 {

// The layer's strings are UTF-16, as Win32's are.
inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline const wchar_t* Wide(const String& text) { return Wide(text.c_str()); }
inline String FromWide(const wchar_t* text, std::size_t length)
{
    return String(reinterpret_cast<const char16_t*>(text), length);
}

// A GDI object that is deleted with its owner.
struct TGdiDeleter {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
template <class Handle>
using TGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, TGdiDeleter>;

// An object selected into a DC for one scope.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelectObject() { SelectObject(dc_, old_); }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The screen's DC for one scope.
class TScreenDC {
public:
    TScreenDC() : dc_(GetDC(nullptr)) {}
    ~TScreenDC() { ReleaseDC(nullptr, dc_); }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// A font of the design: a face at a character height in pixels (negative).
TGdiObject<HFONT> CreateDesignFont(const char* face, int height);

// The size of a text in a font on the screen.
SIZE TextExtent(HFONT font, const String& text);

HINSTANCE Instance();

// Win32's keys and mouse buttons in the rules' terms (private/Rules.h).
inline TKey ToKey(WPARAM key) { return KeyFromVirtualKey(static_cast<unsigned>(key)); }
// The modifiers of the key message being handled; a system key's (WM_SYSKEYDOWN) has Alt.
inline TShiftState ShiftStateNow(bool systemKey)
{
    return {.Shift = GetKeyState(VK_SHIFT) < 0,
            .Ctrl = GetKeyState(VK_CONTROL) < 0,
            .Alt = systemKey || GetKeyState(VK_MENU) < 0};
}
// The button of a WM_xBUTTONDOWN, WM_xBUTTONUP or WM_xBUTTONDBLCLK.
TMouseButton ToMouseButton(UINT message);

// Reports an exception that reached a window procedure; nothing may unwind
// through the system's frames.
void ShowUncaught() noexcept;

} // namespace win32

// The window behind a control. The control's object is kept in a property
// of the window of the layer's own name, ControlProperty, which holds
// nothing else: so a handle leads to its control through a typed route, and
// a window of the process that keeps another object (in GWLP_USERDATA, as
// the pick's popups do) leads to none.
struct TNativeControl {
    explicit TNativeControl(TControl& control) : Control(control) {}
    virtual ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    // Makes the window, a child of the owner's window unless it is a form.
    void Create(DWORD exStyle, const wchar_t* windowClass, DWORD style, HWND parent, int id = 0);
    // The control whose window this is, when the window is one of ours.
    static TNativeControl* Of(HWND window);
    static constexpr const wchar_t* ControlProperty = L"Doverar.Control";

    TControl& Control;
    HWND Handle = nullptr;
};

namespace win32 {

// A window class of our own: one window procedure that finds the window's
// object (an Object with its HWND Handle, which arrives with WM_NCCREATE in
// CREATESTRUCT::lpCreateParams and is kept in GWLP_USERDATA, which only this
// procedure reads; a control's also in ControlProperty) and lets it handle
// the message with the crackers of <windowsx.h>.
template <class Derived, class Object = TNativeControl>
struct TWindowClass {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* object = static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            object->Handle = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
            if constexpr (std::is_same_v<Object, TNativeControl>)
                SetPropW(window, TNativeControl::ControlProperty, object);
        }
        auto* self = static_cast<Derived*>(reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        LRESULT result = 0;
        try {
            result = self->HandleMessage(message, wParam, lParam);
        } catch (...) {
            ShowUncaught();
        }
        if (message == WM_NCDESTROY) {
            if constexpr (std::is_same_v<Object, TNativeControl>)
                RemovePropW(window, TNativeControl::ControlProperty);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->Handle = nullptr;
        }
        return result;
    }
};

} // namespace win32

// The chooser as ShowColorChooser (private/Layer.h) shows it, with the time
// after which a pick from the screen left alone ends (PickIdleLimit there).
bool ShowColorChooser(TChooserRequest& request, std::chrono::milliseconds pickIdleLimit);

struct TNativeApplication {
    TNativeApplication();
    ~TNativeApplication();

    // The form's key rules first, then the dialog manager for the keys that
    // are the controls' own. True when handled.
    bool PreTranslate(MSG& message);

    // ChooseColorW, from comdlg32 loaded when the chooser first opens: the
    // library and all it loads with it would cost every start-up.
    using TChooseColor = BOOL(WINAPI*)(CHOOSECOLORW*);
    TChooseColor LoadChooseColor();

    ATOM FormClass = 0;
    ATOM PanelClass = 0;

private:
    HMODULE comdlg32_ = nullptr;
    TChooseColor chooseColor_ = nullptr;
};

} // namespace vcl

namespace vcl::win32 {

// How a control of one kind takes its font and its place at a scaling.
using TLayOut = void (*)(TControl& control, const TControlProps& props, const TDesignScaling& scaling);

// The main window's class: its background, the default frame that follows
// the focus, the keyboard focus kept while it is inactive, and the clicks of
// its buttons.
class TFormWindow : public TNativeControl, public TWindowClass<TFormWindow> {
public:
    explicit TFormWindow(TForm& form);

    TForm& Form() const;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);

    // A new id for a child window; ids of the dialog manager's own (IDOK, IDCANCEL...) are left out.
    int NextId() { return nextId_++; }
    // The form's font at another character height; controls of one height share it.
    HFONT FontOfHeight(int height);
    // Makes the form's font of the design at a dpi, and measures the scaling in it.
    TDesignScaling ScaleFont(const TFontProps& design, int dpi);
    // The window's whole size for the design's client area at a scaling.
    SIZE FrameSize(const TDesignScaling& scaling) const;
    // A control's layout, which the form repeats, from the design, when its dpi changes.
    void AddLayout(TControl& control, const TControlProps& props, TLayOut layOut);

    TGdiObject<HFONT> Font; // the form's font, which the scaling was measured in
    TSize DesignClient;     // the client area's size in the design

private:
    struct TLaidOut {
        TControl* Control;
        TControlProps Props;
        TLayOut LayOut;
    };

    // Per-monitor awareness: moved to a monitor of another dpi, the window
    // scales the design again by the same rule, from the design's own values,
    // so that moving back gives the same pixels; and takes the rectangle
    // that Windows suggests.
    void OnDpiChanged(int dpi, const RECT& suggested);
    // Windows asks before: the window's size at the new dpi, by the rule,
    // which the rectangle it then suggests takes; unless the user has sized
    // the window, which Windows then scales as it does.
    bool OnGetDpiScaledSize(int dpi, SIZE& size) const;
    // The client area is the design's, at the scaling it was laid out at.
    bool HasDesignSize() const;

    void OnClose(HWND hwnd);
    BOOL OnEraseBkgnd(HWND hwnd, HDC dc);
    HBRUSH OnCtlColor(HWND hwnd, HDC dc, HWND child, int type);
    void OnCommand(HWND hwnd, int id, HWND control, UINT code);
    void OnActivate(HWND hwnd, UINT state, HWND other, BOOL minimized);
    void OnSetFocus(HWND hwnd, HWND old);
    void OnSysColorChange(HWND hwnd);

    void FocusChanged(HWND now);
    // Gives the default frame to the button of that id and takes it from the others.
    void SetDefId(int id);
    void RestoreFocus();

    std::vector<std::pair<int, TGdiObject<HFONT>>> fonts_;
    TFontProps designFont_;
    TDesignScaling scaling_; // the one laid out at
    std::vector<TLaidOut> layouts_;
    TGdiObject<HBRUSH> background_;
    HWND savedFocus_ = nullptr;    // the control focused last: it gets the focus back on activation
    int defId_ = 0;
    int nextId_ = 100;
};

// A label's window, and the control that it names.
struct TLabelWindow : TNativeControl {
    using TNativeControl::TNativeControl;
    HWND FocusControl = nullptr;
};

// The panel's window class, registered once by the application.
ATOM RegisterPanelClass();

} // namespace vcl::win32

namespace vcl::win32 {

// Makes a control's window as a child of its owner's window, with an id there.
void CreateChild(TNativeControl& native, TComponent* owner, DWORD exStyle, const wchar_t* windowClass, DWORD style);

// What every control takes from its design row: its text and whether Tab
// stops on it; then its kind's layout, which the form repeats when its dpi
// changes.
void ApplyControlDesign(TControl& control, const TControlProps& props, const TDesignScaling& scaling, TLayOut layOut);

// The first step of every layout: the control's font at the scaling (its
// own height in the form's face, or the form's font). Returns its
// rectangle, scaled, for the kind to adjust and set.
TRect ScaledDesign(TControl& control, const TControlProps& props, const TDesignScaling& scaling);

// The layout of a control that stands exactly at its scaled rectangle.
void LayOutAsDesigned(TControl& control, const TControlProps& props, const TDesignScaling& scaling);

// The font a control's text is drawn in.
HFONT ControlFont(const TNativeControl& native);

void Place(HWND window, const TRect& rect);

// The control whose window this is, when it is one of our windowed controls.
TWinControl* WindowedControlOf(HWND window);

} // namespace vcl::win32
