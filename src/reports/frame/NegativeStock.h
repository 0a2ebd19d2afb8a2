#pragma once

#include "ReportSheet.h"

#include <QString>

/// What the lists of raw materials left negative after a batch share, whichever engine's results
/// they read (BCMR01 and the first engine's extended list and letter): the last-use statement and
/// a listed row's cells.
namespace ThanhLyE_BC {

/// The tables the last-use statement reads: allocation rows, the raw-material catalogue and the
/// units, the program's own table names.
struct LastUseTables
{
    QString allocation = QStringLiteral("ETLNPLSD");
    QString materials = QStringLiteral("SNPL");
    QString units = QStringLiteral("SDVT");
};

/// Rows Ma_NPL, Ten_NPL, TON, NGAY_DKX, Ten_DVT of the raw materials whose last allocation row
/// that carries an export declaration leaves TON below 0, by NGAY_DKX then Ma_NPL. Bound in
/// order: batch, enterprise, office, then the same three again.
QString lastUseNegativeSql(const LastUseTables &tables);

/// One listed row's code, name (Unicode), remaining quantity and unit, columns B to E of `row`.
void materialCells(ReportSheet::Plan &plan, int row, const ReportSheet::SourceRow &material);

} // namespace ThanhLyE_BC
