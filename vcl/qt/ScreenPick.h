// Picking a color from anywhere on the screen: one role, two ways. On an X11
// desktop our own loupe (TX11ColorPick, ScreenLoupe.h), elsewhere the desktop
// portal (TPortalColorPick, PortalColorPick.h). Create decides which; the
// dialog that asks only sees this interface.
#pragma once

#include <QObject>
#include <QRgb>
#include <QString>

#include <functional>

class QWidget;

namespace vcl {

class TScreenPick : public QObject {
    Q_OBJECT
public:
    // Why a pick ended without a color.
    enum class Ending {
        Cancelled,   // by the user, or by the dialog closing
        Refused,     // another program holds the pointer or the keyboard: try again later
        TimedOut,    // nothing happened for too long
        Failed,      // the desktop's picker went wrong
        Unavailable, // this way does not work in this session at all: it is not started again
    };
    Q_ENUM(Ending)

    // A way to pick for dialog, the window that asks, owned by it; null
    // where there is none, and reason then says why, in German.
    using Factory = std::function<TScreenPick*(QWidget* dialog, QString& reason)>;

    // The way this session allows, decided from the platform and the
    // environment; talks to nobody.
    static TScreenPick* Create(QWidget* dialog, QString& reason);

    // Starts a pick unless one is running. Exactly one of picked or ended
    // follows, unless the object is destroyed first.
    virtual void start() = 0;
    // Ends a running pick without a color (ended(Cancelled) follows).
    virtual void cancel() = 0;
    // From start() until picked or ended: the key or click that ends a pick
    // is part of it until it is released.
    bool running() const { return running_; }

signals:
    void picked(QRgb rgb);
    // note: what the user is told, in German; empty when there is nothing
    // to say (a cancelled pick).
    void ended(vcl::TScreenPick::Ending why, const QString& note);

protected:
    explicit TScreenPick(QObject* parent) : QObject(parent) {}

    // The only places where running() changes. begin is false while a pick runs.
    bool begin();
    void finish(QRgb rgb);
    void finish(Ending why, const QString& note = {});

private:
    bool running_ = false;
};

} // namespace vcl
