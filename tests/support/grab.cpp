// Shows the end-to-end tests what an X window looks like on the screen.
//
// Usage: grab WINDOW at X,Y [X,Y ...]   prints #rrggbb for each point, one a line
//        grab WINDOW png FILE [X,Y,W,H] saves the window, or that part of it, as a PNG
// WINDOW is a window id (decimal or 0x hex), or "root" for the whole screen.
// Points are in the window's own pixels.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

namespace {

int Fail(const char* message, const QString& detail = {})
{
    std::fprintf(stderr, "grab: %s%s\n", message, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Pixels live on the X server; no other platform could read them.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3 || (args[1] != "at" && args[1] != "png") || (args[1] == "png" && args.size() > 4))
        return Fail("usage: grab WINDOW at X,Y [X,Y ...] | grab WINDOW png FILE [X,Y,W,H]");

    WId window = 0;
    if (args[0] != "root") {
        bool ok = false;
        window = args[0].toULongLong(&ok, 0);
        if (!ok || window == 0)
            return Fail("not a window id: ", args[0]);
    }
    const QImage image = app.primaryScreen()->grabWindow(window).toImage();
    if (image.isNull())
        return Fail("cannot read window ", args[0]);

    if (args[1] == "png") {
        QRect part = image.rect();
        if (args.size() == 4) {
            const QStringList r = args[3].split(',');
            if (r.size() != 4)
                return Fail("not a part X,Y,W,H: ", args[3]);
            part = QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()).intersected(image.rect());
        }
        return image.copy(part).save(args[2], "PNG") ? 0 : Fail("cannot write ", args[2]);
    }

    for (const QString& point : args.mid(2)) {
        const QStringList xy = point.split(',');
        bool okX = false;
        bool okY = false;
        const int x = xy.value(0).toInt(&okX);
        const int y = xy.value(1).toInt(&okY);
        if (xy.size() != 2 || !okX || !okY)
            return Fail("not a point X,Y: ", point);
        if (!image.rect().contains(x, y))
            return Fail("point outside the window: ", point);
        std::printf("%s\n", qPrintable(image.pixelColor(x, y).name()));
    }
    return 0;
}
