#pragma once

#include "NormCheck.h"

#include "platform/data/Recordset.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>

/// The stock windows' prints: what each writes, and the call that writes it, on the program's two
/// print designs. The two stock lists wait for the copy design to take them: until then their
/// write answers false and writes nothing.
namespace StockPrints {

/// One cell of a stock list's workbook: every value as text, Unicode.
struct Cell
{
    QString address; ///< "B6"
    QString text;
    bool left = false; ///< texts left, numbers right
};

/// The cells of a stock view's raw-material list as its workbook takes them: the list's rows
/// from row 6, column A the row number, then the shown columns of `columns` in order; text
/// columns converted from TCVN3 and trimmed, number columns in their grid format.
QList<Cell> listCells(Recordset &list, const QList<GridColumn> &columns);

/// The signed list of products without norms on the ruled-list design (template BCQD79_08):
/// `sheet` made from `list`. True when its preview was shown; an empty list gets its notice.
bool writeNormCheck(const NormCheck::Sheet &sheet, const Recordset &list);
/// The older view's stock list (copy design, template TheoDoiTonNPL).
bool writeStock(const QList<Cell> &cells);
/// The stock view without settlement's list (copy design, template TheoDoiTonNPLKhongCanTL).
bool writeFreeStock(const QList<Cell> &cells);

} // namespace StockPrints
