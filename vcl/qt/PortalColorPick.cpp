#include "PortalColorPick.h"

#include "webcolor.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QWidget>

#include <atomic>

namespace vcl {


namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// A D-Bus call that does not even reach the portal is given up sooner than
// the user's picking.
constexpr int CallTimeoutMs = 10'000;
// How long a program that is ending waits for the portal to close its picker.
constexpr int CloseTimeoutMs = 1'000;

// Errors that say the portal is not there or cannot pick, as opposed to one
// pick that went wrong.
bool MeansUnavailable(QDBusError::ErrorType type)
{
    switch (type) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::NotSupported:
    case QDBusError::Disconnected:
        return true;
    default:
        return false;
    }
}

// The portal derives a request's path from our name on the bus and this
// token. Counted for the whole process, so that a later dialog never asks
// with a token that a slow portal may still hold; and other programs on the
// bus learn nothing from it.
QString NextToken()
{
    static std::atomic<quint64> requests = 0;
    return QStringLiteral("doverar%1").arg(++requests);
}

} // namespace

TPortalColorPick::TPortalColorPick(QWidget* dialog, std::chrono::milliseconds timeout)
    : TScreenPick(dialog), dialog_(dialog)
{
    timeout_.setSingleShot(true);
    timeout_.setInterval(timeout);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        close(false);
        finish({TPickOutcome::TEnding::TimedOut, 0, PickerSilentNote()});
    });
}

TPortalColorPick::~TPortalColorPick()
{
    if (!token_.isEmpty())
        close(true);
}

void TPortalColorPick::start()
{
    if (!begin())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return finish({TPickOutcome::TEnding::Unavailable, 0, PickUnavailableNote(TPickUnavailable::NoSessionBus)});
    // Listening before asking cannot miss the answer.
    token_ = NextToken();
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    listen(QStringLiteral("%1/request/%2/%3").arg(PortalPath, sender, token_));

    const QString parent = QGuiApplication::platformName() == u"xcb"
        ? QStringLiteral("x11:%1").arg(dialog_->window()->winId(), 0, 16)
        : QString();
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    call << parent << QVariantMap{{QStringLiteral("handle_token"), token_}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, token = token_](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // An answer to a request that has ended since.
        if (token != token_)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            endRequest();
            if (!MeansUnavailable(reply.error().type()))
                return finish({TPickOutcome::TEnding::Failed, 0, {}});
            return finish(
                {TPickOutcome::TEnding::Unavailable, 0, PickUnavailableNote(TPickUnavailable::PortalWithoutPick)});
        }
        // An older portal may have chosen another path; the time allowed runs on.
        if (const QString path = reply.value().path(); path != requestPath_) {
            unlisten();
            listen(path);
        }
    });
    timeout_.start();
}

void TPortalColorPick::cancel()
{
    if (token_.isEmpty())
        return;
    close(false);
    finish({TPickOutcome::TEnding::Cancelled, 0, {}});
}

void TPortalColorPick::listen(const QString& path)
{
    requestPath_ = path;
    QDBusConnection::sessionBus().connect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                                          SLOT(response(uint, QVariantMap)));
}

void TPortalColorPick::unlisten()
{
    QDBusConnection::sessionBus().disconnect(PortalService, requestPath_, RequestInterface, QStringLiteral("Response"),
                                             this, SLOT(response(uint, QVariantMap)));
    requestPath_.clear();
}

void TPortalColorPick::close(bool waitForPortal)
{
    const QDBusMessage close =
        QDBusMessage::createMethodCall(PortalService, requestPath_, RequestInterface, QStringLiteral("Close"));
    // A program that is ending waits a moment, or the message might never leave.
    if (waitForPortal)
        QDBusConnection::sessionBus().call(close, QDBus::Block, CloseTimeoutMs);
    else
        QDBusConnection::sessionBus().call(close, QDBus::NoBlock);
    endRequest();
}

void TPortalColorPick::endRequest()
{
    unlisten();
    token_.clear();
    timeout_.stop();
}

void TPortalColorPick::response(uint code, const QVariantMap& results)
{
    if (token_.isEmpty())
        return;
    endRequest();
    // 0 is success; 1 the user cancelled; anything else another failure.
    const QVariant color = results.value(QStringLiteral("color"));
    if (code == 1)
        return finish({TPickOutcome::TEnding::Cancelled, 0, {}});
    if (code != 0 || !color.canConvert<QDBusArgument>())
        return finish({TPickOutcome::TEnding::Failed, 0, {}});
    const QDBusArgument argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return finish({TPickOutcome::TEnding::Failed, 0, {}});
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    const auto rgb = colorvalue::UnitRgbToColor(red, green, blue);
    if (!rgb)
        return finish({TPickOutcome::TEnding::Failed, 0, {}});
    finish({TPickOutcome::TEnding::Taken, *rgb, {}});
}

} // namespace vcl
