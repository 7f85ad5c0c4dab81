// Picking a color from anywhere on an X11 desktop: a small window beside the
// pointer that shows the pixels around it magnified, while it holds the
// pointer and the keyboard of the whole desktop. Only the few pixels around
// the pointer are read, once per move, on the X screen of the dialog that asks.
//
// At a scale factor other than 1 the pixel is the screen's own device pixel.
// What every act does, how the loupe looks and where it stands are the
// pick's common part (vcl/private/LoupePick.h); this is its X11 platform.
#pragma once

#include "private/LoupePick.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>

class QPainter;

namespace vcl {

class TX11Loupe : public QWidget, public TLoupePick {
    Q_OBJECT
public:
    // On the X screen whose root window is root; ends by itself after
    // idleLimit without a pointer move or a key.
    TX11Loupe(QWidget* parent, std::uint32_t root, std::chrono::milliseconds idleLimit);

    // Shows the loupe and routes the pointer and the keyboard to it; the
    // caller holds the X server's grabs already.
    void start();

signals:
    void finished(const vcl::TPickOutcome& outcome);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    TPointer PointerNow() override;
    void ReadAround(TPoint pixel, TLoupeCells& cells) override;
    void MovePointer(TPoint pixel) override;
    void RestartIdle(std::chrono::milliseconds limit) override;
    void ReleaseInput() override;
    void FillRectangle(const TRect& r, colorvalue::TColor color) override;
    void WriteText(const TRect& r, std::u16string_view text, int fontHeight, colorvalue::TColor color) override;
    void ShowLoupe(const TRect& bounds) override;
    void HideLoupe() override;
    void Ended(const TPickOutcome& outcome) override;

private:
    std::uint32_t root_;
    QTimer idle_;
    QPainter* painter_ = nullptr; // while painting
    QFont font_{QString::fromStdU16String(LoupeFontName)};
};

} // namespace vcl
