// The chooser's defining part, shown once "Farben definieren >>" is pressed:
// the color by hue and saturation (a field), luminance (a bar), their numbers
// and red, green and blue, and as the web's hex text; a preview; and the
// button that adds the color to the custom colors. It shows the color it is
// given and reports what the user defines; the dialog holds the color, in
// the chooser's rules.
#pragma once

#include "ColorChooserParts.h"
#include "private/ChooserRules.h"
#include "private/HexRules.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QSpinBox;

namespace vcl {

class TDefineColorPart : public QWidget {
    Q_OBJECT
public:
    explicit TDefineColorPart(QWidget* parent);

    // hsl as the user gave it: read back from rgb, it would drift while the
    // user types or drags.
    void showColor(colorvalue::TColor rgb, colorvalue::THsl hsl);

    // Where the keyboard goes when the part opens.
    void focusField();
    // Hex: focused and all selected, so that typing replaces it.
    void focusHex();

signals:
    // From the number boxes.
    void hslDefined(colorvalue::THsl hsl);
    // From the number boxes or Hex:.
    void colorDefined(colorvalue::TColor rgb);
    // On the hue/saturation field or the luminance bar.
    void planePicked(vcl::TPlane plane, vcl::TPlanePoint point);
    void planeKeyPressed(vcl::TPlane plane, vcl::TKey key);
    void addClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Box { Hue, Sat, Lum, Red, Green, Blue, BoxCount };

    void boxChanged(Box box);
    void hexEdited(const QString& text);
    void hexFinished();
    void takeHex(const QString& text, THexMoment moment);
    void showHex();

    colorvalue::TColor rgb_ = colorvalue::clBlack;

    THueSatField* field_;
    TLuminanceBar* lumBar_;
    TColorPreview* preview_;
    std::array<QSpinBox*, BoxCount> boxes_{};
    QLineEdit* hexBox_;
};

} // namespace vcl
