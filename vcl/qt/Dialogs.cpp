#include "Dialogs.h"

#include "ColorChooser.h"
#include "Native.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include <optional>

namespace vcl {

namespace {

// Positions the dialog's own area: its frame is not known before it is first shown.
void PlaceOnScreen(QWidget& dialog, const QScreen* screen)
{
    if (!screen)
        return;
    const QSize size = dialog.size();
    dialog.setGeometry(qt::ToQRect(ChooserBounds(qt::ToTRect(screen->geometry()), {size.width(), size.height()})));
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

bool TColorDialog::Execute()
{
    // Read first: a bad entry throws before anything is shown or changed.
    const colorvalue::CustomColorSlots stored = colorvalue::ReadCustomColors(CustomColors);

    QWidget* const active = QApplication::activeWindow();
    // The owner is always the main form, whichever window asked.
    QWidget* owner = Application && Application->MainForm() ? vcl::Native(*Application->MainForm()) : active;
    // When no window is active, an earlier dialog has just closed and the
    // desktop has not yet activated its owner again: this one hands back to
    // the owner then, or the window would be left without the keyboard.
    const QPointer<QWidget> wasActive = active ? active : owner;
    std::optional<QRgb> chosen;
    colorvalue::CustomColorSlots chosenSlots;
    {
        TColorChooser chooser(owner);
        for (int k = 0; k < colorvalue::CustomColorCount; ++k)
            chooser.setCustomColor(k, stored[std::size_t(k)]);
        chooser.setCurrentColor(qt::ToQColor(ColorToRGB(Color)));
        chooser.adjustSize();
        PlaceOnScreen(chooser, owner ? owner->screen() : QGuiApplication::primaryScreen());
        if (chooser.exec() == QDialog::Accepted) {
            chosen = chooser.currentColor().rgb();
            chosenSlots = chooser.customColors();
        }
    }
    // Hiding a dialog does not activate its owner again everywhere; the
    // window's own focus widget then gets the focus back.
    if (wasActive)
        wasActive->activateWindow();
    if (!chosen)
        return false;

    Color = qt::FromQColor(QColor(*chosen));
    colorvalue::WriteCustomColors(CustomColors, chosenSlots);
    return true;
}

} // namespace vcl
