// Picking a color from anywhere on the screen: one role, two ways. On an X11
// desktop our own loupe (TX11ColorPick, X11ColorPick.h), elsewhere the desktop
// portal (TPortalColorPick, PortalColorPick.h). Create decides which; the
// dialog that asks only sees this interface.
#pragma once

#include "private/PickRules.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace vcl {

class TScreenPick : public QObject {
    Q_OBJECT
public:
    // A way to pick for dialog, the window that asks, owned by it; null
    // where there is none, and reason then says why, in German.
    using Factory = std::function<TScreenPick*(QWidget* dialog, QString& reason)>;

    // The way this session allows, decided from the platform and the
    // environment; talks to nobody.
    static TScreenPick* Create(QWidget* dialog, QString& reason);

    // Starts a pick unless one is running. Ended follows, once, unless the
    // object is destroyed first.
    virtual void start() = 0;
    // Ends a running pick without a color (ended, Cancelled, follows).
    virtual void cancel() = 0;
    bool running() const { return run_.Running(); }

signals:
    void ended(const vcl::TPickOutcome& outcome);

protected:
    explicit TScreenPick(QObject* parent) : QObject(parent) {}

    // The only places where running() changes. begin is false while a pick runs.
    bool begin() { return run_.Begin(); }
    void finish(const TPickOutcome& outcome);

private:
    TPickRun run_;
};

} // namespace vcl
