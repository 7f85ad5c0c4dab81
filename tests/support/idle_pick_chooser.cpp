// The chooser alone, picking from the screen on X11 with a pick that ends
// itself after the given milliseconds without input, so that a test need not
// wait the minute of the shipped program.
//
// Usage: idle_pick_chooser MS   (ends when the chooser is closed)
#include "QtColorChooser.h"
#include "X11ColorPick.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::chrono::milliseconds limit(argc == 2 ? std::atoi(argv[1]) : 0);
    if (limit <= limit.zero()) {
        std::fprintf(stderr, "usage: idle_pick_chooser MS\n");
        return 2;
    }
    vcl::TColorChooser chooser(nullptr, [limit](QWidget* dialog, QString&) {
        return new vcl::TX11ColorPick(dialog, limit);
    });
    chooser.show();
    return app.exec();
}
