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
};

// Modifier bits of a key event.
enum TModifier { ShiftBit = 1, CtrlBit = 2, AltBit = 4 };

inline val Document() { return val::global("document"); }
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

// The page's keys (KeyboardEvent.keyCode, which is Win32's virtual key) in the rules' terms.
TKey ToKey(int keyCode);
TMouseButton ToMouseButton(int button);

// Places an element within its form, in CSS pixels.
void Place(const val& element, const TRect& rect);

} // namespace web

// The element behind a control. The control owns it: the element leaves
// the page when the control goes. Events of the element come back to
// HandleEvent through the application, which knows each by its number.
struct TNativeControl {
    TNativeControl(TControl& control, web::val element);
    virtual ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    // What the element reports; the answer goes back to the page (KeyDown: handled).
    virtual int HandleEvent(web::TEvent, int, int) { return 0; }
    // Asks the page to report these events of the element: a space-separated
    // list of Page.js's kinds ("click", "keys", "focus", "mouse").
    void Listen(const char* kinds);

    TControl& Control;
    web::val Element;
    int Id = 0;
    std::string Font; // the CSS font of the element's text
};

struct TNativeApplication {
    explicit TNativeApplication(std::string programPath);

    // Every control's element by its number, for the page's events.
    int Register(TNativeControl& native);
    void Unregister(int id);
    TNativeControl* Find(int id) const;
    // The forms, repainted when the page's system colors change.
    void ColorsChanged();

    std::string ProgramPath; // the script's address: its file names the program
    web::val ColorProbe;     // an element whose computed color resolves a system color keyword

private:
    std::map<int, TNativeControl*> controls_;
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
