// Picking a color from anywhere on the screen, the way the session allows:
// on an X11 desktop with our own loupe, elsewhere through the desktop portal,
// or not at all, with the reason in German.
#pragma once

#include "ScreenLoupe.h"

#include <QObject>
#include <QPointer>
#include <QRgb>
#include <QString>

class QWidget;

namespace vcl {

class TPortalColorPick;

class TScreenPick : public QObject {
    Q_OBJECT
public:
    enum class Way { X11, Portal, None };

    // Decides the way from the platform and the environment; talks to nobody.
    explicit TScreenPick(QWidget* dialog);

    Way way() const { return way_; }
    bool available() const { return way_ != Way::None; }
    // Why picking is not available; empty while it is.
    QString reason() const { return reason_; }

    // Starts a pick; one of the signals follows (picked, finished or unavailable).
    void start();
    bool running() const { return running_; }

    // The loupe while an X11 pick runs; for tests and the benchmark.
    TScreenLoupe* loupe() const { return loupe_; }
    // The portal's piece, where the portal is the way; it talks only once started.
    TPortalColorPick* portal() const { return portal_; }

signals:
    void picked(QRgb rgb);
    // Ended without a color: cancelled, refused or failed.
    void finished();
    // The way turned out not to work here; reason() says why.
    void unavailable();

private:
    void end();

    QWidget* dialog_;
    Way way_ = Way::None;
    QString reason_;
    bool running_ = false;
    QPointer<TScreenLoupe> loupe_;
    TPortalColorPick* portal_ = nullptr;
};

} // namespace vcl
