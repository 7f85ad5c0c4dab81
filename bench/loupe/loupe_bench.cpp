// How closely the screen loupe follows the pointer: from a pointer move (the
// pointer warped on the X server) to the loupe repainted with the pixels
// around the new position. For scale, the same move when the whole screen
// would be read each time, as a loupe that grabs the screen per move would.
//
//   loupe_bench [MOVES]     MOVES pointer moves of each kind (default 300)
// Prints the median and quartiles in milliseconds; exits 1 when the loupe's
// median is above 8 ms.
#include "figures.h"
#include "X11ColorPick.h"
#include "X11Loupe.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vcl;

namespace {

// Times MOVES pointer moves across the screen, each until done() says the
// move has been shown.
std::vector<double> TimeMoves(int moves, const std::function<bool()>& done)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < moves; ++i) {
        // Steps of a few pixels, as a hand moves, wandering over the whole screen.
        const QPoint to(screen.left() + 40 + (i * 7) % (screen.width() - 80),
                        screen.top() + 40 + (i * 37 / 5) % (screen.height() - 80));
        clock.start();
        QCursor::setPos(to);
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return ms;
}

// Counts the pointer moves delivered to the loupe.
class TMoveCounter : public QObject {
public:
    explicit TMoveCounter(int& moves) : moves_(moves) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            ++moves_;
        return false;
    }

private:
    int& moves_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const QSize size = QGuiApplication::primaryScreen()->size();
    std::printf("Screen %dx%d, %d moves of each kind\n", size.width(), size.height(), moves);

    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    TX11ColorPick pick(&owner);
    QString refused;
    QObject::connect(&pick, &TScreenPick::ended,
                     [&](const TPickOutcome& outcome) { refused = QString::fromStdU16String(outcome.Note); });
    pick.start();
    auto* loupe = owner.findChild<TX11Loupe*>();
    if (!loupe) {
        std::fprintf(stderr, "loupe_bench: the loupe did not get the pointer and keyboard: %s\n", qPrintable(refused));
        return 2;
    }
    // The loupe reads and repaints while it handles a move: once a move has
    // been delivered, its repaint is done.
    int repaints = 0;
    TMoveCounter counter(repaints);
    loupe->installEventFilter(&counter);
    int seen = repaints;
    const auto nextRepaint = [&] {
        if (repaints == seen)
            return false;
        seen = repaints;
        return true;
    };
    // Warm up: the first moves pay for what Qt sets up once.
    TimeMoves(10, nextRepaint);
    const Figures loupeFigures = Summarise(TimeMoves(moves, nextRepaint));

    // The same moves, each followed by reading the whole screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    const Figures wholeFigures = Summarise(TimeMoves(std::max(10, moves / 10), [&] {
        if (!nextRepaint())
            return false;
        screen->grabWindow(0);
        return true;
    }));

    std::printf("%-34s %8s %8s %8s\n", "", "median", "q1", "q3");
    std::printf("%-34s %8.2f %8.2f %8.2f ms\n", "move -> loupe repainted", loupeFigures.median, loupeFigures.low,
                loupeFigures.high);
    std::printf("%-34s %8.2f %8.2f %8.2f ms\n", "same, whole screen read per move", wholeFigures.median,
                wholeFigures.low, wholeFigures.high);
    const bool met = loupeFigures.median <= 8.0;
    std::printf("Goal: median <= 8 ms: %s\n", met ? "met" : "NOT MET");
    return met ? 0 : 1;
}
