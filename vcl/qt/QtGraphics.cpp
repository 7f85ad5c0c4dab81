#include "Graphics.h"

#include "QtNative.h"
#include "SysUtils.h"
#include "private/ChooserColors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <array>
#include <optional>

namespace vcl {

namespace {

struct SysColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop's system colors by their index, read from the application
// palette. Indices without a palette counterpart borrow the nearest role; 25
// is unused by the system and, like every index past 30, gives 0.
constexpr QPalette::ColorGroup A = QPalette::Active;
constexpr QPalette::ColorGroup I = QPalette::Inactive;
constexpr QPalette::ColorGroup D = QPalette::Disabled;
constexpr std::array<std::optional<SysColorRole>, 31> SysColorTable{{
    SysColorRole{A, QPalette::Button},          //  0 scroll bar
    SysColorRole{A, QPalette::Dark},            //  1 desktop background
    SysColorRole{A, QPalette::Highlight},       //  2 active caption
    SysColorRole{I, QPalette::Highlight},       //  3 inactive caption
    SysColorRole{A, QPalette::Window},          //  4 menu
    SysColorRole{A, QPalette::Base},            //  5 window
    SysColorRole{A, QPalette::Shadow},          //  6 window frame
    SysColorRole{A, QPalette::WindowText},      //  7 menu text
    SysColorRole{A, QPalette::WindowText},      //  8 window text
    SysColorRole{A, QPalette::HighlightedText}, //  9 caption text
    SysColorRole{A, QPalette::Button},          // 10 active border
    SysColorRole{I, QPalette::Button},          // 11 inactive border
    SysColorRole{A, QPalette::Dark},            // 12 application workspace
    SysColorRole{A, QPalette::Highlight},       // 13 highlight
    SysColorRole{A, QPalette::HighlightedText}, // 14 highlighted text
    SysColorRole{A, QPalette::Button},          // 15 button face
    SysColorRole{A, QPalette::Dark},            // 16 button shadow
    SysColorRole{D, QPalette::Text},            // 17 gray text
    SysColorRole{A, QPalette::ButtonText},      // 18 button text
    SysColorRole{I, QPalette::HighlightedText}, // 19 inactive caption text
    SysColorRole{A, QPalette::Light},           // 20 button highlight
    SysColorRole{A, QPalette::Shadow},          // 21 3-D dark shadow
    SysColorRole{A, QPalette::Midlight},        // 22 3-D light
    SysColorRole{A, QPalette::ToolTipText},     // 23 tooltip text
    SysColorRole{A, QPalette::ToolTipBase},     // 24 tooltip background
    std::nullopt,                               // 25 unused
    SysColorRole{A, QPalette::Link},            // 26 hot-tracked item
    SysColorRole{A, QPalette::Highlight},       // 27 active caption gradient
    SysColorRole{I, QPalette::Highlight},       // 28 inactive caption gradient
    SysColorRole{A, QPalette::Highlight},       // 29 highlighted menu item
    SysColorRole{A, QPalette::Window},          // 30 menu bar
}};

} // namespace

TColor GetSysColor(int index)
{
    if (index < 0 || index >= static_cast<int>(SysColorTable.size()) || !SysColorTable[index])
        return 0;
    const auto [group, role] = *SysColorTable[index];
    return qt::FromQColor(QGuiApplication::palette().color(group, role));
}

String AnsiLowerCase(const String& text)
{
    return qt::FromQString(qt::ToQString(text).toLower());
}

namespace qt {

void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& Dot, const QColor& Gap)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    // Dots where x + y is even, as the desktop's own marks have them.
    QList<QPoint> dots, gaps;
    const auto add = [&](int x, int y) { ((x + y) % 2 == 0 ? dots : gaps).append(QPoint(x, y)); };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        add(x, rect.top());
        if (rect.bottom() != rect.top())
            add(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        add(rect.left(), y);
        if (rect.right() != rect.left())
            add(rect.right(), y);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Dot, 0));
    painter.drawPoints(dots.constData(), int(dots.size()));
    if (Gap.isValid()) {
        painter.setPen(QPen(Gap, 0));
        painter.drawPoints(gaps.constData(), int(gaps.size()));
    }
    painter.restore();
}

QString ColorName(QRgb rgb)
{
    return ToQString(vcl::ColorName(FromQColor(QColor(rgb))));
}

} // namespace qt

} // namespace vcl
