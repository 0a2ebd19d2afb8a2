#pragma once

#include <QString>
#include <QStringList>

namespace ColumnImport {
class Sheet;
}

/// What the two correction windows share in reading their sheet.
namespace CorrectionSheet {

/// Reads the rows of the sheet at `index` from the first row typed down to the first row whose
/// end cell, trimmed, is blank, keeping the cells of `columns`; answers the first row. Raises
/// Error (in Vietnamese) for a first row that is no whole number from 1 to 32767, and for data
/// that go on past row 32767, which the row counter cannot reach: then nothing is written.
qint32 read(ColumnImport::Sheet &sheet, int index, const QString &firstRowText, const QString &endColumn,
            const QStringList &columns);

} // namespace CorrectionSheet
