// Picking a color from the screen through the desktop portal
// (org.freedesktop.portal.Screenshot.PickColor on the session bus): the way
// on Wayland, where a program may not read other windows' pixels. The
// desktop shows its own picker; the answer comes back as a signal.
//
// The bus is first used by start(): nothing talks to the portal before. A
// request still open when the pick is cancelled or the object goes (the
// dialog closed, the program ending) is closed, and with it the desktop's picker.
#pragma once

#include "ScreenPick.h"

#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <chrono>

namespace vcl {

class TPortalColorPick : public TScreenPick {
    Q_OBJECT
public:
    // How long the desktop's picker may take before the pick is given up.
    static constexpr std::chrono::milliseconds PickTimeout = std::chrono::minutes(3);

    explicit TPortalColorPick(QWidget* dialog, std::chrono::milliseconds timeout = PickTimeout);
    ~TPortalColorPick() override;

    void start() override;
    void cancel() override;

private slots:
    void response(uint code, const QVariantMap& results);

private:
    void listen(const QString& path);
    void unlisten();
    // Asks the portal to close the open request and stops waiting for it.
    void close(bool waitForPortal);
    // Forgets the request: no answer to it is heard, and no time runs for it.
    void endRequest();

    QWidget* dialog_;
    // The open request: the token it was asked with, and the path its answer
    // comes on. Both empty while none is open.
    QString token_;
    QString requestPath_;
    QTimer timeout_;
};

} // namespace vcl
