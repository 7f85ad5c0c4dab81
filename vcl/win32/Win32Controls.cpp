/*
 * Ties each control object to its window and holds the steps that controls share when they are
 * created, laid out and focused. A window carries its object as a property, so code that has just
 * a handle gets back to the control through it. A child is created without a size under its
 * owner's window; applying its design then sets the text and tab stop, records the layout with the
 * form and runs it for the first time. The form runs the recorded layouts again when the dpi
 * changes.
 */
#include "Win32Native.h"

#include "Forms.h"

#include <exception>
#include <stdexcept>

namespace vcl {

TNativeControl::~TNativeControl()
{
    if (Handle) {
        // Our own classes' procedure no longer finds the object, whose
        // derived part has gone.
        SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
        // DestroyWindow sends messages before it returns. With the property gone, Of answers null
        // for this window meanwhile, instead of an object that is half destroyed.
        RemovePropW(Handle, ControlProperty);
        DestroyWindow(Handle);
    }
}

void TNativeControl::Create(DWORD exStyle, const wchar_t* windowClass, DWORD style, HWND parent, int id)
{
    // Our own classes take the object at WM_NCCREATE; the system's get it here.
    HWND window = CreateWindowExW(exStyle, windowClass, L"", style, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), win32::Instance(), this);
    if (!window)
        throw std::runtime_error("Das Fenster konnte nicht erzeugt werden");
    Handle = window;
    SetPropW(window, ControlProperty, this);
}

TNativeControl* TNativeControl::Of(HWND window)
{
    // Only windows of this process carry our objects.
    DWORD process = 0;
    // Null comes back for a null or dead handle, for another process's window, and for one of our
    // own that carries no object, so callers test the result.
    if (!window || !GetWindowThreadProcessId(window, &process) || process != GetCurrentProcessId())
        return nullptr;
    return static_cast<TNativeControl*>(GetPropW(window, ControlProperty));
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    // The children's windows go before the window they live in.
    DestroyComponents();
    native_.reset();
}

void TControl::SetNative(std::unique_ptr<TNativeControl> native)
{
    native_ = std::move(native);
}

bool TWinControl::Focused() const
{
    return GetFocus() == NativeOf(*this).Handle;
}

void SetNativeFocus(TWinControl& control, TFocusCause)
{
    ::SetFocus(NativeOf(control).Handle);
}

bool CanTakeFocus(const TWinControl& control)
{
    // Shown within its window, whether or not the window is shown yet.
    HWND window = NativeOf(control).Handle;
    // The style bit is read because IsWindowVisible also asks the parents, and would refuse every
    // control of a form that is not shown yet.
    return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(window);
}

bool IsTabStop(const TWinControl& control)
{
    return GetWindowLongW(NativeOf(control).Handle, GWL_STYLE) & WS_TABSTOP;
}

namespace win32 {

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

TGdiObject<HFONT> CreateDesignFont(const char* face, int height)
{
    const String name = Utf8ToString(face ? face : "Tahoma");
    return TGdiObject<HFONT>(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH | FF_DONTCARE, Wide(name)));
}

SIZE TextExtent(HFONT font, const String& text)
{
    // Locals are destroyed in reverse order, so the selection ends before the screen's device
    // context that it refers to.
    TScreenDC dc;
    TSelectObject select(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, Wide(text), static_cast<int>(text.size()), &size);
    return size;
}

// Call this only from inside a catch block: the bare throw raises the current exception again to
// learn its type, and with none active it ends the program. So does an exception that leaves
// ShowException, because of noexcept.
void ShowUncaught() noexcept
{
    try {
        throw;
    } catch (const std::exception& e) {
        if (Application)
            Application->ShowException(e);
    } catch (...) {
        if (Application)
            Application->ShowException(std::runtime_error("Unbekannter Fehler"));
    }
}

} // namespace win32

} // namespace vcl

namespace vcl::win32 {

// The owner must already have its window, which becomes the parent. A direct child of a form gets
// a fresh id, since the form finds its default button by id; a child of another control gets 0.
void CreateChild(TNativeControl& native, TComponent* owner, DWORD exStyle, const wchar_t* windowClass, DWORD style)
{
    auto* parent = dynamic_cast<TControl*>(owner);
    if (!parent)
        throw std::logic_error("A control needs a form as its owner");
    auto* form = dynamic_cast<TFormWindow*>(&NativeOf(*parent));
    native.Create(exStyle, windowClass, WS_CHILD | WS_VISIBLE | style, NativeOf(*parent).Handle, form ? form->NextId() : 0);
}

HFONT ControlFont(const TNativeControl& native)
{
    return reinterpret_cast<HFONT>(SendMessageW(native.Handle, WM_GETFONT, 0, 0));
}

void ApplyControlDesign(TControl& control, const TControlProps& props, const TDesignScaling& scaling, TLayOut layOut)
{
    TNativeControl& native = NativeOf(control);
    // A screen reader names a control by its window text: one that shows no
    // text (the swatch) carries its accessible name there.
    if (const char* text = props.Caption ? props.Caption : props.AccessibleName)
        SetWindowTextW(native.Handle, Wide(Utf8ToString(text)));
    // This only takes the style away. A control whose class was created without WS_TABSTOP does
    // not gain it from a true TabStop.
    if (!props.TabStop)
        SetWindowLongW(native.Handle, GWL_STYLE, GetWindowLongW(native.Handle, GWL_STYLE) & ~WS_TABSTOP);
    // The form calls the same layOut again after a dpi change, so it must work from its arguments
    // alone and bear being run repeatedly.
    if (auto* form = dynamic_cast<TFormWindow*>(TNativeControl::Of(GetParent(native.Handle))))
        form->AddLayout(control, props, layOut);
    layOut(control, props, scaling);
}

TRect ScaledDesign(TControl& control, const TControlProps& props, const TDesignScaling& scaling)
{
    TNativeControl& native = NativeOf(control);
    HFONT font = nullptr;
    // A FontHeight of 0 means the form's own font; another height is scaled and fetched from the
    // form's cache. The form keeps ownership of both, so the control must be given a new font
    // before the form deletes the old one.
    if (auto* form = dynamic_cast<TFormWindow*>(TNativeControl::Of(GetParent(native.Handle))))
        font = props.FontHeight != 0 ? form->FontOfHeight(scaling.FontHeight(props.FontHeight)) : form->Font.get();
    SendMessageW(native.Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return scaling.Rect(props.BoundsRect());
}

void LayOutAsDesigned(TControl& control, const TControlProps& props, const TDesignScaling& scaling)
{
    Place(NativeOf(control).Handle, ScaledDesign(control, props, scaling));
}

TWinControl* WindowedControlOf(HWND window)
{
    TNativeControl* native = TNativeControl::Of(window);
    // Null also for a control that is not a TWinControl, even though its window carries an object.
    return native ? dynamic_cast<TWinControl*>(&native->Control) : nullptr;
}

void Place(HWND window, const TRect& rect)
{
    // The order among siblings must survive a new layout, because FinishWindow makes it the tab
    // order.
    SetWindowPos(window, nullptr, rect.Left, rect.Top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace vcl::win32
