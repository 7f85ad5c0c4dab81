// The Qt widgets behind the layer's form and controls. Each knows the control
// it stands for: its events reach that control's handlers, with the control
// as their Sender.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "private/Rules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vcl::qt {

// A form's window: it hands the keys to the form's rules before its controls
// see them, paints its background, and moves the default frame as the focus moves.
class FormWidget : public QWidget {
    Q_OBJECT
public:
    explicit FormWidget(TForm& form);

    // Stops following the focus; the form calls it before its controls go.
    void Detach();

    // The form's keys, from the controls it watches.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TWinControl* ControlOf(const QObject* widget) const;
    void FocusChanged(QWidget* now);

    TForm& form_;
};

class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    ButtonWidget(TButton& button, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class EditWidget : public QLineEdit {
    Q_OBJECT
public:
    explicit EditWidget(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class LabelWidget : public QLabel {
    Q_OBJECT
public:
    explicit LabelWidget(QWidget* parent);
};

// The swatch: a raised bevel around its color.
class PanelWidget : public QWidget {
    Q_OBJECT
public:
    PanelWidget(TPanel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TPanel& panel_;
    TClickTracker click_;
};

// The widget that a control made with this owner lives in: the owner's own,
// if the owner is a control.
QWidget* ParentWidget(TComponent* owner);

// What every control takes from its design row: its field's name as its
// object name, its own font, if it has one, its accessible name and whether
// Tab stops on it. Returns its place, scaled, for the control's kind to
// adjust and set.
QRect ApplyControlDesign(const TControl& control, QWidget& widget, const TControlProps& props,
                         const TDesignScaling& scaling);

} // namespace vcl::qt
