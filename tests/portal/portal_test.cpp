// Picking through the desktop portal, answered by a stand-in portal on a
// private session bus: the chooser takes the exact color it answers, and
// changes nothing when the pick is cancelled, refused, fails, goes
// unanswered or finds no portal; a request still open when the chooser goes
// is closed. Runs under private-bus.sh on any platform but plain X11 (where
// the program picks by itself): on X11 only as an X client of a Wayland
// session, which only WAYLAND_DISPLAY tells.
#include "QtColorChooser.h"
#include "Dialogs.h"
#include "QtNative.h"
#include "PortalColorPick.h"
#include "drive.h"
#include "testmain.h"

#include <QDBusConnection>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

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

    // What the stand-in has printed since it was last read.
    QByteArray said_;

    // Waits for a line of the stand-in that starts with what; returns its
    // words after that, or nothing after 10 s.
    std::optional<QList<QByteArray>> standInSaid(const QByteArray& what)
    {
        std::optional<QList<QByteArray>> words;
        (void)QTest::qWaitFor([&] {
            said_ += portal_.readAllStandardOutput();
            // Whole lines only; the rest is still on its way.
            for (qsizetype start = 0, end; (end = said_.indexOf('\n', start)) >= 0; start = end + 1) {
                const QByteArray line = said_.mid(start, end - start);
                if (line.startsWith(what + ' ')) {
                    words = line.mid(what.size() + 1).split(' ');
                    said_.remove(0, end + 1);
                    return true;
                }
            }
            return false;
        }, 10'000);
        return words;
    }

    bool portalWasAsked() { return standInSaid("PickColor").has_value(); }

    // Presses "Vom Bildschirm" until the portal is asked: a press while a pick
    // runs asks nothing.
    bool pressedUntilAsked(TColorChooser& chooser)
    {
        return QTest::qWaitFor([&] {
            Click(chooser, "pickButton");
            return QTest::qWaitFor([&] { return (said_ += portal_.readAllStandardOutput()).contains("PickColor "); }, 100);
        }, 10'000);
    }

private slots:
    void initTestCase()
    {
        standIn_ = QFINDTESTDATA("portal_stand_in");
        if (standIn_.isEmpty())
            standIn_ = QCoreApplication::applicationDirPath() + QStringLiteral("/portal_stand_in");
        QVERIFY2(QFileInfo(standIn_).isExecutable(), qPrintable(standIn_));
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under private-bus.sh");
        if (QGuiApplication::platformName() == u"xcb")
            QVERIFY2(qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && !qEnvironmentVariableIsSet("XDG_SESSION_TYPE"),
                     "on X11 only with WAYLAND_DISPLAY alone telling of the Wayland session");
    }

    void cleanup()
    {
        portal_.kill();
        portal_.waitForFinished();
        said_.clear();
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
        // The user may take a while: the time allowed is far longer.
        QTest::newRow("a color after a second and a half")
            << QStringList{"--delay", "1500", "color", "0", "0", "1"} << true << TColor(0xFF0000);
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
            QVERIFY(pick->isEnabled());
            // Only the press asks the portal.
            QVERIFY(!portal_.readAllStandardOutput().contains("PickColor"));
            Click(chooser, "pickButton");
            QVERIFY(portalWasAsked());
            if (picks) {
                QTRY_VERIFY(chooser.isExpanded());
                QCOMPARE(chooser.currentColor(), ToQColor(color));
                QCOMPARE(Part<QLineEdit>(chooser, "hexBox")->text(), QString::fromLatin1("#%1").arg(ToQColor(color).rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
            }
            // Still usable: once the pick has ended, a press asks again.
            QVERIFY(pressedUntilAsked(chooser));
            QCOMPARE(chooser.isExpanded(), picks);
            QCOMPARE(chooser.currentColor(), ToQColor(color));
            Click(chooser, confirm ? "okButton" : "cancelButton");
        });
        QCOMPARE(dialog.Execute(), confirm);
        QCOMPARE(dialog.Color, confirm ? color : Preset);
    }

    void unansweredPickIsGivenUp_data()
    {
        QTest::addColumn<QStringList>("standIn");
        QTest::newRow("on the path its token names") << QStringList{"silent"};
        QTest::newRow("on a path of the portal's choosing") << QStringList{"--other-path", "silent"};
    }

    // A picker that never answers is given up, whichever path the portal
    // chose for its answer, and the chooser goes on.
    void unansweredPickIsGivenUp()
    {
        QFETCH(QStringList, standIn);
        QVERIFY(startPortal(standIn));
        TColorChooser chooser(nullptr, [](QWidget* dialog, QString&) {
            return new TPortalColorPick(dialog, std::chrono::milliseconds(300));
        });
        chooser.setCurrentColor(ToQColor(Preset));
        WhenShown([&](TColorChooser& chooser) {
            Click(chooser, "pickButton");
            QVERIFY(portalWasAsked());
            // Given up, the request is closed, the button works again and the user is told.
            QVERIFY2(standInSaid("Close").has_value(), "the stand-in should see Request.Close");
            const auto* note = chooser.findChild<QLabel*>(QStringLiteral("pickNote"));
            QVERIFY(note && note->isVisible() && note->text().contains(QStringLiteral("Desktop-Portal")));
            QVERIFY(pressedUntilAsked(chooser));
            QCOMPARE(chooser.currentColor(), ToQColor(Preset));
            Click(chooser, "okButton");
        });
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QCOMPARE(chooser.currentColor(), ToQColor(Preset));
    }

    void openRequestClosed_data()
    {
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("the chooser cancelled") << false;
        QTest::newRow("the program ending") << true;
    }

    // The desktop's picker does not outlive the chooser that asked for it.
    // Each request's token is a plain number of its own: nothing of the
    // program's memory, and never the same twice.
    void openRequestClosed()
    {
        QFETCH(bool, programEnds);
        QVERIFY(startPortal({"silent"}));
        QStringList tokens;
        for (int opening = 0; opening < 2; ++opening) {
            const auto ask = [&](TColorChooser& chooser) {
                Click(chooser, "pickButton");
                const auto asked = standInSaid("PickColor");
                QVERIFY(asked.has_value());
                tokens << QString::fromLatin1(asked->value(1));
            };
            if (programEnds) {
                // As the program's end destroys it: no closing first.
                auto chooser = std::make_unique<TColorChooser>();
                chooser->show();
                QVERIFY(QTest::qWaitForWindowExposed(chooser.get()));
                ask(*chooser);
                chooser.reset();
            } else {
                TColorDialog dialog(nullptr);
                WhenShown([&](TColorChooser& chooser) {
                    ask(chooser);
                    Click(chooser, "cancelButton");
                });
                QVERIFY(!dialog.Execute());
            }
            QCOMPARE(tokens.size(), opening + 1);
            const auto closed = standInSaid("Close");
            QVERIFY2(closed.has_value(), "the stand-in should see Request.Close");
            QVERIFY(closed->value(0).endsWith("/" + tokens.last().toLatin1()));
        }
        QCOMPARE(tokens.size(), 2);
        for (const QString& token : tokens)
            QVERIFY2(QRegularExpression(QStringLiteral("^doverar[0-9]+$")).match(token).hasMatch(), qPrintable(token));
        QVERIFY(tokens[0] != tokens[1]);
    }

    void noPortal_data()
    {
        QTest::addColumn<QStringList>("standIn");
        QTest::newRow("none on the bus") << QStringList{};
        QTest::newRow("one without PickColor") << QStringList{"nomethod"};
    }

    // No portal that picks: the button goes grey and says why.
    void noPortal()
    {
        QFETCH(QStringList, standIn);
        if (!standIn.isEmpty())
            QVERIFY(startPortal(standIn));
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
