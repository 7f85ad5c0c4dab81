#include "ScreenPick.h"

#include "NativeApplication.h"
#include "PortalColorPick.h"
#include "ScreenLoupe.h"

#include <QGuiApplication>
#include <QWidget>

namespace vcl {

namespace {

// An X client inside a Wayland session sees only the other X clients'
// pixels; the portal sees them all.
bool InWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

} // namespace

TScreenPick::TScreenPick(QWidget* dialog) : QObject(dialog), dialog_(dialog)
{
    const bool x11 = QGuiApplication::platformName() == u"xcb";
    if (x11 && !InWaylandSession())
        way_ = Way::X11;
    else if (HasSessionBus())
        way_ = Way::Portal;
    else if (x11)
        way_ = Way::X11;
    else
        reason_ = QStringLiteral("Nicht verfügbar: Farben vom Bildschirm liest Doverar unter X11 selbst und sonst "
                                 "über das Desktop-Portal, doch diese Sitzung hat weder X11 noch einen "
                                 "D-Bus-Sitzungsbus.");
    if (way_ != Way::Portal)
        return;
    portal_ = new TPortalColorPick(this);
    connect(portal_, &TPortalColorPick::picked, this, [this](QRgb rgb) {
        running_ = false;
        emit picked(rgb);
    });
    connect(portal_, &TPortalColorPick::failed, this, [this] {
        running_ = false;
        emit finished();
    });
    connect(portal_, &TPortalColorPick::unavailable, this, [this](const QString& why) {
        running_ = false;
        way_ = Way::None;
        reason_ = why;
        emit unavailable();
    });
}

void TScreenPick::start()
{
    if (running_ || way_ == Way::None)
        return;
    running_ = true;
    if (way_ == Way::X11) {
        loupe_ = new TScreenLoupe(dialog_);
        connect(loupe_, &TScreenLoupe::picked, this, [this](QRgb rgb) {
            end();
            emit picked(rgb);
        });
        connect(loupe_, &TScreenLoupe::cancelled, this, [this] {
            end();
            emit finished();
        });
        if (!loupe_->start()) {
            // Another program holds the pointer or the keyboard: try again later.
            end();
            emit finished();
        }
        return;
    }
    const QString parent = QGuiApplication::platformName() == u"xcb"
        ? QStringLiteral("x11:%1").arg(dialog_->window()->winId(), 0, 16)
        : QString();
    portal_->start(parent);
}

void TScreenPick::end()
{
    running_ = false;
    if (loupe_)
        loupe_->deleteLater();
}

} // namespace vcl
