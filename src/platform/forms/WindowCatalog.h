#pragma once

#include "Forms.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

/// Every window type of the program registers here by its name, with a way to open it, so a
/// test can open each window that exists. A window's source registers it at its end:
///
///     PARV_REGISTER_WINDOW(frmUserList)
///
/// Registration happens when the program starts; a library's windows are registered in any
/// program that links the whole library (the all-windows test does).
class WindowCatalog
{
public:
    /// Gives the window, created but not necessarily shown; the caller does not own it.
    using Factory = std::function<QWidget *()>;

    /// Registers (or replaces) the window of that name.
    static void add(const QString &name, Factory factory);
    static void remove(const QString &name);
    /// Names in alphabetical order.
    static QStringList names();
    static bool contains(const QString &name);
    /// The window of that name, or nullptr when none is registered.
    static QWidget *create(const QString &name);

    struct Registrar
    {
        Registrar(const char *name, Factory factory) { add(QString::fromLatin1(name), std::move(factory)); }
    };
};

/// Registers a window type by its class name; it opens as its program-wide instance.
#define PARV_REGISTER_WINDOW(Class)                                                                          \
    static WindowCatalog::Registrar parvWindowRegistrar_##Class(                                             \
        #Class, [] { return static_cast<QWidget *>(Forms::instance<Class>()); });
