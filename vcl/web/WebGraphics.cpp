#include "Graphics.h"

#include "WebNative.h"

#include <array>
#include <cstdlib>

namespace vcl {

namespace {

// The desktop's system colors by their index, as the page's CSS names
// them; the browser resolves each for the page's color scheme. 25 is
// unused by the system and, like every index past 30, gives 0.
constexpr std::array<const char*, 31> SysColorKeywords{{
    "Scrollbar",           //  0 scroll bar
    "Background",          //  1 desktop background
    "ActiveCaption",       //  2 active caption
    "InactiveCaption",     //  3 inactive caption
    "Menu",                //  4 menu
    "Window",              //  5 window
    "WindowFrame",         //  6 window frame
    "MenuText",            //  7 menu text
    "WindowText",          //  8 window text
    "CaptionText",         //  9 caption text
    "ActiveBorder",        // 10 active border
    "InactiveBorder",      // 11 inactive border
    "AppWorkspace",        // 12 application workspace
    "Highlight",           // 13 highlight
    "HighlightText",       // 14 highlighted text
    "ButtonFace",          // 15 button face
    "ButtonShadow",        // 16 button shadow
    "GrayText",            // 17 gray text
    "ButtonText",          // 18 button text
    "InactiveCaptionText", // 19 inactive caption text
    "ButtonHighlight",     // 20 button highlight
    "ThreeDDarkShadow",    // 21 3-D dark shadow
    "ThreeDLightShadow",   // 22 3-D light
    "InfoText",            // 23 tooltip text
    "InfoBackground",      // 24 tooltip background
    nullptr,               // 25 unused
    "LinkText",            // 26 hot-tracked item
    "ActiveCaption",       // 27 active caption gradient
    "InactiveCaption",     // 28 inactive caption gradient
    "Highlight",           // 29 highlighted menu item
    "Menu",                // 30 menu bar
}};

// "rgb(R, G, B)" or "rgba(R, G, B, A)", as getComputedStyle reports a color.
TColor FromCssColor(const std::string& css)
{
    int channels[3] = {0, 0, 0};
    const std::size_t open = css.find('(');
    if (open == std::string::npos)
        return 0;
    const char* at = css.c_str() + open + 1;
    for (int& channel : channels) {
        char* end = nullptr;
        channel = static_cast<int>(std::strtol(at, &end, 10));
        at = end;
        while (*at == ',' || *at == ' ')
            ++at;
    }
    return colorvalue::RGB(channels[0], channels[1], channels[2]);
}

} // namespace

TColor GetSysColor(int index)
{
    if (index < 0 || index >= static_cast<int>(SysColorKeywords.size()) || !SysColorKeywords[index] || !Application)
        return 0;
    const web::val& probe = NativeOf(*Application).ColorProbe;
    probe["style"].set("color", web::val(SysColorKeywords[index]));
    const web::val style = web::val::global("getComputedStyle")(probe);
    return FromCssColor(style["color"].as<std::string>());
}

} // namespace vcl
