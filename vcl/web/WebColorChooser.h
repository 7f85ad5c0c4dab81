// The chooser in the page: a modal dialog of the page, placed by the
// chooser's rule within the page, its parts one element each
// (ColorChooserParts.h, DefineColorPart.h, ScreenPickPart.h): the basic and
// the custom wells, "Farben definieren >>" and its part, "Vom Bildschirm",
// OK and Abbrechen. It is the platform of the chooser's flow
// (private/ChooserFlow.h), which its parts report to.
#pragma once

#include "WebColorChooserParts.h"
#include "WebDefineColorPart.h"
#include "WebScreenPickPart.h"
#include "private/Layer.h"

#include <memory>

namespace vcl::web {

class TColorChooser : public TChooserFlow {
public:
    explicit TColorChooser(const TChooserRequest& request);
    ~TColorChooser() override;

    // Shows the dialog, modal; the entry (ShowColorChooser) waits until it
    // closes, through Close.
    void Show()
    {
        dialog_.call<void>("showModal");
        Place();
    }
    const val& Dialog() const { return dialog_; }

private:
    // The keys that no part kept, as they reach the dialog.
    struct TDialogKeys : TPageListener {
        TDialogKeys(TColorChooser& chooser, val dialog);
        int HandleEvent(TEvent event, int detail, int modifiers) override;
        TColorChooser& Chooser;
    };

    void ShowWells(const TChooserState& state) override;
    void BuildDefinePart() override;
    void ShowPlanes(const TChooserState& state) override;
    std::u16string BoxText(TColorBox box) const override;
    void ShowBox(TColorBox box, int value) override;
    std::u16string HexText() const override;
    bool HexFocused() const override;
    void SetHexText(std::u16string_view text) override;
    void SelectHex() override;
    void FocusDefineField() override;
    void FocusHex() override;
    void DisableDefineButton() override;
    void Close(bool confirmed) override;

    // Within the page, as a desktop chooser stands on its monitor.
    void Place();

    val dialog_ = Make("dialog", "vcl-chooser");
    val form_ = Make("form", "vcl-chooser-body");
    std::unique_ptr<TWellGrid> basic_;
    std::unique_ptr<TWellGrid> custom_;
    std::unique_ptr<TActButton> defineButton_;
    std::unique_ptr<TScreenPickPart> pick_;
    std::unique_ptr<TActButton> ok_;
    std::unique_ptr<TActButton> cancel_;
    std::unique_ptr<TDialogKeys> keys_;
    // Null until the flow builds it.
    std::unique_ptr<TDefineColorPart> define_;
};

} // namespace vcl::web
