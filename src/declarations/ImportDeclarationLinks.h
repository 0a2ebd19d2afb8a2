#pragma once

#include <QString>

#include <functional>

class clsToKhaiNhapForm;

/// The windows and members of other subsystems that the import declaration window reaches
/// (inspection, tax, stock, finder, printers, exchange, workbook transfer...). The subsystem that
/// builds one registers it here at start under its own name; until then the button or key that
/// leads to it stays disabled and does nothing.
namespace ImportDeclarationLinks {

using Link = std::function<void(clsToKhaiNhapForm &form)>;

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
