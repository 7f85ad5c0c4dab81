// Picking a color from anywhere on an X11 desktop: a small window beside the
// pointer that shows the pixels around it magnified, while it holds the
// pointer and the keyboard of the whole desktop. Only the few pixels around
// the pointer are read, once per move, on the X screen of the dialog that asks.
//
// A left click or Enter takes the pixel under the pointer, the arrow keys move
// the pointer by one pixel, Escape or a right click cancels. At a scale
// factor other than 1 the pixel is the screen's own device pixel. Which acts
// count, where the loupe stands and how long a pick may idle are the rules
// of every platform (vcl/private/PickRules.h).
#pragma once

#include "ScreenPick.h"
#include "private/PickRules.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRgb>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <optional>

class QScreen;

namespace vcl {

class TScreenLoupe : public QWidget {
    Q_OBJECT
public:
    // Pixels on each side of the centre pixel, and their size in the loupe.
    static constexpr int Radius = LoupeRadius;
    static constexpr int Zoom = LoupeZoom;

    // On the X screen whose root window is root; ends by itself after
    // idleLimit without a pointer move or a key.
    TScreenLoupe(QWidget* parent, std::uint32_t root, std::chrono::milliseconds idleLimit);

    // Shows the loupe and routes the pointer and the keyboard to it; the
    // caller holds the X server's grabs already.
    void start();
    // Ends the pick without a color, as Escape does.
    void cancel() { endWith(std::nullopt); }

signals:
    void picked(QRgb rgb);
    void cancelled();
    void timedOut();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void follow();
    void moveBy(int dx, int dy);
    void endWith(std::optional<QRgb> rgb);
    void release();

    std::uint32_t root_;
    QScreen* screen_ = nullptr;
    QPoint devicePixel_;
    QImage pixels_;
    QRgb centre_ = 0;
    QTimer idle_;

    TPickActs acts_;
    // What the act that ends the pick takes, once it has begun (nothing for a cancel).
    std::optional<QRgb> result_;
    bool over_ = false;
};

// The X11 way: checks with the X server that the pointer and the keyboard
// can be had before anything is shown, then lets the loupe pick.
class TX11ColorPick : public TScreenPick {
    Q_OBJECT
public:
    // Without a pointer move or a key for this long, a pick ends itself and
    // frees the grabs, so that a screen locker can lock the session.
    static constexpr std::chrono::milliseconds IdleLimit = PickIdleLimit;

    explicit TX11ColorPick(QWidget* dialog, std::chrono::milliseconds idleLimit = IdleLimit);

    void start() override;
    void cancel() override;

private:
    QWidget* dialog_;
    QPointer<TScreenLoupe> loupe_;
    std::chrono::milliseconds idleLimit_;
};

} // namespace vcl
