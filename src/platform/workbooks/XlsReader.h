#pragma once

#include <QString>
#include <memory>

struct WorkbookData;

/// Reads a legacy .xls workbook (users' own files; the program never writes one): sheet names
/// and cell values. Numbers, texts and dates come through; formats, merged blocks and formulas
/// of such files do not (formulas arrive as their saved results).
namespace XlsReader {
/// True when the file starts like a legacy compound document.
bool looksLikeXls(const QString &path);
/// Raises Error 1004 when the file is missing, protected or cannot be read.
std::unique_ptr<WorkbookData> read(const QString &path);
} // namespace XlsReader
