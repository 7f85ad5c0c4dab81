// What assistive tools (screen readers, through the desktop's accessibility
// bus) are told about the layer's own widgets, where Qt cannot know it: the
// form is a frame, the swatch a color field, the chooser a modal dialog, a
// well grid a table of cells named by their colors, the chooser's
// hue/saturation field and luminance bar sliders with values, its preview
// and the screen loupe color fields described by their colors.
#pragma once

#include <QRgb>
#include <QString>

namespace vcl {

// Teaches Qt the interfaces above; each of these widgets calls it when made.
void InstallAccessibleFactory();

// A color as a screen reader says it: "Rot 255, Grün 0, Blau 0".
QString ColorName(QRgb rgb);

} // namespace vcl
