#pragma once

#include "Forms.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

/// Every window type of the program is in this catalogue by its name, with a way to open it, so a
/// menu entry, a button or a test can open a window by name. Each library's install() adds its
/// windows when the program starts:
///
///     PARV_ADD_WINDOW(frmUserList);
///
/// Nothing adds itself: a window missing from its library's install() is missing from the program.
class WindowCatalog
{
public:
    /// Gives the window, created but not necessarily shown; the caller does not own it.
    using Factory = std::function<QWidget *()>;

    /// Adds (or replaces) the window of that name.
    static void add(const QString &name, Factory factory);
    static void remove(const QString &name);
    /// Names in alphabetical order.
    static QStringList names();
    static bool contains(const QString &name);
    /// The window of that name, or nullptr when none is in the catalogue.
    static QWidget *create(const QString &name);
};

/// Adds a window type by its class name; it opens as its program-wide instance.
#define PARV_ADD_WINDOW(Class)                                                                               \
    WindowCatalog::add(QStringLiteral(#Class), [] { return static_cast<QWidget *>(Forms::instance<Class>()); })
