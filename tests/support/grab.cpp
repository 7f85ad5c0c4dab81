// Shows the end-to-end tests what an X window looks like on the screen, and
// plays another program that holds the pointer or the keyboard.
//
// Usage: grab WINDOW at X,Y [X,Y ...]   prints #rrggbb for each point, one a line
//        grab WINDOW png FILE [X,Y,W,H] saves the window, or that part of it, as a PNG
//        grab hold pointer|keyboard     grabs it, prints "held", keeps it until ended
//        grab try pointer|keyboard      grabs it and lets go at once; exit code 0
//                                       when the X server gave it
// WINDOW is a window id (decimal or 0x hex), or "root" for the whole screen.
// Points are in the window's own pixels.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

int Fail(const char* message, const QString& detail = {})
{
    std::fprintf(stderr, "grab: %s%s\n", message, qPrintable(detail));
    return 1;
}

// hold or try: on the root window of the display's screen, as a screen
// locker or a screenshot tool would.
int HoldOrTry(bool hold, const char* device)
{
    const bool pointer = std::strcmp(device, "pointer") == 0;
    if (!pointer && std::strcmp(device, "keyboard") != 0)
        return Fail("usage: grab hold|try pointer|keyboard");
    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    if (xcb_connection_has_error(c))
        return Fail("cannot connect to the X server");
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < number; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    std::uint8_t status = XCB_GRAB_STATUS_FROZEN;
    if (pointer) {
        auto* reply = xcb_grab_pointer_reply(
            c, xcb_grab_pointer(c, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        if (reply)
            status = reply->status;
        std::free(reply);
    } else {
        auto* reply = xcb_grab_keyboard_reply(
            c, xcb_grab_keyboard(c, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
        if (reply)
            status = reply->status;
        std::free(reply);
    }
    if (status != XCB_GRAB_STATUS_SUCCESS || !hold) {
        xcb_disconnect(c);
        if (status == XCB_GRAB_STATUS_SUCCESS)
            return 0;
        std::fprintf(stderr, "grab: the X server refused the %s (status %d)\n", device, status);
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    // Until ended; the grab goes with the connection.
    for (;;)
        pause();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && (std::strcmp(argv[1], "hold") == 0 || std::strcmp(argv[1], "try") == 0))
        return HoldOrTry(std::strcmp(argv[1], "hold") == 0, argv[2]);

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
    // The root window whole, every monitor of its X screen: grabWindow would
    // take the primary monitor's part alone, and counts from that monitor's
    // corner, which need not be the root's.
    QScreen* primary = app.primaryScreen();
    const QRect all = primary->virtualGeometry();
    const QPoint from = all.topLeft() - primary->geometry().topLeft();
    const QImage image = (window ? primary->grabWindow(window)
                                 : primary->grabWindow(0, from.x(), from.y(), all.width(), all.height()))
                             .toImage();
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
