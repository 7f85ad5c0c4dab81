// The rule by which a design grows or shrinks with the screen.
#pragma once

namespace vcl {

// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize&) const = default;
};

// A design is made at 96 dpi for a form font whose «0» is 13 pixels high. On
// a screen, the form font's height follows the screen's dpi; then the height
// N of «0» in that font, as measured, scales every position, size and font of
// the design by N/13 (multiply, then divide, rounding to nearest).
struct TDesignScaling {
    static constexpr int DesignDpi = 96;
    static constexpr int DesignTextHeight = 13;

    int Dpi = DesignDpi;               // the screen's
    int TextHeight = DesignTextHeight; // N, measured in the form font at that dpi

    // The form font's height at a dpi: negative, a character height in pixels.
    static int FormFontHeight(int designHeight, int dpi);

    int Scale(int value) const;
    // Edges are scaled, not sizes, so that what touches in the design still touches.
    TRect Rect(const TRect& design) const;
    TSize Size(const TSize& design) const;
    // A control's own font, scaled by its point size, as a font is.
    int FontHeight(int designHeight) const;
};

} // namespace vcl
