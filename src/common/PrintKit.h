#pragma once

#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookRange.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class WorkbookApplication;
class WorkbookSheet;

/// What the schedule prints and workbook lists share: how a stored value becomes a cell (as the
/// clerk would type it, in Unicode, an empty field leaving its cell empty), the template header
/// and footer, and the two designs every schedule output is an instance of. The settlement
/// reports write their cells by the same rules.
namespace PrintKit {

/// "Class:<owner>\Sub:<member>()\", the location text of a print's failures.
QString location(const char *owner, const char *member);
/// The current enterprise's code and customs office, trimmed.
QString enterprise();
QString office();

/// A value as text; Null gives an empty text.
QString text(const QVariant &value);
/// A TCVN3 value as the Unicode text a cell gets, trimmed.
QString shown(const QVariant &value);
/// "DD/MM/YYYY", or nothing for a missing date, whichever form the driver gives the date in.
QString dateText(const QVariant &value);
/// A number in its plain form, no rounding and no grouping.
QString numberText(const QVariant &value);
/// What a field gives a cell: numbers as numbers, texts in Unicode, dates as "DD/MM/YYYY",
/// nothing for Null.
QVariant cellValue(const QVariant &value);
/// Writes the value as typed; Null and an empty text leave the cell as it is.
void put(WorkbookRange cell, const QVariant &value);
/// "SOTK/Ten_VT" as the schedules show a declaration; an empty part keeps the "/".
QString declarationText(const QVariant &number, const QVariant &type);

/// Fills the placeholders of a template cell; its text stays text whatever it now looks like.
void fillPlaceholders(WorkbookRange cell, const QList<std::pair<QString, QString>> &replacements);
/// "(Ngay)", "(Thang)" and "(Nam)" by today's date.
QList<std::pair<QString, QString>> todayPlaceholders();
/// The department's place name of the office without "Tỉnh", then today's date (TCVN3).
QString placeAndDate(const QString &office);

/// The frame of a schedule table: no diagonals, thin edges and columns, rows parted by `inside`.
void frame(WorkbookRange block, int insideStyle, int insideWeight);
/// The first sheet of a template of the "Template" folder, opened read-only.
WorkbookSheet &openTemplate(WorkbookApplication &excel, const QString &name);
/// Copies a block of the template's block sheet to a cell of the page.
void copyBlock(WorkbookSheet &blocks, const QString &block, WorkbookSheet &page, const QString &at);
/// The page active with A1 selected and the workbook finished for print (WorkbookPrintFinish),
/// then the print preview or the application shown.
void finish(WorkbookApplication &excel, WorkbookSheet &page, bool preview);

using CellOf = std::function<QVariant(const Recordset &)>;
/// cellValue of a field.
CellOf field(const char *name);
/// dateText of a field.
CellOf dayOf(const char *name);
/// The short name of the declaration type whose code the field holds; empty when unknown.
CellOf typeShortName(const char *codeField);
/// declarationText of a number field and a short-name field.
CellOf declarationAndType(const char *numberField, const char *typeField);

// ---------------------------------------------------------------------------------------------
// Workbook lists: a new workbook, headers in row 1, one row per stored row from row 2.

struct ListColumn
{
    QString header; // TCVN3
    CellOf value;
    /// The row's serial number instead of a value.
    bool serial = false;
};

struct ListLayout
{
    QString sheetName; // kept as the application names it when empty
    QString boldRange;
    QList<int> fitted; // columns (from 1) fitted to their contents
    QList<ListColumn> columns;
};

/// The columns 1 to n.
QList<int> firstColumns(int n);
/// Writes the rows into a new workbook and shows it, unsaved.
void writeList(WorkbookApplication &excel, const ListLayout &layout, Recordset &rows);
/// The stored rows of `sql` as a list; nothing for none.
void writeBatchList(const QString &sql, const QVariantList &params, const ListLayout &layout);

// ---------------------------------------------------------------------------------------------
// A schedule printed in place on its template's first sheet: the enterprise in the header, one
// line per row from a fixed row, the ruled block down to a least row (totals in its last row
// where asked), the note, place-and-date line and signatures below, in print preview.

struct InPlacePrint
{
    QString location;
    QString templateName;
    QString sql;
    QVariantList params;
    QString nothingText; // TCVN3
    /// The dossier's enterprise code and stored name for the header, its office for the footer.
    QString enterprise;
    QString enterpriseName;
    QString office;
    int headerRow = 3; // "(MaDN)" here, "(TenDN)" in the next row
    int firstRow = 10;
    int leastLastRow = 28;
    QChar lastColumn;
    QString rightBlock; // the footer's right-hand block, as "F%1:H%1"
    QString totals;     // columns summed in the last row of the block
    /// The cells of one row from B on, in order; may look further rows up (and throw on a
    /// failure, which ends the print as any other).
    std::function<QList<QVariant>(const Recordset &)> cells;
};

/// The cells of a row from a list of columns.
std::function<QList<QVariant>(const Recordset &)> cellsOf(const QList<CellOf> &columns);
/// Runs the print: the no-rows message when nothing is found, no workbook when anything fails
/// (reported with the print's location). True when the workbook was shown.
bool printInPlace(const InPlacePrint &p);

} // namespace PrintKit
