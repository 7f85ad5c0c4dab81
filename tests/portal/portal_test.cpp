// Picking through the desktop portal, answered by a stand-in portal on a
// private session bus: the chooser takes the exact color it answers, and
// changes nothing when the pick is cancelled, refused, fails, goes
// unanswered or finds no portal. Runs on any platform but X11 (where the
// program picks by itself), under private-bus.sh.
#include "ColorChooser.h"
#include "Dialogs.h"
#include "Native.h"
#include "PortalColorPick.h"
#include "ScreenPick.h"
#include "drive.h"
#include "testmain.h"

#include <QDBusConnection>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace testsupport;
using namespace vcl;
using vcl::qt::ToQColor;

namespace {

// Runs steps on the chooser once Execute shows it; whatever they leave open
// is cancelled. Not testsupport's ModalAnswer, which waits for the window to
// become active: a compositor without a seat activates nothing, so this waits
// for the window on screen.
void WhenShown(std::function<void(TColorChooser&)> steps)
{
    QTimer::singleShot(0, qApp, [steps = std::move(steps)] {
        const QPointer<TColorChooser> chooser = qobject_cast<TColorChooser*>(QApplication::activeModalWidget());
        if (!chooser)
            QFAIL("the chooser is not the active modal widget");
        const auto cancelLeftOver = qScopeGuard([&] {
            if (chooser && chooser->isVisible())
                chooser->reject();
        });
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        steps(*chooser);
    });
}


constexpr TColor Preset = 0x563412; // #123456

} // namespace

class PortalTest : public QObject {
    Q_OBJECT

    QString standIn_;
    QProcess portal_;

    // Starts the stand-in with the given arguments, once it owns the portal's name.
    bool startPortal(const QStringList& args)
    {
        portal_.start(standIn_, args);
        return portal_.waitForStarted() && QTest::qWaitFor([&] { return portal_.readAllStandardOutput().contains("ready\n"); }, 10'000);
    }

    bool portalWasAsked()
    {
        return QTest::qWaitFor([&] { return portal_.readAllStandardOutput().contains("PickColor"); }, 10'000);
    }

private slots:
    void initTestCase()
    {
        standIn_ = QFINDTESTDATA("portal_stand_in");
        if (standIn_.isEmpty())
            standIn_ = QCoreApplication::applicationDirPath() + QStringLiteral("/portal_stand_in");
        QVERIFY2(QFileInfo(standIn_).isExecutable(), qPrintable(standIn_));
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under private-bus.sh");
        QVERIFY(QGuiApplication::platformName() != u"xcb");
    }

    void cleanup()
    {
        portal_.kill();
        portal_.waitForFinished();
    }

    // The stand-in's answer, and whether the chooser is then confirmed.
    void portalAnswer_data()
    {
        QTest::addColumn<QStringList>("reply");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<TColor>("color"); // after the pick; Preset when nothing is taken

        QTest::newRow("a color, confirmed") << QStringList{"color", "0.07058823529411765", "0.6705882352941176", "0.23529411764705882"}
                                            << true << TColor(0x3CAB12);
        QTest::newRow("a color between bytes") << QStringList{"color", "0.5", "0.25", "1"} << true << TColor(0xFF4080);
        QTest::newRow("a color, then cancelled") << QStringList{"color", "1", "0", "0"} << false << TColor(0x0000FF);
        QTest::newRow("cancelled") << QStringList{"cancel"} << true << Preset;
        QTest::newRow("refused") << QStringList{"refuse"} << true << Preset;
        QTest::newRow("an error") << QStringList{"error"} << true << Preset;
    }

    void portalAnswer()
    {
        QFETCH(QStringList, reply);
        QFETCH(bool, confirm);
        QFETCH(TColor, color);
        QVERIFY(startPortal(reply));
        const bool picks = color != Preset;

        TColorDialog dialog(nullptr);
        dialog.Color = Preset;
        WhenShown([&](TColorChooser& chooser) {
            auto* pick = Part<QPushButton>(chooser, "pickButton");
            QCOMPARE(chooser.screenPick()->way(), TScreenPick::Way::Portal);
            QVERIFY(pick->isEnabled());
            // Only the press asks the portal.
            QVERIFY(!portal_.readAllStandardOutput().contains("PickColor"));
            Click(chooser, "pickButton");
            QVERIFY(portalWasAsked());
            if (picks) {
                QTRY_VERIFY(chooser.isExpanded());
                QCOMPARE(chooser.currentColor(), ToQColor(color));
                QCOMPARE(Part<QLineEdit>(chooser, "hexBox")->text(), QString::fromLatin1("#%1").arg(ToQColor(color).rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
            } else {
                QTRY_VERIFY(pick->isEnabled());
                QVERIFY(!chooser.isExpanded());
                QCOMPARE(chooser.currentColor(), ToQColor(Preset));
            }
            // Still usable: a second pick can be asked for.
            QTRY_VERIFY(pick->isEnabled());
            QVERIFY(!chooser.screenPick()->running());
            Click(chooser, confirm ? "okButton" : "cancelButton");
        });
        QCOMPARE(dialog.Execute(), confirm);
        QCOMPARE(dialog.Color, confirm ? color : Preset);
    }

    // A picker that never answers is given up, and the chooser goes on.
    void unansweredPickIsGivenUp()
    {
        QVERIFY(startPortal({"silent"}));
        TColorDialog dialog(nullptr);
        dialog.Color = Preset;
        WhenShown([&](TColorChooser& chooser) {
            chooser.screenPick()->portal()->setTimeout(300);
            auto* pick = Part<QPushButton>(chooser, "pickButton");
            Click(chooser, "pickButton");
            QVERIFY(portalWasAsked());
            QVERIFY(!pick->isEnabled());
            QTRY_VERIFY(pick->isEnabled());
            QCOMPARE(chooser.currentColor(), ToQColor(Preset));
            Click(chooser, "okButton");
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, Preset);
    }

    // No portal on the bus: the button goes grey and says why.
    void noPortal()
    {
        TColorDialog dialog(nullptr);
        dialog.Color = Preset;
        WhenShown([&](TColorChooser& chooser) {
            auto* pick = Part<QPushButton>(chooser, "pickButton");
            Click(chooser, "pickButton");
            QTRY_VERIFY(pick->toolTip().contains(QStringLiteral("Desktop-Portal")));
            QVERIFY(!pick->isEnabled());
            QVERIFY(pick->toolTip().startsWith(QStringLiteral("Nicht verfügbar")));
            QCOMPARE(chooser.currentColor(), ToQColor(Preset));
            Click(chooser, "okButton");
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, Preset);
    }
};

VCL_TEST_MAIN(PortalTest)
#include "portal_test.moc"
