#include "PortalColorPick.h"

#include "Native.h"
#include "webcolor.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace vcl {

using qt::ToQColor;

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// A D-Bus call that does not even reach the portal is given up sooner than
// the user's picking.
constexpr int CallTimeoutMs = 10'000;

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

QString NoPortalText()
{
    return QStringLiteral("Nicht verfügbar: Das Desktop-Portal dieser Sitzung bietet keine Farbauswahl vom Bildschirm.");
}

} // namespace

TPortalColorPick::TPortalColorPick(QObject* parent) : QObject(parent) {}

void TPortalColorPick::start(const QString& parentWindow)
{
    if (running())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit unavailable(QStringLiteral("Nicht verfügbar: Die Sitzung hat keinen D-Bus-Sitzungsbus, über den das "
                                        "Desktop-Portal eine Farbe vom Bildschirm liefern könnte."));
        return;
    }
    // The portal answers on a request object whose path it derives from our
    // name on the bus and this token; listening before asking cannot miss it.
    const QString token = QStringLiteral("doverar%1_%2").arg(quintptr(this), 0, 16).arg(++requests_);
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    listen(QStringLiteral("%1/request/%2/%3").arg(PortalPath, sender, token));

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (!running())
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            stop();
            if (MeansUnavailable(reply.error().type()))
                emit unavailable(NoPortalText());
            else
                emit failed();
            return;
        }
        // An older portal may have chosen another path.
        if (const QString path = reply.value().path(); path != requestPath_) {
            stop();
            listen(path);
        }
    });

    if (!timeout_) {
        timeout_ = new QTimer(this);
        timeout_->setSingleShot(true);
        connect(timeout_, &QTimer::timeout, this, [this] {
            // Closes the desktop's picker, if it is still open.
            QDBusConnection::sessionBus().call(
                QDBusMessage::createMethodCall(PortalService, requestPath_, RequestInterface, QStringLiteral("Close")),
                QDBus::NoBlock);
            stop();
            emit failed();
        });
    }
    timeout_->start(timeoutMs_);
}

void TPortalColorPick::listen(const QString& path)
{
    requestPath_ = path;
    QDBusConnection::sessionBus().connect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                                          SLOT(response(uint, QVariantMap)));
}

void TPortalColorPick::stop()
{
    QDBusConnection::sessionBus().disconnect(PortalService, requestPath_, RequestInterface, QStringLiteral("Response"),
                                             this, SLOT(response(uint, QVariantMap)));
    requestPath_.clear();
    if (timeout_)
        timeout_->stop();
}

void TPortalColorPick::response(uint code, const QVariantMap& results)
{
    if (!running())
        return;
    stop();
    // 0 is success; 1 the user cancelled; anything else another failure.
    const QVariant color = results.value(QStringLiteral("color"));
    if (code != 0 || !color.canConvert<QDBusArgument>())
        return emit failed();
    const QDBusArgument argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return emit failed();
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    const auto rgb = colorvalue::UnitRgbToColor(red, green, blue);
    if (!rgb)
        return emit failed();
    emit picked(ToQColor(*rgb).rgb());
}

} // namespace vcl
