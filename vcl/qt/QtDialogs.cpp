#include "Dialogs.h"

#include "QtColorChooser.h"
#include "QtNative.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace vcl {

namespace {

// Qt knows no window's frame before the window is first shown: the frame it
// gives is the dialog's own area, and that is what is placed.
void PlaceOnScreen(QWidget& dialog, const QScreen* screen)
{
    if (!screen)
        return;
    dialog.setGeometry(qt::ToQRect(ChooserBounds(qt::ToTRect(screen->geometry()), qt::ToTRect(dialog.frameGeometry()))));
}

} // namespace

namespace qt {

QStringList ToQStringList(const TStringList& list)
{
    QStringList entries;
    entries.reserve(qsizetype(list.size()));
    for (const String& entry : list)
        entries.append(ToQString(entry));
    return entries;
}

TStringList FromQStringList(const QStringList& list)
{
    TStringList entries;
    entries.reserve(std::size_t(list.size()));
    for (const QString& entry : list)
        entries.push_back(FromQString(entry));
    return entries;
}

} // namespace qt

bool ShowColorChooser(TChooserRequest& request)
{
    QWidget* const active = QApplication::activeWindow();
    QWidget* owner = request.Owner ? vcl::Native(*request.Owner) : active;
    // When no window is active, an earlier dialog has just closed and the
    // desktop has not yet activated its owner again: this one hands back to
    // the owner then, or the window would be left without the keyboard.
    const QPointer<QWidget> wasActive = active ? active : owner;
    bool confirmed = false;
    {
        TColorChooser chooser(owner);
        chooser.openOn(request.Color, request.Slots);
        chooser.adjustSize();
        PlaceOnScreen(chooser, owner ? owner->screen() : QGuiApplication::primaryScreen());
        if (chooser.exec() == QDialog::Accepted) {
            confirmed = true;
            request.Color = qt::FromQColor(chooser.currentColor());
            request.Slots = chooser.customColors();
        }
    }
    // Hiding a dialog does not activate its owner again everywhere; the
    // window's own focus widget then gets the focus back.
    if (wasActive)
        wasActive->activateWindow();
    return confirmed;
}

} // namespace vcl
