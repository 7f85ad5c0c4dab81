// A session of use that must leave nothing on disk: run by in-empty-home.sh,
// which checks the home, XDG, temporary and working folders afterwards.
#include "modal.h"
#include "testform.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace testsupport;

class NoWritesTest : public QObject {
    Q_OBJECT

private slots:
    void useTheWindow()
    {
        TTestForm* form = nullptr;
        vcl::Application->Initialize();
        vcl::Application->CreateForm(form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));

        Type(form, QKeySequence("Tab, End, 9, Return"));
        Type(form, QKeySequence("Tab, Tab, Space, Left"));
        Press(form, Qt::Key_Return);
        Press(form, Qt::Key_Escape);
        Click(form->Panel1);
        Click(form->Edit1);
        form->Edit1->SetFocus();
        form->Edit1->SelectAll();
        form->Edit1->CopyToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("167772159"));

        // The exception box, closed as a person would.
        {
            const ModalAnswer<QMessageBox> answer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
            form->FailWith = "Fehler";
            Click(form->Button2);
            form->FailWith.clear();
            QCOMPARE(answer.Count(), 1);
        }
        QCOMPARE(form->Button1Clicks, 2);
        QCOMPARE(form->Button2Clicks, 2);
        QCOMPARE(form->Panel1Clicks, 1);

        QTimer::singleShot(0, Native(*form), &QWidget::close);
        QCOMPARE(vcl::Application->Run(), 0);
    }
};

VCL_TEST_MAIN(NoWritesTest)
#include "nowrites_test.moc"
