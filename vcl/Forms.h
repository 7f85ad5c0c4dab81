// Forms built from a design table.
#pragma once

#include "Application.h"
#include "Controls.h"

#include <QWidget>

#include <vector>

namespace vcl {

class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();
    ~TForm() override;

protected:
    // Builds the form's window and controls from a design; call once, from the constructor.
    template <class Form>
    void Build(const TFormDesign<Form>& design)
    {
        const TDesignScaling scaling = BuildWindow(design.Window);
        std::vector<TWindowedRow> windowed;
        for (const TControlDesign<Form>& row : design.Controls) {
            QWidget* control = row.Create(static_cast<Form&>(*this), row.Props, scaling);
            if (control && row.Props.TabOrder >= 0)
                windowed.push_back({control, &row.Props});
        }
        for (const TControlDesign<Form>& row : design.Controls)
            if (row.Link)
                row.Link(static_cast<Form&>(*this));
        FinishBuild(design.Window, scaling, windowed);
    }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TWindowedRow {
        QWidget* Control;
        const TControlProps* Props;
    };
    // The window itself: caption, icon, color and the form font, which decides the scaling.
    TDesignScaling BuildWindow(const TWindowProps& window);
    // The tab order, the default button, the client size and the first focus.
    void FinishBuild(const TWindowProps& window, const TDesignScaling& scaling, std::vector<TWindowedRow>& windowed);
    void FocusChanged(QWidget* now);
    void SelectNextWindowed(QWidget* from, bool forward);

    // The controls that can hold the focus, in tab order: what the arrow keys walk.
    std::vector<QWidget*> windowed_;
    class TButton* default_ = nullptr;
    TColor color_ = clBtnFace;
};

} // namespace vcl
