// The parts of the page's chooser, one element each. Each shows what it is
// given and reports the user's acts to the chooser's flow
// (private/ChooserFlow.h); none changes the chooser's state.
#pragma once

#include "WebNative.h"
#include "private/ChooserFlow.h"

#include <functional>
#include <optional>
#include <string>

namespace vcl::web {

// A text with "&" before the key that Alt reaches its control by: the text
// without it, the key underlined as on the desktop, and the key as the
// control's accessKey.
void SetAccelText(val& shows, val& control, std::u16string_view text);
// Where an element stands in a CSS grid.
void PlaceInGrid(const val& element, const TGridArea& area);
bool HasFocus(const val& element);

// A button of the chooser's own that acts when clicked.
class TActButton : public TPageListener {
public:
    TActButton(std::u16string_view text, const char* id, std::function<void()> act);
    int HandleEvent(TEvent event, int, int) override;

private:
    std::function<void()> act_;
};

// A grid of wells, the basic colors or the 16 custom ones, each where the
// chooser's rules put it, with the mark round the chosen well and the
// keyboard on one; it reports clicks and keys.
class TWellGrid : public TPageListener {
public:
    TWellGrid(TChooserFlow& flow, TWellGroup group, const char* id);
    int HandleEvent(TEvent event, int detail, int modifiers) override;
    void Show(const TChooserState& state);

private:
    TChooserFlow& flow_;
    TWellGroup group_;
    val mark_ = Make("div", "vcl-well-mark");
    // What the page shows: Show tells it only what changed.
    std::string shownColors_;
    int shownMarked_ = -2;
    int shownCursor_ = -2;
};

// The hue/saturation field or the luminance bar: a slider whose scales are
// a canvas, painted with what the rules say each pixel shows, and its mark
// where the rules put it; it reports presses, drags and keys.
class TPlanePart : public TPageListener {
public:
    TPlanePart(TChooserFlow& flow, TPlane plane);
    int HandleEvent(TEvent event, int detail, int modifiers) override;
    void Show(const TChooserState& state);

private:
    void Paint(colorvalue::THsl shown);

    TChooserFlow& flow_;
    TPlane plane_;
    val canvas_ = Make("canvas", "vcl-plane-scales");
    val mark_;
    std::optional<colorvalue::THsl> painted_;
};

// A number box of the defining part: reports its text typed, and the
// keyboard leaving it.
class TNumberBox : public TPageListener {
public:
    TNumberBox(TChooserFlow& flow, TColorBox box);
    int HandleEvent(TEvent event, int detail, int modifiers) override;
    String Text() const { return ToString(Element["value"]); }
    void Show(int value) { Element.set("value", val(std::to_string(value))); }

    val Label = Make("label", "vcl-box-label");

private:
    TChooserFlow& flow_;
    TColorBox box_;
};

// "Hex:": reports its text typed, the keyboard leaving it, and Enter.
class THexBox : public TPageListener {
public:
    explicit THexBox(TChooserFlow& flow);
    int HandleEvent(TEvent event, int detail, int modifiers) override;

    val Label = Make("label", "vcl-box-label");

private:
    TChooserFlow& flow_;
};

} // namespace vcl::web
