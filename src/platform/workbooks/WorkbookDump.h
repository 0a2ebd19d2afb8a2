#pragma once

#include <QString>

class Workbook;

/// A workbook written out as plain lines, for golden-file tests: per sheet its columns, rows,
/// cells (content, the text shown and every format that differs from the workbook's default),
/// merged blocks, page set-up and page breaks, and a calculation mode or view other than the
/// default. The same workbook always gives the same text.
namespace WorkbookDump {
QString text(const Workbook &workbook);
} // namespace WorkbookDump
