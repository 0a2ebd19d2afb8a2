#include "StockPrints.h"

#include "common/Convert2Unicode.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/workbooks/WorkbookAddress.h"

namespace StockPrints {

namespace {
constexpr int kFirstRow = 6;
} // namespace

QList<Cell> listCells(Recordset &list, const QList<GridColumn> &columns)
{
    QList<Cell> cells;
    RecordsetPtr walk = list.clone();
    int row = kFirstRow;
    for (walk->moveFirst(); !walk->eof(); walk->moveNext(), ++row) {
        const QString rowText = QString::number(row);
        cells.append({QStringLiteral("A") + rowText, QString::number(row - kFirstRow + 1), false});
        int column = 2;
        for (const GridColumn &c : columns) {
            if (!c.visible || !c.isBound()) {
                continue;
            }
            const QVariant value = walk->value(c.dataField);
            const bool number = DisplayFormat::isNumberFormat(c.format);
            cells.append({WorkbookAddress::columnLetters(column++) + rowText,
                          number ? DisplayFormat::format(value, c.format) : TCVN3ToUnicodeTrim(value),
                          !number});
        }
    }
    return cells;
}

bool writeNormCheck(const NormCheck::Sheet &)
{
    return false;
}

bool writeStock(const QList<Cell> &)
{
    return false;
}

bool writeFreeStock(const QList<Cell> &)
{
    return false;
}

} // namespace StockPrints
