#include "ScreenPick.h"

#include "NativeApplication.h"
#include "PortalColorPick.h"
#include "X11ColorPick.h"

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
    reason = QString::fromStdU16String(PickUnavailableNote(TPickUnavailable::NoX11NorSessionBus));
    return nullptr;
}

void TScreenPick::finish(const TPickOutcome& outcome)
{
    run_.End();
    emit ended(outcome);
}

} // namespace vcl
