// Stands in for the desktop portal on a private session bus: answers
// org.freedesktop.portal.Screenshot.PickColor the way a test asks for.
//
// Usage: portal_stand_in color R G B   answers success with the color (ddd)
//        portal_stand_in cancel        answers "cancelled by the user" (1)
//        portal_stand_in refuse        answers "other error" (2)
//        portal_stand_in error         fails the call with a D-Bus error
//        portal_stand_in silent        accepts the call and never answers
// Prints "ready" once it owns the portal's name, and "PickColor PARENT"
// for each call, on stdout.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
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

class Screenshot : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    Screenshot(QString mode, UnitRgb color) : mode_(std::move(mode)), color_(color) {}
    uint version() const { return 2; }

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message)
    {
        std::printf("PickColor %s\n", qPrintable(parentWindow));
        std::fflush(stdout);
        if (mode_ == u"error") {
            message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"), QStringLiteral("stand-in refuses")));
            return {};
        }
        const QString sender = message.service().mid(1).replace(u'.', u'_');
        const QDBusObjectPath handle(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                         .arg(sender, options.value(QStringLiteral("handle_token")).toString()));
        if (mode_ != u"silent") {
            // After the reply, as a portal answers once the user has picked.
            QTimer::singleShot(20, this, [this, handle] {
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
            });
        }
        return handle;
    }

private:
    QString mode_;
    UnitRgb color_;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<UnitRgb>();
    const QStringList args = app.arguments().mid(1);
    const QStringList modes = {"color", "cancel", "refuse", "error", "silent"};
    if (args.isEmpty() || !modes.contains(args[0]) || (args[0] == u"color") != (args.size() == 4)) {
        std::fprintf(stderr, "usage: portal_stand_in color R G B | cancel | refuse | error | silent\n");
        return 2;
    }
    UnitRgb color;
    if (args[0] == u"color")
        color = {args[1].toDouble(), args[2].toDouble(), args[3].toDouble()};

    QDBusConnection bus = QDBusConnection::sessionBus();
    Screenshot screenshot(args[0], color);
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
