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

    // The state's color, with its hue, saturation and luminance as the user
    // gave them: read back from the color, they would drift while the user
    // types or drags.
    void showColor(const TChooserState& state);

    // Where the keyboard goes when the part opens.
    void focusField();
    // Hex: focused and all selected, so that typing replaces it.
    void focusHex();

signals:
    // A number typed into a box.
    void boxDefined(vcl::TColorBox box, int value);
    // From Hex:.
    void colorDefined(colorvalue::TColor rgb);
    // On the hue/saturation field or the luminance bar.
    void planePicked(vcl::TPlane plane, vcl::TPlanePoint point);
    void planeKeyPressed(vcl::TPlane plane, vcl::TKey key);
    void addClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hexEdited(const QString& text);
    void hexFinished();
    void takeHex(const QString& text, THexMoment moment);
    void showHex();

    colorvalue::TColor rgb_ = colorvalue::clBlack;

    THueSatField* field_;
    TLuminanceBar* lumBar_;
    TColorPreview* preview_;
    std::array<QSpinBox*, ColorBoxCount> boxes_{};
    QLineEdit* hexBox_;
};

} // namespace vcl
