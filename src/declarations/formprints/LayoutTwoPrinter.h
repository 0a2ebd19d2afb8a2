#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class QDate;
class Recordset;
class Workbook;
class WorkbookApplication;
class WorkbookSheet;

/// What the layout-2 prints share: the set-up, the cell writes, the finishing.
namespace LayoutTwo {
/// Registers the windows' "In TK 79" command once the prints are complete.
void installLinks();

/// One form of the layout: its template's base name ("ToKhaiHQ2N") and where its failures are
/// logged.
struct Form
{
    QString baseName;
    QString location;
};

/// The template's file name ("ToKhaiHQ2N.xls").
QString templateName(const Form &form);
/// The working copy's name: the base name, "_", the declaration number as stored and ".xls"
/// (a declaration without a number gives "<base>_.xls").
QString copyName(const Form &form, const QVariant &sotk);

/// The five worksheets by position, the first active when the cell maps start.
using Sheets = std::array<WorkbookSheet *, 5>;

/// Fills the cells of a form from the declaration row; false when it ended the print itself.
using Fill = std::function<bool(WorkbookApplication &excel, Workbook &book, const Sheets &sheets,
                                const Recordset &declaration)>;

/// One print of the DToKhaiMD row `key`: "no declaration chosen" when there is none (nothing else
/// happens), else the working copy filled by `fill`, the third sheet hidden, "A1" of the active
/// sheet selected, saved and shown with its first sheet in front. Failures go through the frame's
/// declaration-form notices. True when shown.
bool print(const Form &form, qint32 key, const Fill &fill);
/// The same print of the row that `declarationSql` (one bound key) selects.
bool print(const Form &form, const QString &declarationSql, qint32 key, const Fill &fill);

// The value rules of the cell maps.

/// The value appended to an empty text: Null gives the empty text, a number its plain digits
/// ("1234.5", "-3"), a text itself.
QString plain(const QVariant &value);
/// A text column: trimmed, TCVN3 to Unicode; Null gives the empty text.
QString text(const QVariant &value);
/// A name: as text, without its carriage returns (line feeds stay).
QString name(const QVariant &value);
/// A number in the Vietnamese notation, rounded at `decimals` when given; zero and Null give the
/// empty text.
QString number(const QVariant &value, std::optional<int> decimals = std::nullopt);
/// A date under a QDate/QDateTime format ("dd/MM/yyyy"); Null gives the empty text.
QString date(const QVariant &value, const QString &format = QStringLiteral("dd/MM/yyyy"));
/// The name of a coded item in its catalogue, in Unicode; empty without a row.
QString lookup(const QString &table, const QString &keyColumn, const QString &resultColumn,
               const QVariant &code);
/// The taxes of one import goods line, as the line's tax row and its special consumption tax row
/// show them.
struct ImportTaxes
{
    QVariant taxable, dutyRate, duty, vatRate, vat, exciseRate, excise, otherRate, other;
};
/// The tax row of the import line numbered `ordinal` at `row` (and the row under it when the line
/// bears special consumption tax), in the columns of the first sheet or of an annex page.
void writeImportTaxes(WorkbookApplication &excel, const ImportTaxes &taxes, int ordinal, int row,
                      bool annexPage);
/// A number's whole units, halves to the even neighbour; Null gives 0.
double wholeUnits(const QVariant &value);
/// The cell write: the value typed into the cell at `address` of the active sheet.
void put(WorkbookApplication &excel, const QString &address, const QVariant &value);

/// The receipt number in the top corner at `address`: "Sè TN K§T:" and `number`, small and
/// to the right.
void writeReceipt(WorkbookApplication &excel, const QString &address, const QString &number);
/// The date line under the signature, "Ngµy d th¸ng m n¨m y", in Unicode.
QString dateLine(const QDate &day);
/// The papers attached on the import form, J44 to O47: originals and copies of the commercial
/// contract, the invoice, the packing list and the bill of lading, from the declaration's columns.
void writeImportPapers(WorkbookApplication &excel, const std::function<QVariant(const char *column)> &column);

/// One part of the line of packages and weights: its label, the field and its unit (TCVN3).
struct PackagePart
{
    QString label;
    QVariant value;
    QString unit;
};
/// The line of packages and weights, in Unicode: "Sè kiÖn: " and the packages when they are
/// given (0 too), then every given part as label, number and unit, each after "; " when the
/// packages were given; trimmed.
QString packageText(const QVariant &packages, const QList<PackagePart> &parts);

/// The cells of a boxed code: one a character of the trimmed code, from `colfrom` along row
/// `rowfrom`; only the last letter of a two-letter start advances ("AF" gives AF, AG, AH..).
QStringList boxCells(const QString &colfrom, int rowfrom, const QString &code);
/// Writes the boxed code on `sheet`, whichever sheet is active.
void fillBoxes(WorkbookSheet &sheet, const QString &colfrom, int rowfrom, const QString &code);

// The annex pages: 36 rows a page, nine slots, two for a line that bears special consumption tax.

constexpr int kAnnexPageRows = 36;
constexpr int kAnnexSlots = 9;

/// The goods rows of the lines: one a line, two for a line that bears special consumption tax.
int goodsRows(const QList<bool> &twoSlots);

/// Where a goods line goes on the annex: its page (from 1) and its first slot (0 to 8).
struct AnnexPlace
{
    int page = 1;
    int slot = 0;
    bool operator==(const AnnexPlace &other) const = default;
};

/// The places of the lines, in order, from whether each takes two slots. A page ends when its
/// nine slots are used, or when one is left and the next line needs two; a line never straddles
/// two pages and no empty page follows the last line.
QList<AnnexPlace> annexPlaces(const QList<bool> &twoSlots);
/// The number of pages the places fill (0 without lines).
int annexPages(const QList<AnnexPlace> &places);
/// The row above page `page` of the annex sheet (0 for the first).
inline int annexTop(int page)
{
    return kAnnexPageRows * (page - 1);
}
/// Hides the annex, blank-page and fifth sheets: every goods line stood on the first sheet.
void hideAnnexSheets(const Sheets &sheets);
/// Page `page` (from 2) of the annex sheet (the second), pasted from the blank page (the third);
/// the annex sheet is active again afterwards.
void appendAnnexPage(WorkbookApplication &excel, const Sheets &sheets, int page);

/// The sums of goods lines, of a form or of an annex page: the values at four decimals; duty, VAT
/// with the special consumption tax and other charges in whole units. Nulls count as nothing.
struct GoodsTotals
{
    double value = 0;
    double duty = 0;
    double vat = 0;
    double other = 0;

    void add(const QVariant &lineValue, const QVariant &lineDuty, const QVariant &lineVat,
             const QVariant &lineExcise, const QVariant &lineOther);
};
/// The foot of annex page `page`: the value as `valueText`, the taxes in whole units.
void writePageTotals(WorkbookApplication &excel, int page, const QString &valueText,
                     const GoodsTotals &totals);
/// The lines over the annex pages at their places. The annex sheet is activated and every page
/// gets its head: its number in J3, `sotk` in J4 and in J5 `firstDate` on the first page, `date`
/// on the others, each further page pasted from the blank page first. `line(k, place)` writes
/// line k; `pageEnd(page)` closes each page after its last line.
void writeAnnexPages(WorkbookApplication &excel, const Sheets &sheets, const QList<AnnexPlace> &places,
                     const QVariant &sotk, const QString &firstDate, const QString &date,
                     const std::function<void(qsizetype k, const AnnexPlace &place)> &line,
                     const std::function<void(int page)> &pageEnd);
} // namespace LayoutTwo
