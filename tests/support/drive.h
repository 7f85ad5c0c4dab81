// Driving a window as a person does, and finding its controls by the names
// that its design gives them. Forms and controls are driven through their
// widgets (QtNative.h).
#pragma once

#include "QtNative.h"

#include <QKeySequence>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// The control that a form's design names so (its field's name), or null.
template <class T = QWidget>
T* Control(const QWidget* form, const QString& name)
{
    return form->findChild<T*>(name);
}

template <class T = QWidget>
T* Control(const vcl::TForm* form, const QString& name)
{
    return Control<T>(vcl::Native(form), name);
}

// A part of a dialog found by its object name; a missing one is named in the
// log, so that a failure says which part it was.
template <class T = QWidget>
T* Part(const QWidget& window, const char* name)
{
    T* part = window.findChild<T*>(QLatin1String(name));
    if (!part)
        qWarning("no part %s", name);
    return part;
}

// A click straight on a dialog's named part.
inline void Click(QWidget& dialog, const char* part)
{
    QTest::mouseClick(Part(dialog, part), Qt::LeftButton);
}

// Keys and mouse go through the window, as the desktop delivers them, so that
// they reach whichever control has the focus.
inline void Type(QWidget* form, const QKeySequence& keys)
{
    QTest::keySequence(form->windowHandle(), keys);
}

inline void Type(const vcl::TForm* form, const QKeySequence& keys)
{
    Type(vcl::Native(form), keys);
}

inline void Press(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

inline void Press(const vcl::TForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Press(vcl::Native(form), key, modifiers);
}

inline QPoint InWindow(const QWidget* control, QPoint pos)
{
    return control->mapTo(control->window(), pos);
}

inline QPoint InWindow(const vcl::TControl* control, QPoint pos)
{
    return InWindow(vcl::Native(control), pos);
}

inline void Click(QWidget* control, QPoint pos)
{
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(control, pos));
}

inline void Click(QWidget* control)
{
    Click(control, control->rect().center());
}

inline void Click(const vcl::TControl* control, QPoint pos)
{
    Click(vcl::Native(control), pos);
}

inline void Click(const vcl::TControl* control)
{
    Click(vcl::Native(control));
}

} // namespace testsupport
