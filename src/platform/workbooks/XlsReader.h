#pragma once

#include <QString>
#include <memory>

struct WorkbookData;

/// Reads a legacy .xls workbook (users' own files; the program never writes one): sheet names,
/// which sheets are hidden, and cell values with their number formats. Formula cells arrive as
/// the results they were saved with; fonts, borders and merged blocks do not come through.
namespace XlsReader {
/// True when the file starts like a legacy compound document.
bool looksLikeXls(const QString &path);
/// Raises Error 1004 when the file is missing, protected or cannot be read.
std::unique_ptr<WorkbookData> read(const QString &path);
} // namespace XlsReader
