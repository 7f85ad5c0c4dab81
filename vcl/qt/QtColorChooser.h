// The color chooser dialog: 48 basic colors and 16 custom color wells, and,
// once "Farben definieren >>" is pressed, a part to the right for defining a
// color by hue/saturation/luminance or red/green/blue and adding it to the
// custom wells. TColorDialog::Execute builds one per opening.
//
// Its parts are widgets of their own (ColorWellsPart.h, DefineColorPart.h,
// ScreenPickPart.h) that report what the user does; the dialog hands each
// act to the chooser's flow (private/ChooserFlow.h), whose platform it is,
// and carries out the flow's primitives.
#pragma once

#include "QtColorChooserParts.h"
#include "ScreenPick.h"
#include "customcolors.h"
#include "private/ChooserFlow.h"

#include <QColor>
#include <QDialog>

#include <cstdint>

class QPushButton;

namespace vcl {

class TColorWellsPart;
class TDefineColorPart;
class TScreenPickPart;

class TColorChooser : public QDialog, private TChooserFlow {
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
    std::uint32_t customColor(int slot) const { return State().CustomColors()[std::size_t(slot)]; }
    void setCustomColor(int slot, std::uint32_t value);
    const colorvalue::CustomColorSlots& customColors() const { return State().CustomColors(); }

    // What "Farben definieren >>" does: builds the defining part and widens
    // the dialog to the right. The part is built only when asked for.
    void expand() { Expand(); }
    bool isExpanded() const { return Expanded(); }

    // Closing the chooser ends a pick that is still running.
    void done(int result) override;

protected:
    // Enter and Escape that no part kept: the chooser's own rule.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowWells(const TChooserState& state) override;
    void BuildDefinePart() override;
    void ShowPlanes(const TChooserState& state) override;
    std::u16string BoxText(TColorBox box) const override;
    void ShowBox(TColorBox box, int value) override;
    std::u16string HexText() const override;
    bool HexFocused() const override;
    void SetHexText(std::u16string_view text) override;
    void SelectHex() override;
    void FocusDefineField() override;
    void FocusHex() override;
    void DisableDefineButton() override;
    void Close(bool confirmed) override;

    void takePicked(QRgb rgb);

    TColorWellsPart* basic_;
    QPushButton* defineButton_;
    TScreenPickPart* pick_;
    // Null until the flow builds it.
    TDefineColorPart* define_ = nullptr;
};

} // namespace vcl
