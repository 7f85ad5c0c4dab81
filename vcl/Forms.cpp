#include "Forms.h"

#include "StdCtrls.h"

#include <algorithm>

namespace vcl {

void TForm::FinishBuild(const TWindowProps& window, const TDesignScaling& scaling, std::vector<TWindowedRow>& windowed)
{
    std::ranges::stable_sort(windowed, {}, [](const TWindowedRow& row) { return row.Props->TabOrder; });
    for (const TWindowedRow& row : windowed) {
        windowed_.push_back(row.Control);
        if (row.Props->Default)
            default_ = dynamic_cast<TButton*>(row.Control);
    }
    FinishWindow(window, scaling);
}

TWinControl* TForm::FindNextControl(const TWinControl* From, bool GoForward, bool CheckTabStop) const
{
    const std::size_t size = windowed_.size();
    const auto it = std::ranges::find(windowed_, From);
    const std::size_t at = it == windowed_.end() ? (GoForward ? size - 1 : 0) : static_cast<std::size_t>(it - windowed_.begin());
    for (std::size_t step = 1; step <= size; ++step) {
        TWinControl* next = windowed_[(GoForward ? at + step : at + size - step) % size];
        if (next == From)
            break;
        if (next->CanFocus() && (next->TabStop() || !CheckTabStop))
            return next;
    }
    return nullptr;
}

} // namespace vcl
