#pragma once

#include "WorkbookData.h"

#include <QString>
#include <functional>

/// Writes a workbook as an .xlsx file: cells with their formats, formulas with their results,
/// merged blocks, row heights and column widths, hidden sheets, print set-up, page breaks,
/// print area and titles, filters. The file is written beside the target and moved over it
/// only when complete, so a failure never leaves half a file under the name.
namespace XlsxWriter {
/// Raises Error (70 when the file cannot be replaced, 75 for any other file failure).
void write(const WorkbookData &data, const QString &path);
/// Told now and then how many of the workbook's rows are written of all; it may throw to stop
/// the save, which then leaves no file.
using Progress = std::function<void(qint64 done, qint64 all)>;
/// As write(), with the formulas' results taken from `evaluation` (of `data` as it stands).
void write(const WorkbookData &data, const QString &path, WorkbookData::Evaluation &evaluation,
           const Progress &progress = {});
} // namespace XlsxWriter
