#pragma once

#include <QList>
#include <QString>

/// New HS codes for the current enterprise's raw materials or products from the rows of a
/// user's workbook: each row's item, found by its code, takes the row's HS code, under every
/// customs office of the enterprise. All rows in one transaction on the working connection.
namespace HsCodeReplacement {

/// The table and key column that a kind of item ("NPL", "SP"; "TB" and "HM" under the
/// processing-contract regime "GC") names. A kind that names none leaves both as they are.
void chooseTable(const QString &kind, const QString &regime, QString &table, QString &keyColumn);

/// One row of the workbook, the texts as read.
struct Row
{
    qint32 row = 0;
    QString code;
    QString hsCode;
};

/// Writes the rows in order into `table` (one of the tables chooseTable gives, with its key
/// column; anything else raises Error), limited to the contract `contractKey` when it is above
/// 0. False after a statement failed (reported): nothing is kept then. A failed transaction
/// raises Error.
bool apply(const QString &table, const QString &keyColumn, qint32 contractKey, const QList<Row> &rows);

} // namespace HsCodeReplacement
