// The parts of the color chooser, one widget per role. Each paints what it
// is given, and reports the user's clicks and keys in the terms of the
// chooser's rules (private/ChooserRules.h): a click or a press through a
// signal, a key through the act it is given, which answers whether the
// part keeps the key. The dialog hands them to the chooser's flow.
#pragma once

#include "private/ChooserRules.h"

#include <QImage>
#include <QRgb>
#include <QWidget>

#include <functional>
#include <vector>

namespace vcl {

// A grid of color wells, as the chooser's rules hold it: the colors, the
// well the keyboard is on and the chosen well (if any), marked. It shows
// what it is given and reports a click and each key.
class TColorWellGrid : public QWidget {
    Q_OBJECT
public:
    TColorWellGrid(TWellGroup group, QWidget* parent);

    void setColor(int index, QRgb rgb);
    QRgb color(int index) const { return colors_[std::size_t(index)]; }
    int count() const { return static_cast<int>(colors_.size()); }

    // The chosen well (-1 for none) and the keyboard's, as the rules say.
    void showMark(int selected, int current);
    int selected() const { return selected_; }
    int current() const { return current_; }

    int rows() const { return WellRows(group_); }
    int columns() const { return WellColumns; }
    QRect cellRect(int index) const;
    // The well at a point of the grid, or -1.
    int wellAt(QPoint pos) const;

    QSize sizeHint() const override;

    // What a key does; true when the grid keeps it, else it goes on to the dialog.
    std::function<bool(TKey, TShiftState)> keyAct;

signals:
    // A left click at a point of the grid.
    void clicked(vcl::TPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Tells assistive tools which well the keyboard is on.
    void announceCurrent();

    TWellGroup group_;
    std::vector<QRgb> colors_;
    int selected_ = -1;
    int current_ = 0;
};

// What the hue/saturation field and the luminance bar share: the point that
// the rules give for the color shown, and the user's presses and drags of
// the left button over the scales, and keys, reported as they come. A point
// shown is not reported.
class TColorPlane : public QWidget {
    Q_OBJECT
public:
    void setHsl(colorvalue::THsl hsl);
    TPlanePoint point() const { return PlanePoint(plane_, hsl_); }
    QSize sizeHint() const override;
    // Where the scales run, in the widget's pixels.
    QRect scaleRect() const;
    // As the user sets the point, through an assistive tool: reported through pointSet.
    void setPointAsUser(TPlanePoint point) { emit pointSet(point); }

    // What a key does; true when the plane keeps it, else it goes on to the dialog.
    std::function<bool(TKey, TShiftState)> keyAct;

signals:
    // At a pixel of the scales, from their corner.
    void pressed(vcl::TPoint at);
    void pointSet(vcl::TPlanePoint point);

protected:
    TColorPlane(QWidget* parent, TPlane plane);

    // Where the point's mark stands, in the widget's pixels.
    QPoint markAt() const;
    // The color the plane paints at a pixel of its scales.
    QRgb colorAt(int x, int y) const;
    // What a screen reader reads as the slider's value.
    virtual int sliderValue() const = 0;
    // After each point shown.
    virtual void pointShown() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pressAt(QPoint pos);

    TPlane plane_;
    colorvalue::THsl hsl_;
};

// Hue across, saturation up, painted at middle luminance; a cross marks the point.
class THueSatField : public TColorPlane {
    Q_OBJECT
public:
    explicit THueSatField(QWidget* parent);

    int hue() const { return point().Across; }
    int sat() const { return point().Up; }

protected:
    void paintEvent(QPaintEvent* event) override;
    int sliderValue() const override { return hue(); }
    void pointShown() override;

private:
    QImage spectrum_;
};

// Luminance from white at the top to black at the bottom for the current hue
// and saturation; an arrow beside the bar marks the point.
class TLuminanceBar : public TColorPlane {
    Q_OBJECT
public:
    explicit TLuminanceBar(QWidget* parent);

    int lum() const { return point().Up; }

protected:
    void paintEvent(QPaintEvent* event) override;
    int sliderValue() const override { return lum(); }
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
