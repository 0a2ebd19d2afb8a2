#pragma once

#include "DeclarationLinks.h"

#include <QString>

#include <functional>

class clsToKhaiXuatForm;

/// The links of the export declaration window (DeclarationLinks): registered by name, run with
/// the window's controller. Besides its placeholder controls the window runs "frmSPTKFromEXcel"
/// and "frmNPLTKFromEXcel" (F6), "ImportToKhai" (F2) and "frmThongBao4" (the HS-code guide).
namespace ExportDeclarationLinks {

using Link = std::function<void(clsToKhaiXuatForm &form)>;

/// The export window's table.
DeclarationLinks &table();

/// Registers (or with an empty link removes) the link of that name.
void set(const QString &name, Link link);
bool has(const QString &name);
/// Runs the link; false when none is registered.
bool run(const QString &name, clsToKhaiXuatForm &form);

} // namespace ExportDeclarationLinks
