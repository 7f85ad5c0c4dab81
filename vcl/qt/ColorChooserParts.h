// The parts of the color chooser, one widget per role. Each paints itself,
// handles its own mouse and keys, and reports what the user picked through a
// signal; the dialog holds the color and wires them together.
#pragma once

#include <QImage>
#include <QRgb>
#include <QWidget>

#include <vector>

namespace vcl {

// Hue, saturation and luminance on the desktop's 0..240 scale (hue 0..239).
struct THsl {
    int hue = 0;
    int sat = 0;
    int lum = 0;
};

inline constexpr int HslMax = 240;

// Grays have no hue; they get 160 (blue), as the desktop's own chooser shows them.
THsl RgbToHsl(QRgb rgb);
QRgb HslToRgb(THsl hsl);

// A grid of color wells. The current well is where the keyboard is; the
// selected well (if any) is marked. Arrows move the current well, Space
// selects it, a click selects the well under the mouse.
class TColorWellGrid : public QWidget {
    Q_OBJECT
public:
    TColorWellGrid(int rows, int columns, QWidget* parent);

    void setColor(int index, QRgb rgb);
    QRgb color(int index) const { return colors_[index]; }
    int count() const { return static_cast<int>(colors_.size()); }

    // -1 clears the mark; the keyboard cursor follows a selection.
    void setSelected(int index);
    int selected() const { return selected_; }
    void setCurrent(int index);
    int current() const { return current_; }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    QRect cellRect(int index) const;

    QSize sizeHint() const override;

signals:
    void wellSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void select(int index);
    // Tells assistive tools which well the keyboard is on.
    void announceCurrent();

    int rows_;
    int columns_;
    std::vector<QRgb> colors_;
    int selected_ = -1;
    int current_ = 0;
    bool moved_ = false; // the cursor left the selection by keyboard
};

// What the hue/saturation field and the luminance bar share: a point on a
// scale across (none for a bar) and a scale up, picked by pressing or
// dragging the left button over the scales or by the keys, one step at a
// time. Only a pick by the user is reported; a point shown is not.
class TColorPlane : public QWidget {
    Q_OBJECT
protected:
    // pageStep: how far up Page Up moves, and down Page Down; 0 leaves them
    // to the dialog, as a plane without a scale across leaves Left and Right.
    TColorPlane(QWidget* parent, int acrossMax, int upMax, int pageStep);

    int across() const { return across_; }
    int up() const { return up_; }
    void setPoint(int across, int up);
    // Clamped to the scales; reported unless it is the point already shown.
    void pickPoint(int across, int up);

    // Where the scales run, in the widget's pixels.
    virtual QRect scaleRect() const = 0;
    // What a screen reader reads as the slider's value.
    virtual int sliderValue() const = 0;
    virtual void reportPick() = 0;
    // After each point shown, picked or not.
    virtual void pointShown() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pickAt(QPoint pos);

    int acrossMax_;
    int upMax_;
    int pageStep_;
    int across_ = 0;
    int up_ = 0;
};

// Hue across, saturation up, painted at middle luminance; a cross marks the pick.
class THueSatField : public TColorPlane {
    Q_OBJECT
public:
    explicit THueSatField(QWidget* parent);

    void setHueSat(int hue, int sat) { setPoint(hue, sat); }
    int hue() const { return across(); }
    int sat() const { return up(); }
    // As the user picks: reports a change through hueSatPicked.
    void pick(int hue, int sat) { pickPoint(hue, sat); }
    QSize sizeHint() const override;

signals:
    void hueSatPicked(int hue, int sat);

protected:
    void paintEvent(QPaintEvent* event) override;
    QRect scaleRect() const override;
    int sliderValue() const override { return hue(); }
    void reportPick() override { emit hueSatPicked(hue(), sat()); }
    void pointShown() override;

private:
    QImage spectrum_;
};

// Luminance from white at the top to black at the bottom for the current hue
// and saturation; an arrow beside the bar marks the pick.
class TLuminanceBar : public TColorPlane {
    Q_OBJECT
public:
    explicit TLuminanceBar(QWidget* parent);

    void setHsl(THsl hsl);
    int lum() const { return up(); }
    // As the user picks: reports a change through lumPicked.
    void pick(int lum) { pickPoint(0, lum); }
    QSize sizeHint() const override;

signals:
    void lumPicked(int lum);

protected:
    void paintEvent(QPaintEvent* event) override;
    QRect scaleRect() const override;
    int sliderValue() const override { return lum(); }
    void reportPick() override { emit lumPicked(lum()); }

private:
    // The hue and saturation the bar is painted in.
    THsl hsl_;
};

// The chosen color. Its caption "Farbe|Basis" names the color as asked for and
// the solid color the display gives it: on a true-color display one and the same.
class TColorPreview : public QWidget {
    Q_OBJECT
public:
    explicit TColorPreview(QWidget* parent);

    void setColor(QRgb rgb);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb rgb_ = 0;
};

} // namespace vcl
