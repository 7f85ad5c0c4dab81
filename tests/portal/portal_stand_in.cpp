// Stands in for the desktop portal on a private session bus: answers
// org.freedesktop.portal.Screenshot.PickColor the way a test asks for.
//
// Usage: portal_stand_in [--other-path] [--delay MS] MODE
//   MODE color R G B   answers success with the color (ddd)
//        cancel        answers "cancelled by the user" (1)
//        refuse        answers "other error" (2)
//        error         fails the call with a D-Bus error
//        nomethod      has no PickColor (UnknownMethod), as a portal without picking
//        silent        accepts the call and never answers
//   --other-path       answers on a request path of its own choosing instead
//                      of the one the handle_token names, as older portals did
//   --delay MS         answers MS milliseconds after the call, as a user who
//                      takes a while (20 ms otherwise)
// Prints "ready" once it owns the portal's name, "PickColor PARENT TOKEN"
// for each call and "Close PATH" for each request closed, on stdout.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QTimer>

#include <cstdio>

namespace {

struct UnitRgb {
    double red = 0, green = 0, blue = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const UnitRgb& c)
{
    argument.beginStructure();
    argument << c.red << c.green << c.blue;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, UnitRgb& c)
{
    argument.beginStructure();
    argument >> c.red >> c.green >> c.blue;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(UnitRgb)

// One request object, as the portal exports it while its picker is open.
class Request : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    Request(QString path, QObject* portal) : QObject(portal), path_(std::move(path)) {}

public slots:
    void Close()
    {
        std::printf("Close %s\n", qPrintable(path_));
        std::fflush(stdout);
        QDBusConnection::sessionBus().unregisterObject(path_);
        deleteLater();
    }

private:
    QString path_;
};

class Screenshot : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    Screenshot(QString mode, UnitRgb color, bool otherPath, int delayMs)
        : mode_(std::move(mode)), color_(color), otherPath_(otherPath), delayMs_(delayMs)
    {
    }
    uint version() const { return 2; }

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message)
    {
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        std::printf("PickColor %s %s\n", qPrintable(parentWindow), qPrintable(token));
        std::fflush(stdout);
        if (mode_ == u"error" || mode_ == u"nomethod") {
            message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(
                mode_ == u"error"
                    ? message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                               QStringLiteral("stand-in refuses"))
                    : message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no PickColor here")));
            return {};
        }
        const QString sender = message.service().mid(1).replace(u'.', u'_');
        const QDBusObjectPath handle(
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender, otherPath_ ? QStringLiteral("stand_in_%1").arg(++requests_) : token));
        QDBusConnection::sessionBus().registerObject(handle.path(), new Request(handle.path(), this),
                                                     QDBusConnection::ExportAllSlots);
        if (mode_ != u"silent") {
            // After the reply, as a portal answers once the user has picked.
            QTimer::singleShot(delayMs_, this, [this, handle] {
                QDBusMessage response = QDBusMessage::createSignal(
                    handle.path(), QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
                uint code = 0;
                QVariantMap results;
                if (mode_ == u"color")
                    results.insert(QStringLiteral("color"), QVariant::fromValue(color_));
                else
                    code = mode_ == u"cancel" ? 1 : 2;
                response << code << results;
                QDBusConnection::sessionBus().send(response);
                // Answered: the request is gone.
                if (auto* request = QDBusConnection::sessionBus().objectRegisteredAt(handle.path()))
                    request->deleteLater();
                QDBusConnection::sessionBus().unregisterObject(handle.path());
            });
        }
        return handle;
    }

private:
    QString mode_;
    UnitRgb color_;
    bool otherPath_;
    int delayMs_;
    int requests_ = 0;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<UnitRgb>();
    QStringList args = app.arguments().mid(1);
    const bool otherPath = !args.isEmpty() && args[0] == u"--other-path";
    if (otherPath)
        args.removeFirst();
    int delayMs = 20;
    if (args.size() >= 2 && args[0] == u"--delay") {
        delayMs = args[1].toInt();
        args.remove(0, 2);
    }
    const QStringList modes = {"color", "cancel", "refuse", "error", "nomethod", "silent"};
    if (args.isEmpty() || !modes.contains(args[0]) || (args[0] == u"color") != (args.size() == 4)) {
        std::fprintf(stderr, "usage: portal_stand_in [--other-path] [--delay MS] color R G B | cancel | refuse | error | nomethod | silent\n");
        return 2;
    }
    UnitRgb color;
    if (args[0] == u"color")
        color = {args[1].toDouble(), args[2].toDouble(), args[3].toDouble()};

    QDBusConnection bus = QDBusConnection::sessionBus();
    Screenshot screenshot(args[0], color, otherPath, delayMs);
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &screenshot,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "portal_stand_in: cannot take the portal's name: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "portal_stand_in.moc"
