// Buttons, single-line edit fields and labels.
#pragma once

#include "Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vcl {

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* AOwner);

    // The focus mark lies this far inside the button's edge, clear of its frame.
    static constexpr int FocusInset = 4;

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* AOwner);

    // A sunken field is this much taller than its font's text height.
    static constexpr int FrameHeight = 8;

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    void SetFocus();
    void SelectAll();
    // Puts the selected text on the system clipboard as plain text.
    void CopyToClipboard();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* AOwner);
};

// How a design row applies to each kind: see TControlDesign.
void ApplyDesign(TButton& button, const TControlProps& props, const TDesignScaling& scaling);
void ApplyDesign(TEdit& edit, const TControlProps& props, const TDesignScaling& scaling);
void ApplyDesign(TLabel& label, const TControlProps& props, const TDesignScaling& scaling);

} // namespace vcl
