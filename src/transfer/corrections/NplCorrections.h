#pragma once

#include <QList>
#include <QString>

/// Raw-material names and HS codes rewritten from the rows of a user's workbook: each row's raw
/// material, found by its code among the current enterprise's and customs office's raw
/// materials, takes the row's name and HS code, and its norm lines take the name. All rows in
/// one transaction on the working connection: a row refused or a statement that fails leaves
/// every row as it was.
namespace NplCorrections {

/// One row of the workbook, the texts as read.
struct Row
{
    qint32 row = 0; ///< the sheet's row number, for the messages
    QString code;
    QString name;
    QString hsCode;
    QString unitName;
};

/// How a run ended.
struct Result
{
    enum class End {
        Done,        ///< every row written and committed
        UnknownCode, ///< `row`'s code names no raw material of the enterprise and office
        UnknownUnit, ///< `row`'s unit name names no unit of SDVT
        Failed,      ///< a statement failed and was reported; nothing kept
    };
    End end = End::Done;
    qint32 row = 0;
};

/// Writes the rows in order (a code given twice keeps the later row's texts). The unit name
/// must name a unit; the unit itself is not written. A failed look-up or transaction raises
/// Error; nothing is kept then either.
Result apply(const QList<Row> &rows);

} // namespace NplCorrections
