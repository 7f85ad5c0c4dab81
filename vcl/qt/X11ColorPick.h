// The X11 way to pick from the screen: checks with the X server that the
// pointer and the keyboard can be had before anything is shown, then lets
// our own loupe (X11Loupe.h) pick.
#pragma once

#include "ScreenPick.h"
#include "private/PickRules.h"

#include <QPointer>

#include <chrono>

namespace vcl {

class TX11Loupe;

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
    QPointer<TX11Loupe> loupe_;
    std::chrono::milliseconds idleLimit_;
};

} // namespace vcl
