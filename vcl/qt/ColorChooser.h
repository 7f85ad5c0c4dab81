// The color chooser dialog: 48 basic colors and 16 custom color wells, and,
// once "Farben definieren >>" is pressed, a part to the right for defining a
// color by hue/saturation/luminance or red/green/blue and adding it to the
// custom wells. TColorDialog::Execute builds one per opening.
#pragma once

#include "ColorChooserParts.h"
#include "ScreenPick.h"
#include "customcolors.h"
#include "webcolor.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vcl {

class TColorChooser : public QDialog {
    Q_OBJECT
public:
    // Picks from the screen the way pickWay makes, by default the one the
    // session allows.
    explicit TColorChooser(QWidget* parent = nullptr, const TScreenPick::Factory& pickWay = TScreenPick::Create);

    // The color that OK confirms.
    QColor currentColor() const { return QColor(rgb_); }
    void setCurrentColor(const QColor& color);

    // Slot 0..15 (custom well row * 8 + column) as its exact 32-bit value, red
    // in the lowest byte. A well shows only the low 24 bits, so an unset slot
    // (0xFFFFFFFF) looks white but keeps its value until the user changes it.
    std::uint32_t customColor(int slot) const { return custom_[std::size_t(slot)]; }
    void setCustomColor(int slot, std::uint32_t value);
    const colorvalue::CustomColorSlots& customColors() const { return custom_; }

    // What "Farben definieren >>" does: builds the defining part and widens
    // the dialog to the right. The part is built only when asked for.
    void expand();
    bool isExpanded() const { return defined_ != nullptr; }

    // What "Farben hinzufügen" does: puts the current color into the current
    // custom well (the last one clicked, else the first) and moves on to the next.
    void addCustomColor();

    // What "Vom Bildschirm" does: a color taken from the screen becomes the
    // current color as if defined in the expanded part. A press while a pick
    // runs is ignored.
    void pickFromScreen();

    // Closing the chooser ends a pick that is still running.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Box { Hue, Sat, Lum, Red, Green, Blue, BoxCount };

    void buildDefinePart();
    void pickWell(TColorWellGrid* grid, int index);
    void setRgb(QRgb rgb);
    void setHsl(THsl hsl);
    void boxChanged(Box box);
    void showColor();
    void clearMarks();
    void usePick(TScreenPick* pick);
    void takePicked(QRgb rgb);
    void pickEnded(TScreenPick::Ending why, const QString& note);
    void hexEdited(const QString& text);
    void hexFinished();
    void takeHex(const QString& text, colorvalue::WebHexForms forms);
    void showHex();

    QRgb rgb_ = qRgb(0, 0, 0);
    THsl hsl_;
    colorvalue::CustomColorSlots custom_;

    TColorWellGrid* basic_;
    TColorWellGrid* customWells_;
    QPushButton* defineButton_;
    QPushButton* pickButton_;
    // Why the last pick ended without a color, when the user should know.
    QLabel* pickNote_;
    // Null where the session has no way to pick.
    TScreenPick* screenPick_ = nullptr;

    // The defining part; all null until expand().
    QWidget* defined_ = nullptr;
    THueSatField* field_ = nullptr;
    TLuminanceBar* lumBar_ = nullptr;
    TColorPreview* preview_ = nullptr;
    std::array<QSpinBox*, BoxCount> boxes_{};
    QLineEdit* hexBox_ = nullptr;
};

} // namespace vcl
