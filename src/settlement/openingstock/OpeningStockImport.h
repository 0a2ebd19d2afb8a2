#pragma once

#include <QList>
#include <QString>

class QWidget;

/// The imports of opening-stock declarations from workbooks of both layouts: one pipeline driven
/// by a layout table (OpeningStockLayout).
///
/// Every declaration of the workbook not stored yet becomes a DTOKHAIMD row marked SoHSTK
/// "Import" with its goods lines in DHANGMDDK, registered and inspected. Headers, lines, totals,
/// registration and inspection of the whole workbook are one transaction: a refusal or a failure
/// leaves nothing of it stored.
namespace OpeningStockImport {

enum class Layout {
    First = 1,
    Second = 2,
};

struct Result
{
    enum class Outcome {
        Cancelled, // no file chosen, or stopped (by the clerk, or while other workstations held the tables)
        Nothing,   // the workbook adds no declaration
        Refused,   // a goods code missing from the catalogues
        Failed,
        Imported,
    };
    Outcome outcome = Outcome::Cancelled;
    QList<qint32> keys; // the declarations stored, in the order of their opening rows
    /// Whether the window's list should be loaded again.
    bool reload = false;
};

/// Imports the workbook at `path` and tells the clerk the outcome.
Result importFile(Layout layout, const QString &path);

/// Lets the clerk choose a workbook of `layout`, stores the declarations it holds that are not
/// stored yet and tells the outcome. True when the window's list should be loaded again.
bool importWorkbook(Layout layout, QWidget *parent);

} // namespace OpeningStockImport
