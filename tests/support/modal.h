// Answering the modal windows that a command opens (the chooser, a message
// box) as a person would, while the command waits for them.
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace testsupport {

// Answers the next modal window that opens while it exists, or the next few:
// act runs once the window is shown and active, inside the window's own event
// loop. Answers wait in line: with two of them, the first answers the first
// window. A window that act leaves open is closed, so that a failing step
// cannot hang the test; a window of another kind, or one that never becomes
// active, fails the test and is closed too.
class ModalAnswerBase : public QObject {
public:
    ModalAnswerBase(const ModalAnswerBase&) = delete;
    ModalAnswerBase& operator=(const ModalAnswerBase&) = delete;
    ~ModalAnswerBase() override;

    // How many windows it has answered.
    int Count() const { return answered_; }

protected:
    explicit ModalAnswerBase(int times);
    // False when the window is not of the kind this answers.
    virtual bool Answer(QWidget& window) = 0;

private:
    friend class ModalWatch;
    void Shown(QWidget& window);

    int times_;
    int taken_ = 0;
    int answered_ = 0;
};

template <class Window>
class ModalAnswer : public ModalAnswerBase {
public:
    explicit ModalAnswer(std::function<void(Window&)> act, int times = 1)
        : ModalAnswerBase(times), act_(std::move(act))
    {
    }

protected:
    bool Answer(QWidget& window) override
    {
        auto* expected = qobject_cast<Window*>(&window);
        if (!expected)
            return false;
        act_(*expected);
        return true;
    }

private:
    std::function<void(Window&)> act_;
};

} // namespace testsupport
