#include "Scaling.h"

#include "Graphics.h"

namespace vcl {

int TDesignScaling::FormFontHeight(int designHeight, int dpi)
{
    return MulDiv(designHeight, dpi, DesignDpi);
}

int TDesignScaling::Scale(int value) const
{
    return MulDiv(value, TextHeight, DesignTextHeight);
}

QRect TDesignScaling::Rect(const QRect& design) const
{
    const int left = Scale(design.left());
    const int top = Scale(design.top());
    return {left, top, Scale(design.left() + design.width()) - left, Scale(design.top() + design.height()) - top};
}

QSize TDesignScaling::Size(const QSize& design) const
{
    return {Scale(design.width()), Scale(design.height())};
}

int TDesignScaling::FontHeight(int designHeight) const
{
    if (TextHeight == DesignTextHeight)
        return designHeight;
    const int points = Scale(MulDiv(-designHeight, 72, Dpi));
    return -MulDiv(points, Dpi, 72);
}

} // namespace vcl
