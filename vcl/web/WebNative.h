// What the page's implementation of the layer shares between its files: the
// element behind each control, the application's side in the page, and the
// way the page's events come back into the program. Not a public header.
#pragma once

#include "Application.h"
#include "Controls.h"
#include "private/Layer.h"

#include <emscripten/val.h>

#include <map>
#include <string>

namespace vcl {

namespace web {

using emscripten::val;

// What the page's side (Page.js) reports of an element, through vcl_web_event.
enum class TEvent {
    Click = 1,       // a button was clicked, by mouse or by its own key
    KeyDown = 2,     // detail: the key's code (KeyboardEvent.keyCode); answer 1 when handled
    FocusIn = 3,     // the element has received the focus
    MouseDown = 4,   // detail: the button (0 left, 2 right), modifiers: 1 when a double click's second press
    MouseUp = 5,     // detail: the button, modifiers: 1 when released inside the element
    MouseLost = 6,   // the pointer was taken away from the element
    ColorsChanged = 7, // the page's system colors may have changed (color scheme, forced colors)
    GridClick = 8,   // a click in a grid of wells: detail x, modifiers y, in CSS pixels from its corner
    GridKey = 9,     // a key in a grid of wells: detail the key's code; answer 1 when the grid keeps it
    Picked = 10,     // the browser's pick from the screen ended: detail 1 with a color (the element's
                     // data-picked, "#rrggbb"), 0 cancelled
    PlanePress = 11, // pressed or dragged on a plane: detail x, modifiers y, in CSS pixels from its scales' corner
    PartKey = 12,    // a key in a part of a dialog: detail the key's code; answer 1 when the part keeps it
    Edited = 13,     // a field's text has changed: typed, pasted, or set by assistive technology
    Finished = 14,   // a field has lost the focus
};

// Modifier bits of a key event.
enum TModifier { ShiftBit = 1, CtrlBit = 2, AltBit = 4 };
inline TShiftState ToShiftState(int modifiers)
{
    return {.Shift = (modifiers & ShiftBit) != 0, .Ctrl = (modifiers & CtrlBit) != 0, .Alt = (modifiers & AltBit) != 0};
}

inline val Document() { return val::global("document"); }
// A new element of a tag and class, not yet in the page.
inline val Make(const char* tag, const char* cls)
{
    val element = Document().call<val>("createElement", val(tag));
    element.set("className", val(cls));
    return element;
}
// A length in CSS pixels.
inline val Px(int value) { return val(std::to_string(value) + "px"); }
// The layer's side in the page: the functions of Page.js.
inline val Page() { return val::module_property("vclPage"); }

// The page's strings are UTF-16, as the layer's are.
inline String ToString(const val& text) { return text.as<std::u16string>(); }
inline val ToVal(const String& text) { return val(text); }
// A text of the design (UTF-8; none is empty). A plain char pointer would
// reach the page as Latin-1.
inline val Utf8(const char* text) { return ToVal(Utf8ToString(text ? text : "")); }

// An RGB value (red in the lowest byte) as CSS writes it.
std::string CssColor(TColor rgb);

// A CSS font: the design's face first, then faces that look like it.
std::string CssFont(const char* face, int height);

// The size of a text in a CSS font; its height is the font's ascent and
// descent, as a desktop measures a line of text.
TSize TextExtent(const std::string& font, const String& text);
// That height alone, measured once per font: the form's «0» and a field's
// line cost nothing when a text in their font was measured before.
int TextHeight(const std::string& font);

// The page's keys (KeyboardEvent.keyCode, which is Win32's virtual key) in the rules' terms.
inline TKey ToKey(int keyCode) { return KeyFromVirtualKey(static_cast<unsigned>(keyCode)); }
TMouseButton ToMouseButton(int button);

// Places an element within its form, in CSS pixels.
void Place(const val& element, const TRect& rect);

} // namespace web

// An element whose events the page reports to the program: a control's,
// or a part of a dialog's. The application knows each by its number while
// it exists; the element leaves the page with it.
struct TPageListener {
    explicit TPageListener(web::val element);
    virtual ~TPageListener();
    TPageListener(const TPageListener&) = delete;
    TPageListener& operator=(const TPageListener&) = delete;

    // What the element reports; the answer goes back to the page (a key:
    // handled, so that the page does nothing more with it).
    virtual int HandleEvent(web::TEvent, int, int) { return 0; }
    // Asks the page to report these events of the element: a space-separated
    // list of Page.js's kinds ("click", "keys", "focus", "mouse", "grid",
    // "eyedropper", "plane", "text", "dialogkeys").
    void Listen(const char* kinds);

    web::val Element;
    int Id = 0;
};

// The element behind a control. The control owns it.
struct TNativeControl : TPageListener {
    TNativeControl(TControl& control, web::val element) : TPageListener(std::move(element)), Control(control) {}

    TControl& Control;
    std::string Font; // the CSS font of the element's text
};

struct TNativeApplication {
    explicit TNativeApplication(std::string programPath);

    // Every listening element by its number, for the page's events.
    int Register(TPageListener& listener);
    void Unregister(int id);
    TPageListener* Find(int id) const;
    // The forms, repainted when the page's system colors change.
    void ColorsChanged();

    std::string ProgramPath; // the script's address: its file names the program
    web::val ColorProbe;     // an element whose computed color resolves a system color keyword

private:
    std::map<int, TPageListener*> listeners_;
    int nextId_ = 1;
};

} // namespace vcl

namespace vcl::web {

// What every control takes from its design row: its font (its own height in
// the form's face, or the form's font), its name as the element's id, and
// whether Tab stops on it. Returns its rectangle, scaled, for the kind to
// adjust and set.
TRect ApplyControlDesign(TControl& control, const TControlProps& props, const TDesignScaling& scaling);

// The element that a control's element lives in: its owner's.
val ParentElement(TComponent* owner);

// The form's element: it keeps the form's font, which its controls' fonts follow.
struct TFormElement : TNativeControl {
    using TNativeControl::TNativeControl;
    // The default frame follows the focus.
    void FocusChanged(const val& now);
    void Repaint();

    const char* FontFace = nullptr; // the design's, which every control's font is in
};

// The panel's element: its bevel's and interior's parts, painted by the rules.
void RepaintPanel(TPanel& panel);

} // namespace vcl::web
