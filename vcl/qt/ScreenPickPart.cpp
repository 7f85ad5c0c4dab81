#include "ScreenPickPart.h"

#include "private/PickRules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vcl {

TScreenPickPart::TScreenPickPart(QWidget* dialog, const TScreenPick::Factory& pickWay)
    : QWidget(dialog)
    , note_(new QLabel(this))
    , button_(new QPushButton(QString::fromStdU16String(PickButtonText), this))
{
    note_->setObjectName(QStringLiteral("pickNote"));
    note_->setWordWrap(true);
    // As wide as the wells: a note makes the chooser taller, never wider.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    note_->hide();
    button_->setObjectName(QStringLiteral("pickButton"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(note_);
    layout->addWidget(button_);

    QString noWay;
    pick_ = pickWay(dialog, noWay);
    if (!pick_) {
        button_->setEnabled(false);
        button_->setToolTip(noWay);
        return;
    }
    pick_->setParent(this);
    button_->setToolTip(QString::fromStdU16String(PickButtonHint));
    connect(button_, &QPushButton::clicked, this, &TScreenPickPart::start);
    connect(pick_, &TScreenPick::picked, this, &TScreenPickPart::picked);
    connect(pick_, &TScreenPick::ended, this, &TScreenPickPart::ended);
}

void TScreenPickPart::start()
{
    // A press while a pick runs or ends is the second half of a double
    // click, or a key held down: it would only ask again.
    if (!pick_ || pick_->running())
        return;
    note_->hide();
    note_->clear();
    button_->setAccessibleDescription(QString());
    pick_->start();
}

void TScreenPickPart::cancel()
{
    if (pick_)
        pick_->cancel();
}

void TScreenPickPart::ended(TScreenPick::Ending why, const QString& note)
{
    if (why == TScreenPick::Ending::Unavailable) {
        button_->setEnabled(false);
        button_->setToolTip(note);
        button_->setAccessibleDescription(note);
        return;
    }
    // Where the user looks, and for a screen reader on the button that keeps the focus.
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    button_->setAccessibleDescription(note);
}

} // namespace vcl
