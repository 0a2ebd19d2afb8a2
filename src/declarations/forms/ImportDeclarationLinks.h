#pragma once

#include "DeclarationLinks.h"

#include <QString>

#include <functional>

class clsToKhaiNhapForm;

/// The links of the import declaration window (DeclarationLinks): registered by name, run with
/// the window's controller.
namespace ImportDeclarationLinks {

using Link = std::function<void(clsToKhaiNhapForm &form)>;

/// The import window's table.
DeclarationLinks &table();

/// Registers (or with an empty link removes) the link of that name ("frmKiemHoa", "cmdINTK", ...).
void set(const QString &name, Link link);
bool has(const QString &name);
/// Runs the link; false when none is registered.
bool run(const QString &name, clsToKhaiNhapForm &form);

/// The link each placeholder control leads to, by control name ("cmdKiemHoa" -> "frmKiemHoa").
QString linkOf(const QString &control);
/// The controls that lead to links, in the window's order.
const QList<QString> &linkedControls();

} // namespace ImportDeclarationLinks
