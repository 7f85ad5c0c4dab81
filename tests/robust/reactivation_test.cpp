// Two choose commands in a row, the second started before the desktop has
// activated the window again after the first (a double click on the button,
// Enter pressed twice quickly): the window must get the keyboard back.
#include "ColorChooser.h"
#include "Unit2.h"

#include <QtTest>

class ReactivationTest : public QObject {
    Q_OBJECT

    TForm2* form = nullptr;

private slots:
    void initTestCase()
    {
        vcl::Application->CreateForm(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void chooserTwiceInARow_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("double click on Farbe wählen") << true;
        QTest::newRow("Enter twice") << false;
    }
    void chooserTwiceInARow()
    {
        QFETCH(bool, doubleClick);
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == form; }));
        form->Button1->setFocus();

        // Every chooser is cancelled with Escape as soon as it shows.
        int opened = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&opened] {
            if (auto* chooser = qobject_cast<vcl::TColorChooser*>(QApplication::activeModalWidget())) {
                ++opened;
                QTest::keyClick(chooser->windowHandle(), Qt::Key_Escape);
            }
        });
        answer.start(0);
        if (doubleClick) {
            QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, form->Button1->geometry().center());
        } else {
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        }
        answer.stop();

        QCOMPARE(opened, 2);
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == form; }, 5000));
        QCOMPARE(QApplication::focusWidget(), form->Button1);
    }
};

int main(int argc, char* argv[])
{
    vcl::TApplication app(argc, argv);
    ReactivationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reactivation_test.moc"
