#include "CorrectionSheet.h"

#include "common/ColumnImport.h"
#include "platform/core/Error.h"

namespace {

const QString source = QStringLiteral("CorrectionSheet");
constexpr long overflow = 6;

} // namespace

qint32 CorrectionSheet::read(ColumnImport::Sheet &sheet, int index, const QString &firstRowText,
                             const QString &endColumn, const QStringList &columns)
{
    const std::optional<qint32> firstRow = ColumnImport::firstRowOf(firstRowText);
    if (!firstRow) {
        throw Error(overflow, source,
                    QStringLiteral("Hµng ®Çu ph¶i lµ sè nguyªn tõ 1 ®Õn 32767: ") + firstRowText);
    }
    // One row beyond the counter's reach tells whether the data stop in time.
    sheet.read(index, *firstRow, endColumn, columns, ColumnImport::Sheet::EndTest::Trimmed,
               ColumnImport::MaxRow + 1);
    if (sheet.isLine(ColumnImport::MaxRow + 1)) {
        throw Error(overflow, source, QStringLiteral("D÷ liÖu v\u00ad\u00eet qu¸ dßng 32767."));
    }
    return *firstRow;
}
