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

TScreenPick* TScreenPick::Create(QWidget* dialog, QString& reason)
{
    const bool x11 = QGuiApplication::platformName() == u"xcb";
    if (x11 && !InWaylandSession())
        return new TX11ColorPick(dialog);
    if (HasSessionBus())
        return new TPortalColorPick(dialog);
    if (x11)
        return new TX11ColorPick(dialog);
    reason = QStringLiteral("Nicht verfügbar: Farben vom Bildschirm liest Doverar unter X11 selbst und sonst "
                            "über das Desktop-Portal, doch diese Sitzung hat weder X11 noch einen "
                            "D-Bus-Sitzungsbus.");
    return nullptr;
}

bool TScreenPick::begin()
{
    if (running_)
        return false;
    running_ = true;
    return true;
}

void TScreenPick::finish(QRgb rgb)
{
    running_ = false;
    emit picked(rgb);
}

void TScreenPick::finish(Ending why, const QString& note)
{
    running_ = false;
    emit ended(why, note);
}

} // namespace vcl
