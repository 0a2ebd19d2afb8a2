#pragma once

#include <QString>

/// The WorkbookDump text of a workbook file the program showed to the user (a path the dialog
/// double recorded as opened); empty when the file cannot be read.
namespace ShownWorkbook {
QString dump(const QString &path);
} // namespace ShownWorkbook
