// "Vom Bildschirm" in the chooser, and above it, when the user should know,
// why the last pick ended without a color, for PickNoteShown. It owns the way
// the session picks and reports a color taken; where there is no way, the
// button is greyed and says why.
#pragma once

#include "ScreenPick.h"

#include <QRgb>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vcl {

class TScreenPickPart : public QWidget {
    Q_OBJECT
public:
    // pickWay makes the pick for dialog, the window that asks.
    TScreenPickPart(QWidget* dialog, const TScreenPick::Factory& pickWay);

    // What the button does. A press while a pick runs is ignored.
    void start();
    // Ends a running pick without a color.
    void cancel();

signals:
    void picked(QRgb rgb);

private:
    void ended(const TPickOutcome& outcome);
    void hideNote();

    QLabel* note_;
    QTimer noteShown_;
    QPushButton* button_;
    // Null where the session has no way to pick.
    TScreenPick* pick_;
};

} // namespace vcl
