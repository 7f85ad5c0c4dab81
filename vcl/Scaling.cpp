/*
 * Scales a design to the screen through MulDiv: the form font by dpi, all else by the measured
 * text height.
 */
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

TRect TDesignScaling::Rect(const TRect& design) const
{
    return {Scale(design.Left), Scale(design.Top), Scale(design.Right), Scale(design.Bottom)};
}

TSize TDesignScaling::Size(const TSize& design) const
{
    return {Scale(design.Width), Scale(design.Height)};
}

int TDesignScaling::FontHeight(int designHeight) const
{
    // Rounding to whole points would change even an unscaled font: at 96 dpi, -14 makes 10.5, so
    // 11 points, and comes back as -15.
    if (TextHeight == DesignTextHeight)
        return designHeight;
    const int points = Scale(MulDiv(-designHeight, 72, Dpi));
    return -MulDiv(points, Dpi, 72);
}

} // namespace vcl
