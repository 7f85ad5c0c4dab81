// How quickly the window answers the two commands, each beside a baseline
// measured in the same run:
//   Apply      click on "Übernehmen" to the swatch repainted in the new color;
//   Repaint    baseline: the swatch asked to repaint directly, to repainted;
//   Choose     click on "Farbe wählen" to the chooser painted, then Escape;
//   BareDialog baseline: a dialog with a label and two buttons, of the
//              chooser's size, opened modally over the window, to painted.
// Each repetition times one operation; the figures are medians. After the
// table come the medians in milliseconds and the ratios to the baselines, and
// the time of the chooser's first opening, taken before all the others.
#include "QtColorChooser.h"
#include "QtNative.h"
#include "Unit2.h"

#include <benchmark/benchmark.h>

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ApplyRepetitions = 300;
constexpr int DialogRepetitions = 60;

// Notes the first paint of a widget, or of any widget in a window that is
// modal at the time; then, once that paint is over, calls afterPaint.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* widget, std::function<void()> afterPaint = {})
        : widget_(widget), afterPaint_(std::move(afterPaint))
    {
        qApp->installEventFilter(this);
    }
    ~PaintProbe() override { qApp->removeEventFilter(this); }

    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || painted)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        QWidget* modal = QApplication::activeModalWidget();
        if (target && (widget_ ? target == widget_ : modal && target->window() == modal)) {
            painted = true;
            if (afterPaint_)
                QTimer::singleShot(0, this, afterPaint_);
        }
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> afterPaint_;
};

void WaitPainted(const PaintProbe& probe)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!probe.painted) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "window_bench: the swatch was not repainted\n");
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void Settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void Apply(benchmark::State& state)
{
    // Alternates across repetitions, so that every click changes the swatch's color.
    static bool red = false;
    for (auto _ : state) {
        red = !red;
        Form2->Edit1->SetText(red ? u"255" : u"65280");
        Settle();
        PaintProbe probe(vcl::Native(Form2->Panel1));
        const auto start = Clock::now();
        QTest::mouseClick(vcl::Native(Form2->Button2), Qt::LeftButton);
        WaitPainted(probe);
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

void Repaint(benchmark::State& state)
{
    for (auto _ : state) {
        Settle();
        PaintProbe probe(vcl::Native(Form2->Panel1));
        const auto start = Clock::now();
        vcl::Native(Form2->Panel1)->update();
        WaitPainted(probe);
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

// Times from start() to the end of the first paint of the modal window that
// the action opens, and closes that window with Escape.
template <class Action>
double UntilModalPainted(Action action, bool wantChooser)
{
    Clock::time_point start, shown;
    bool right = false;
    PaintProbe probe(nullptr, [&] {
        shown = Clock::now();
        QWidget* modal = QApplication::activeModalWidget();
        right = modal && (qobject_cast<vcl::TColorChooser*>(modal) != nullptr) == wantChooser
                && modal->windowHandle() && modal->windowHandle()->isExposed();
        if (modal)
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    start = Clock::now();
    action();
    if (!right) {
        std::fprintf(stderr, "window_bench: the expected dialog was not shown\n");
        std::exit(1);
    }
    return Seconds(shown - start);
}

void Choose(benchmark::State& state)
{
    for (auto _ : state) {
        Settle();
        state.SetIterationTime(
            UntilModalPainted([] { QTest::mouseClick(vcl::Native(Form2->Button1), Qt::LeftButton); }, true));
    }
}

void BareDialog(benchmark::State& state)
{
    QSize size;
    {
        vcl::TColorChooser chooser;
        chooser.adjustSize();
        size = chooser.size();
    }
    for (auto _ : state) {
        Settle();
        state.SetIterationTime(UntilModalPainted(
            [size] {
                QDialog dialog(vcl::Native(Form2));
                auto* layout = new QVBoxLayout(&dialog);
                layout->addWidget(new QLabel(QStringLiteral("Farbe"), &dialog));
                layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
                layout->addWidget(new QPushButton(QStringLiteral("Abbrechen"), &dialog));
                dialog.resize(size);
                dialog.exec();
            },
            false));
    }
}

// Shows the table as usual and keeps each benchmark's median.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_None) {}

    std::map<std::string, double> medians; // in ms

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
};

void Register(const char* name, void (*function)(benchmark::State&), int repetitions)
{
    benchmark::RegisterBenchmark(name, function)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

// The offscreen platform says for every chooser that it cannot pass on a
// fixed size; that is true and of no interest here.
QtMessageHandler StandardMessages = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        StandardMessages(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    StandardMessages = qInstallMessageHandler(QuietMessages);
    benchmark::Initialize(&argc, argv);
    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form2);
    Form2->Show();
    if (!QTest::qWaitForWindowExposed(vcl::Native(Form2))) {
        std::fprintf(stderr, "window_bench: the window was not shown\n");
        return 1;
    }
    QTest::qWait(200); // lets the first paints and the platform's start-up work finish

    // The first opening pays for what Qt sets up once (the dialog's style,
    // fonts, its kind of window); the repetitions below see the later ones.
    Settle();
    const double firstChoose =
        UntilModalPainted([] { QTest::mouseClick(vcl::Native(Form2->Button1), Qt::LeftButton); }, true) * 1e3;

    Register("Apply", Apply, ApplyRepetitions);
    Register("Repaint", Repaint, ApplyRepetitions);
    Register("Choose", Choose, DialogRepetitions);
    Register("BareDialog", BareDialog, DialogRepetitions);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto median = [&](const char* name) { return reporter.medians[name]; };
    const auto ran = [&](const char* name) { return reporter.medians.contains(name); };
    std::printf("\nplatform %s, medians:\n", qPrintable(QGuiApplication::platformName()));
    if (ran("Apply") && ran("Repaint"))
        std::printf("apply  %8.3f ms (goal < 1 ms: %s), swatch repaint alone %8.3f ms, ratio %.2f\n",
                    median("Apply"), median("Apply") < 1 ? "met" : "missed", median("Repaint"),
                    median("Apply") / median("Repaint"));
    if (ran("Choose") && ran("BareDialog"))
        std::printf("choose %8.3f ms (goal < 50 ms: %s), bare dialog %8.3f ms, ratio %.2f\n", median("Choose"),
                    median("Choose") < 50 ? "met" : "missed", median("BareDialog"),
                    median("Choose") / median("BareDialog"));
    std::printf("choose, first opening: %.3f ms (one sample)\n", firstChoose);
    return 0;
}
