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
            if (TWinControl* control = row.Create(static_cast<Form&>(*this), row.Props, scaling))
                windowed.push_back({control, &row.Props});
        }
        for (const TControlDesign<Form>& row : design.Controls)
            if (row.Link)
                row.Link(static_cast<Form&>(*this));
        FinishBuild(design.Window, scaling, windowed);
    }

private:
    friend struct TLayerAccess;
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
