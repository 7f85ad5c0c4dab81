// Picking a color from anywhere on an X11 desktop: a small window beside the
// pointer that shows the pixels around it magnified, while it holds the
// pointer and the keyboard of the whole desktop. Only the few pixels around
// the pointer are read, once per move.
//
// A left click or Enter takes the pixel under the pointer, the arrow keys move
// the pointer by one pixel, Escape or a right click cancels. At a scale
// factor other than 1 the pixel is the screen's own device pixel.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QWidget>

class QScreen;

namespace vcl {

class TScreenLoupe : public QWidget {
    Q_OBJECT
public:
    // Pixels on each side of the centre pixel, and their size in the loupe.
    static constexpr int Radius = 7;
    static constexpr int Zoom = 9;

    explicit TScreenLoupe(QWidget* parent);

    // Takes the pointer and the keyboard and shows the loupe. False when
    // another program holds them; nothing is shown then.
    bool start();

    // The device pixel under the pointer, in the coordinates of its screen's
    // device pixels, and its color.
    QPoint devicePixel() const { return devicePixel_; }
    QRgb centre() const { return centre_; }

signals:
    void picked(QRgb rgb);
    void cancelled();
    // For the benchmark: a repaint showing the pixels around the pointer is done.
    void repainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow(QPointF globalPos);
    void moveBy(int dx, int dy);
    void finish();

    QScreen* screen_ = nullptr;
    QPoint devicePixel_;
    QPoint warpedTo_{-1, -1};
    QImage pixels_;
    QRgb centre_ = 0;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

} // namespace vcl
