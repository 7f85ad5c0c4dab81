#include "Controls.h"

#include <QWidget>

#include <algorithm>

namespace vcl {

QRect ApplyControlDesign(QWidget& control, const TControlProps& props, const TDesignScaling& scaling)
{
    if (props.FontHeight != 0) {
        QFont own = control.font(); // the form's, with the control's own height
        own.setPixelSize(std::max(1, -scaling.FontHeight(props.FontHeight)));
        control.setFont(own);
    }
    if (props.AccessibleName)
        control.setAccessibleName(QString::fromUtf8(props.AccessibleName));
    if (props.TabOrder >= 0)
        control.setFocusPolicy(props.TabStop ? Qt::StrongFocus : Qt::NoFocus);
    return scaling.Rect({props.Left, props.Top, props.Width, props.Height});
}

} // namespace vcl
