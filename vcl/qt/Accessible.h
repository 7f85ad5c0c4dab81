// What assistive tools (screen readers, through the desktop's accessibility
// bus) are told about the layer's own widgets, where Qt cannot know it: the
// form is a frame, the swatch a color field, the chooser a modal dialog, a
// well grid a table of cells named by their colors, the chooser's
// hue/saturation field and luminance bar sliders with values, its preview
// and the screen loupe color fields described by their colors.
#pragma once

namespace vcl {

// Teaches Qt the interfaces above. The application calls it once, as it
// starts, before any widget is made: the widgets know nothing of it.
void InstallAccessibleFactory();

} // namespace vcl
