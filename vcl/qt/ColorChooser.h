// The color chooser dialog: 48 basic colors and 16 custom color wells, and,
// once "Farben definieren >>" is pressed, a part to the right for defining a
// color by hue/saturation/luminance or red/green/blue and adding it to the
// custom wells. TColorDialog::Execute builds one per opening.
//
// Its parts are widgets of their own (BasicColorsPart.h, DefineColorPart.h,
// ScreenPickPart.h) that report what the user does; the dialog hands each
// act to the chooser's rules (private/ChooserRules.h), whose state it holds,
// and shows that state in each part.
#pragma once

#include "ColorChooserParts.h"
#include "ScreenPick.h"
#include "customcolors.h"
#include "private/ChooserRules.h"

#include <QColor>
#include <QDialog>

#include <cstdint>
#include <functional>

class QPushButton;

namespace vcl {

class TBasicColorsPart;
class TDefineColorPart;
class TScreenPickPart;

class TColorChooser : public QDialog {
    Q_OBJECT
public:
    // Picks from the screen the way pickWay makes, by default the one the
    // session allows.
    explicit TColorChooser(QWidget* parent = nullptr, const TScreenPick::Factory& pickWay = TScreenPick::Create);

    // As the chooser opens: the preset and the 16 custom color slots.
    void openOn(colorvalue::TColor preset, const colorvalue::CustomColorSlots& customColors);

    // The color that OK confirms.
    QColor currentColor() const;
    void setCurrentColor(const QColor& color);

    // The custom color slots, each its exact 32-bit value.
    std::uint32_t customColor(int slot) const { return state_.CustomColors()[std::size_t(slot)]; }
    void setCustomColor(int slot, std::uint32_t value);
    const colorvalue::CustomColorSlots& customColors() const { return state_.CustomColors(); }

    // What "Farben definieren >>" does: builds the defining part and widens
    // the dialog to the right. The part is built only when asked for.
    void expand();
    bool isExpanded() const { return define_ != nullptr; }

    // Closing the chooser ends a pick that is still running.
    void done(int result) override;

private:
    // Shows the rules' state in every part, after each act.
    void showState();
    // A slot that hands what a part reports to the rules as the act, then
    // shows their state.
    template <class Act>
    auto acting(Act act)
    {
        return [this, act](auto... args) {
            std::invoke(act, state_, args...);
            showState();
        };
    }
    void takePicked(QRgb rgb);

    TChooserState state_;
    // What the defining part shows: it is told only of a change, so that
    // an act that changes no color leaves a text being typed in Hex: alone.
    colorvalue::TColor shownColor_ = colorvalue::clBlack;
    colorvalue::THsl shownHsl_;

    TBasicColorsPart* basic_;
    QPushButton* defineButton_;
    TScreenPickPart* pick_;
    // Null until expand().
    TDefineColorPart* define_ = nullptr;
};

} // namespace vcl
