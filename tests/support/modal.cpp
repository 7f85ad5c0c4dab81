/*
 * Hands each modal window that is shown to the answer at the front of a line. An answer joins the
 * line in its constructor and leaves it once it has taken its number of windows, or in its
 * destructor. An event filter on the application sees the Show event and posts a call to Shown,
 * which waits until the window is active, lets the subclass act through Answer and closes what is
 * still open.
 */
#include "modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <deque>

namespace testsupport {

// Watches the application for modal windows being shown, while answers wait.
class ModalWatch : public QObject {
public:
    // One per application, owned by it.
    static ModalWatch& Get()
    {
        const QString name = QStringLiteral("testsupport::ModalWatch");
        QObject* watch = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!watch) {
            watch = new ModalWatch;
            watch->setParent(qApp);
            watch->setObjectName(name);
        }
        return *static_cast<ModalWatch*>(watch);
    }

    void Enqueue(ModalAnswerBase* answer)
    {
        if (waiting_.empty())
            qApp->installEventFilter(this);
        waiting_.push_back(answer);
    }

    void Remove(ModalAnswerBase* answer)
    {
        // Runs again from the destructor after an answer has used up its windows; erasing what is
        // no longer there does nothing.
        std::erase(waiting_, answer);
        if (waiting_.empty())
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || waiting_.empty())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !widget->isModal())
            return false;
        ModalAnswerBase* answer = waiting_.front();
        // With times_ 2, the second window makes taken_ 2 and takes the answer out of the line
        // before it acts, so a window opened by the act goes to the next answer.
        if (++answer->taken_ == answer->times_)
            Remove(answer);
        // Queued: it runs once the window's own event loop does.
        QMetaObject::invokeMethod(answer, [answer, window = QPointer<QWidget>(widget)] {
            if (window)
                answer->Shown(*window);
        }, Qt::QueuedConnection);
        return false;
    }

private:
    std::deque<ModalAnswerBase*> waiting_;
};

ModalAnswerBase::ModalAnswerBase(int times) : times_(times)
{
    ModalWatch::Get().Enqueue(this);
}

ModalAnswerBase::~ModalAnswerBase()
{
    ModalWatch::Get().Remove(this);
}

void ModalAnswerBase::Shown(QWidget& window)
{
    const QPointer<QWidget> guard(&window);
    // Not qWaitForWindowActive: a dialog counts as active while its owner is.
    const bool active = QTest::qWaitFor([&] { return !guard || QApplication::activeWindow() == guard; });
    if (!guard)
        return;
    // Copied now, since Answer may destroy the window and the messages below still need its name.
    const QByteArray kind = window.metaObject()->className();
    if (!active)
        QTest::qFail(("the modal " + kind + " did not become active").constData(), __FILE__, __LINE__);
    else if (Answer(window))
        ++answered_;
    else
        QTest::qFail(("an unexpected modal window opened: " + kind).constData(), __FILE__, __LINE__);
    if (guard && guard->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
            dialog->reject();
        else
            guard->close();
    }
}

} // namespace testsupport
