// The panel: a raised, bevelled area filled with its color.
#pragma once

#include "Controls.h"

#include <QWidget>

namespace vcl {

class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* AOwner);

    TColor Color() const { return color_; }
    void SetColor(TColor value);

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TColor color_ = clBtnFace;
    bool pressed_ = false;
};

// How a design row applies to a panel: see TControlDesign.
void ApplyDesign(TPanel& panel, const TControlProps& props, const TDesignScaling& scaling);

} // namespace vcl
