// Picking a color from the screen through the desktop portal
// (org.freedesktop.portal.Screenshot.PickColor on the session bus): the way
// on Wayland, where a program may not read other windows' pixels. The
// desktop shows its own picker; the answer comes back as a signal.
//
// The bus is first used by start(): nothing talks to the portal before.
#pragma once

#include <QObject>
#include <QRgb>
#include <QString>
#include <QVariantMap>

class QTimer;

namespace vcl {

class TPortalColorPick : public QObject {
    Q_OBJECT
public:
    explicit TPortalColorPick(QObject* parent);

    // Asks the portal; parentWindow is the portal's window identifier
    // ("x11:HEX", or empty). Exactly one of the signals follows, unless the
    // object is destroyed first.
    void start(const QString& parentWindow);
    bool running() const { return !requestPath_.isEmpty(); }

    // How long the desktop's picker may take before the pick is given up.
    void setTimeout(int ms) { timeoutMs_ = ms; }

signals:
    void picked(QRgb rgb);
    // Cancelled by the user, refused, failed or given up: nothing to take.
    void failed();
    // The portal is missing or does not offer picking; why, in German.
    void unavailable(const QString& reason);

private slots:
    void response(uint code, const QVariantMap& results);

private:
    void listen(const QString& path);
    void stop();

    QString requestPath_;
    QTimer* timeout_ = nullptr;
    int timeoutMs_ = 180'000;
    int requests_ = 0;
};

} // namespace vcl
