#pragma once

// What the workbook targets share: the input as a file (the readers open files), and a pass over
// what was read that works out every cell as the program would show it.

#include "platform/core/Error.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookData.h"
#include "platform/workbooks/WorkbookFormula.h"
#include "platform/workbooks/WorkbookNumberFormat.h"
#include "platform/workbooks/WorkbookText.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <memory>
#include <unistd.h>

namespace FuzzSupport {

/// This process's own file, where the input goes for a reader that opens files.
inline const QString &inputPath()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("parv-fuzz-%1.input").arg(getpid()));
    return path;
}

inline void writeInput(const uint8_t *data, size_t size)
{
    QFile file(inputPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
}

/// Works out and shows every cell, moves every formula, as reading and printing a workbook do.
inline void exercise(const WorkbookData &data)
{
    WorkbookData::Evaluation evaluation(data);
    for (size_t s = 0; s < data.sheets.size(); ++s) {
        const WorkbookSheetData &sheet = *data.sheets[s];
        for (const auto &[row, rowData] : sheet.rows) {
            for (const WorkbookCell &cell : rowData.cells) {
                const WorkbookValue value = evaluation.value(int(s), row, cell.column);
                (void)WorkbookNumberFormat::text(value, data.styles.at(cell.style).numberFormat);
                if (value.kind == WorkbookValue::Kind::Text) {
                    (void)WorkbookText::toStored(value.text);
                }
                if (cell.hasFormula()) {
                    (void)WorkbookFormula::toR1C1(cell.formula(), row, cell.column);
                    (void)WorkbookFormula::moved(cell.formula(), 3, -2);
                    (void)WorkbookFormula::rowsShifted(cell.formula(), sheet.name, sheet.name, row, -1);
                }
            }
        }
        (void)sheet.usedRect();
    }
}

/// Reads the file with a reader that raises Error for what it refuses, then exercises what was
/// read.
template<typename Read>
int run(Read read)
{
    // The character tables lie in the checkout, not beside the target.
    static const bool tables = [] {
        Tcvn3::setTableFolder(QStringLiteral(PARV_RESOURCES));
        return true;
    }();
    (void)tables;
    try {
        const std::unique_ptr<WorkbookData> book = read(inputPath());
        exercise(*book);
    } catch (const Error &) {
        // refused with a reason: what a damaged file should get
    }
    return 0;
}

} // namespace FuzzSupport
