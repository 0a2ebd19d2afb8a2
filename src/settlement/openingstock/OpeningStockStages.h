#pragma once

#include <QList>
#include <QString>

class Connection;

/// Registration and inspection of the declarations an opening-stock import has just stored, a
/// few hundred at a time: the rows StageWriter's registerDeclaration() and inspect() leave, one
/// declaration after the other, are written by one statement per table and group. A year's
/// workbook stores tens of thousands of declarations, and two dozen statements each made the
/// stages most of the import's time (on PostgreSQL a round trip each).
///
/// Runs inside the caller's transaction and raises Error at the first failure.
namespace OpeningStockStages {

struct Stored
{
    qint32 key = 0;    // _DToKhaiMDID
    qint32 number = 0; // SOTK
    int year = 0;      // NAMDK
};

/// Every declaration given has its header and declared lines (DHANGMDDK) stored, the lines with
/// their customs key (number, type, office, year): the inspected and taxed copies of them are made,
/// set 0 of the adjustments is made anew from the inspected lines, effective from the header's
/// actual import or export date, and the header's state becomes "K".
void registerAndInspect(Connection &connection, const QList<Stored> &declarations, const QString &type,
                        const QString &office);

} // namespace OpeningStockStages
