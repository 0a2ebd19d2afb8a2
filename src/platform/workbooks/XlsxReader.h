#pragma once

#include <QString>
#include <memory>

struct WorkbookData;

/// Reads an .xlsx file into a workbook: cells (shared, inline and rich texts as plain text;
/// shared formulas each in its own cell), formats, merged blocks, row heights and column widths,
/// sheet visibility, print set-up, page breaks, print area and titles, filters, the theme.
/// Drawings, comments, conditional formats and validations are not kept.
namespace XlsxReader {
/// True when the file starts like a zip package.
bool looksLikeXlsx(const QString &path);
/// Raises Error 1004 when the file is missing or is not a workbook that can be read.
std::unique_ptr<WorkbookData> read(const QString &path);
} // namespace XlsxReader
