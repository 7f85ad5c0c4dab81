/*
 * Builds the button, edit field and label on the system's BUTTON, EDIT and STATIC windows. Each
 * constructor creates the child window through a native object and then hands that object to the
 * control, where the other methods reach it with NativeOf. The edit's text is kept in its window
 * alone, and read from there on each call. Layouts start from the design's values every time,
 * because the form repeats them when its dpi changes.
 */
#include "StdCtrls.h"

#include "Win32Native.h"

#include <vector>

namespace vcl {

using namespace win32;

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    auto native = std::make_unique<TNativeControl>(*this);
    // BS_NOTIFY: the form hears of the focus, which the default frame follows.
    CreateChild(*native, AOwner, 0, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY);
    SetNative(std::move(native));
}

void TButton::Click()
{
    CallEvent(OnClick, this);
}

void ApplyDesign(TButton& button, const TControlProps& props, const TDesignScaling& scaling)
{
    ApplyControlDesign(button, props, scaling, LayOutAsDesigned);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    auto native = std::make_unique<TNativeControl>(*this);
    // Without ES_NOHIDESEL: the selection is hidden while the field has no focus.
    CreateChild(*native, AOwner, WS_EX_CLIENTEDGE, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL);
    // No limit of our own: the system's largest.
    SendMessageW(native->Handle, EM_SETLIMITTEXT, 0, 0);
    SetNative(std::move(native));
}

String TEdit::Text() const
{
    HWND window = NativeOf(*this).Handle;
    // The reported length leaves out the terminating null, so "abc" needs 3 + 1 elements; an empty
    // field still gets one.
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return FromWide(text.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

void TEdit::SetText(const String& value)
{
    SetWindowTextW(NativeOf(*this).Handle, Wide(value));
}

void TEdit::SelectAll()
{
    // From 0 to -1 means the whole text, whatever its length.
    SendMessageW(NativeOf(*this).Handle, EM_SETSEL, 0, -1);
}

void TEdit::CopyToClipboard()
{
    SendMessageW(NativeOf(*this).Handle, WM_COPY, 0, 0);
}

namespace {

// The height follows the font: its text height and the sunken frame.
void LayOutEdit(TControl& edit, const TControlProps& props, const TDesignScaling& scaling)
{
    TRect rect = ScaledDesign(edit, props, scaling);
    TScreenDC dc;
    // The metrics are those of the selected font. Declared after the DC, the selection is undone
    // before the DC is released.
    TSelectObject select(dc, ControlFont(NativeOf(edit)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The design's own height is dropped: a top of 10 and a text height of 16 give 26 plus the
    // frame.
    rect.Bottom = rect.Top + metrics.tmHeight + TEdit::FrameHeight;
    Place(NativeOf(edit).Handle, rect);
}

// Sized to its text.
void LayOutLabel(TControl& label, const TControlProps& props, const TDesignScaling& scaling)
{
    TRect rect = ScaledDesign(label, props, scaling);
    // A null caption is measured as empty text.
    const SIZE size = TextExtent(ControlFont(NativeOf(label)), Utf8ToString(props.Caption ? props.Caption : ""));
    rect.Right = rect.Left + size.cx;
    rect.Bottom = rect.Top + size.cy;
    Place(NativeOf(label).Handle, rect);
}

} // namespace

void ApplyDesign(TEdit& edit, const TControlProps& props, const TDesignScaling& scaling)
{
    ApplyControlDesign(edit, props, scaling, LayOutEdit);
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner)
{
    auto native = std::make_unique<TLabelWindow>(*this);
    // SS_NOPREFIX: no caption has an accelerator.
    CreateChild(*native, AOwner, 0, L"STATIC", SS_LEFT | SS_NOPREFIX);
    SetNative(std::move(native));
}

void TLabel::SetFocusControl(TWinControl* control)
{
    // The cast holds because the constructor gives every label a TLabelWindow. Null clears the
    // link.
    static_cast<TLabelWindow&>(NativeOf(*this)).FocusControl = control ? NativeOf(*control).Handle : nullptr;
}

void ApplyDesign(TLabel& label, const TControlProps& props, const TDesignScaling& scaling)
{
    ApplyControlDesign(label, props, scaling, LayOutLabel);
}

} // namespace vcl
