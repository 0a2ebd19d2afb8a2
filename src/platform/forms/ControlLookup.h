#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <QWidget>

/// A window's controls by object name, for the few places that name a control as text (data
/// tables, other windows). A name the window lacks fails at once, naming the control and the
/// window, rather than as a null pointer somewhere later.
namespace ControlLookup {

/// The error of a look-up that found nothing: "<window> has no control <name>".
Error missing(const QWidget *window, const QString &name);

/// The control of that name among the window's children at any depth, nullptr when there is none
/// (or it is not a T): for callers that ask whether the window has it.
template<class T = QWidget>
T *find(const QWidget *window, const QString &name)
{
    // findChild takes an empty name for any name at all.
    return name.isEmpty() ? nullptr : window->findChild<T *>(name);
}

/// The control of that name; raises missing() when the window has none of that type.
template<class T = QWidget>
T *control(const QWidget *window, const QString &name)
{
    if (T *found = find<T>(window, name)) {
        return found;
    }
    throw missing(window, name);
}

inline bool has(const QWidget *window, const QString &name)
{
    return find(window, name) != nullptr;
}

} // namespace ControlLookup
