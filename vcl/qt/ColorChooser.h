// The color chooser dialog: 48 basic colors and 16 custom color wells, and,
// once "Farben definieren >>" is pressed, a part to the right for defining a
// color by hue/saturation/luminance or red/green/blue and adding it to the
// custom wells. TColorDialog::Execute builds one per opening.
//
// Its parts are widgets of their own (BasicColorsPart.h, DefineColorPart.h,
// ScreenPickPart.h) that report what the user chose; the dialog holds the
// current color and shows it in each.
#pragma once

#include "ColorChooserParts.h"
#include "ScreenPick.h"
#include "customcolors.h"

#include <QColor>
#include <QDialog>

#include <cstdint>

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

    // The color that OK confirms.
    QColor currentColor() const { return QColor(rgb_); }
    void setCurrentColor(const QColor& color);

    // The custom color slots, as TBasicColorsPart keeps them.
    std::uint32_t customColor(int slot) const;
    void setCustomColor(int slot, std::uint32_t value);
    const colorvalue::CustomColorSlots& customColors() const;

    // What "Farben definieren >>" does: builds the defining part and widens
    // the dialog to the right. The part is built only when asked for.
    void expand();
    bool isExpanded() const { return define_ != nullptr; }

    // Closing the chooser ends a pick that is still running.
    void done(int result) override;

private:
    // The one place where the current color changes; hsl as the user gave it.
    void setColor(QRgb rgb, THsl hsl);
    void setColor(QRgb rgb) { setColor(rgb, RgbToHsl(rgb)); }
    // A color defined, typed or picked: no well shows it as chosen.
    void defined(QRgb rgb, THsl hsl);
    void takePicked(QRgb rgb);

    QRgb rgb_ = qRgb(0, 0, 0);
    THsl hsl_;

    TBasicColorsPart* basic_;
    QPushButton* defineButton_;
    TScreenPickPart* pick_;
    // Null until expand().
    TDefineColorPart* define_ = nullptr;
};

} // namespace vcl
