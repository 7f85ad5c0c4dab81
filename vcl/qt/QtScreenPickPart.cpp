/*
 * Joins a pick button and a note label to one screen pick, which the constructor requests once
 * from the factory. A press runs start, and the pick's outcome comes back through ended, which
 * emits the color, disables the button or shows a note. The note goes through hideNote, either on
 * the timer or at the next start.
 */
#include "QtScreenPickPart.h"

#include "QtNative.h"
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

    noteShown_.setSingleShot(true);
    noteShown_.setInterval(PickNoteShown);
    connect(&noteShown_, &QTimer::timeout, this, &TScreenPickPart::hideNote);

    QString noWay;
    pick_ = pickWay(dialog, noWay);
    if (!pick_) {
        button_->setEnabled(false);
        button_->setToolTip(noWay);
        return;
    }
    // The factory made the pick a child of the dialog; as a child of this part it is destroyed
    // with it.
    pick_->setParent(this);
    button_->setToolTip(QString::fromStdU16String(PickButtonHint));
    connect(button_, &QPushButton::clicked, this, &TScreenPickPart::start);
    connect(pick_, &TScreenPick::ended, this, &TScreenPickPart::ended);
}

void TScreenPickPart::start()
{
    if (!pick_ || pick_->running())
        return;
    hideNote();
    pick_->start();
}

void TScreenPickPart::hideNote()
{
    // When start calls this, the old timeout is still pending and could cut short the next pick's
    // note.
    noteShown_.stop();
    note_->hide();
    note_->clear();
    button_->setAccessibleDescription(QString());
}

void TScreenPickPart::cancel()
{
    if (pick_)
        pick_->cancel();
}

void TScreenPickPart::ended(const TPickOutcome& outcome)
{
    if (outcome.Ending == TPickOutcome::TEnding::Taken) {
        // rgb() adds full alpha: red, 0x0000FF with red in the lowest byte, is emitted as
        // 0xFFFF0000.
        emit picked(qt::ToQColor(outcome.Color).rgb());
        return;
    }
    const QString note = QString::fromStdU16String(outcome.Note);
    if (outcome.Ending == TPickOutcome::TEnding::Unavailable) {
        // Lasting, since nothing here enables the button again; the reason therefore goes to the
        // tooltip, not the timed note.
        button_->setEnabled(false);
        button_->setToolTip(note);
        button_->setAccessibleDescription(note);
        return;
    }
    // Where the user looks, and for a screen reader on the button that keeps the focus.
    if (note.isEmpty())
        return;
    note_->setText(note);
    note_->show();
    button_->setAccessibleDescription(note);
    noteShown_.start();
}

} // namespace vcl
