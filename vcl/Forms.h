// Forms built from a design table.
#pragma once

#include "Application.h"
#include "Controls.h"

#include <vector>

namespace vcl {

class TButton;

class TForm : public TWinControl {
public:
    // A form has no owner: the application adopts it (CreateForm).
    TForm();
    ~TForm() override;

    void Show();
    void Close();

    // The controls that can hold the focus, in tab order: what the arrow keys walk.
    const std::vector<TWinControl*>& WindowedControls() const { return windowed_; }
    // The button that Enter clicks from wherever no other button has the focus.
    TButton* DefaultButton() const { return default_; }
    // The control after From in tab order (before it, going back), round the
    // ends, that can take the focus, and with CheckTabStop only a tab stop;
    // null when there is none but From. From a control outside the list the
    // walk starts at the first control (going back, at the last).
    TWinControl* FindNextControl(const TWinControl* From, bool GoForward, bool CheckTabStop) const;
    // The window's background, as designed.
    TColor Color() const { return color_; }

protected:
    // Builds the form's window and controls from a design; call once, from the constructor.
    template <class Form>
    void Build(const TFormDesign<Form>& design)
    {
        color_ = design.Window.Color;
        const TDesignScaling scaling = BuildWindow(design.Window);
        std::vector<TWindowedRow> windowed;
        for (const TControlDesign<Form>& row : design.Controls) {
            TControl* control = row.Create(static_cast<Form&>(*this), row.Props, scaling);
            if (control && row.Props.TabOrder >= 0)
                windowed.push_back({static_cast<TWinControl*>(control), &row.Props});
        }
        for (const TControlDesign<Form>& row : design.Controls)
            if (row.Link)
                row.Link(static_cast<Form&>(*this));
        FinishBuild(design.Window, scaling, windowed);
    }

private:
    struct TWindowedRow {
        TWinControl* Control;
        const TControlProps* Props;
    };
    // The window itself: caption, icon, color and the form font, which
    // decides the scaling. The platform's.
    TDesignScaling BuildWindow(const TWindowProps& window);
    // Orders the windowed controls by tab order and finds the default button;
    // then the platform's FinishWindow.
    void FinishBuild(const TWindowProps& window, const TDesignScaling& scaling, std::vector<TWindowedRow>& windowed);
    // The tab order, the client size and the first focus. The platform's.
    void FinishWindow(const TWindowProps& window, const TDesignScaling& scaling);

    std::vector<TWinControl*> windowed_;
    TButton* default_ = nullptr;
    TColor color_ = clBtnFace;
};

} // namespace vcl
