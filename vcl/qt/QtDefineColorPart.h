// The chooser's defining part, shown once "Farben definieren >>" is pressed:
// the color by hue and saturation (a field), luminance (a bar), their numbers
// and red, green and blue, and as the web's hex text; a preview; and the
// button that adds the color to the custom colors. It shows what it is told
// and reports what the user does; the chooser's flow decides what that means.
#pragma once

#include "QtColorChooserParts.h"
#include "private/ChooserState.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QLineEdit;

namespace vcl {

class TNumberBox;

class TDefineColorPart : public QWidget {
    Q_OBJECT
public:
    explicit TDefineColorPart(QWidget* parent);

    // The field, the bar and the preview show the state's color, with its
    // hue, saturation and luminance as the user gave them: read back from
    // the color, they would drift while the user types or drags.
    void showPlanes(const TChooserState& state);
    std::u16string boxText(TColorBox box) const;
    void showBox(TColorBox box, int value);
    std::u16string hexText() const;
    bool hexFocused() const;
    void setHexText(std::u16string_view text);
    void selectHex();

    // Where the keyboard goes when the part opens, and after a pick.
    void focusField();
    void focusHex();

    // What a key on a plane, and Enter in Hex:, do; true when the part keeps it.
    void setPlaneKeyAct(const std::function<bool(TPlane, TKey, TShiftState)>& act);
    std::function<bool(TShiftState)> hexEnterAct;

signals:
    void boxTyped(vcl::TColorBox box);
    void boxLeft(vcl::TColorBox box);
    void hexTyped();
    void hexLeft();
    // A press or drag at a pixel of a plane's scales.
    void planePressed(vcl::TPlane plane, vcl::TPoint at);
    void planePointSet(vcl::TPlane plane, vcl::TPlanePoint point);
    void addClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THueSatField* field_;
    TLuminanceBar* lumBar_;
    TColorPreview* preview_;
    std::array<TNumberBox*, ColorBoxCount> boxes_{};
    QLineEdit* hexBox_;
};

} // namespace vcl
