// Two choose commands in a row, the second started before the desktop has
// activated the window again after the first (a double click on the button,
// Enter pressed twice quickly): the window must get the keyboard back.
#include "QtColorChooser.h"
#include "QtNative.h"
#include "Unit2.h"
#include "modal.h"
#include "testmain.h"

#include <QtTest>

class ReactivationTest : public QObject {
    Q_OBJECT

    TForm2* form = nullptr;

private slots:
    void initTestCase()
    {
        vcl::Application->CreateForm(form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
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
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == Native(*form); }));
        form->Button1->SetFocus();

        // Both choosers are cancelled with Escape as soon as they show.
        const testsupport::ModalAnswer<vcl::TColorChooser> answer(
            [](vcl::TColorChooser& chooser) { QTest::keyClick(chooser.windowHandle(), Qt::Key_Escape); }, 2);
        if (doubleClick) {
            QTest::mouseDClick(Native(*form)->windowHandle(), Qt::LeftButton, {}, Native(form->Button1)->geometry().center());
        } else {
            QTest::keyClick(Native(*form)->windowHandle(), Qt::Key_Return);
            QTest::keyClick(Native(*form)->windowHandle(), Qt::Key_Return);
        }

        QCOMPARE(answer.Count(), 2);
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == Native(*form); }, 5000));
        QCOMPARE(QApplication::focusWidget(), Native(form->Button1));
    }
};

VCL_TEST_MAIN(ReactivationTest)

#include "reactivation_test.moc"
