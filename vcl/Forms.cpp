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

} // namespace vcl
