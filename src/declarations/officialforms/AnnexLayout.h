#pragma once

#include <QList>
#include <QString>

/// Where the goods lines and the containers of a layout-50 or layout-60 declaration form go: the
/// first sheet, the annex pages both share on the second sheet (each further page pasted from the
/// blank page of the third), and the container list of the fourth sheet (further pages pasted from
/// the fifth). Pure: counts in, rows and cells out, so a form fills its workbook straight from it.
namespace AnnexLayout {

enum class Form {
    ImportFifty, ///< "ToKhaiHQ4N": pages of 51 rows, 3 goods lines and 4 containers a page
    ExportFifty, ///< "ToKhaiHQ4X": pages of 53 rows, 7 and 7
    ImportSixty, ///< "ToKhaiHQ5N_KTX": pages of 52 rows, 3 and 4, and the container list
    ExportSixty, ///< "ToKhaiHQ5X_KTX": pages of 53 rows, 7 and 7, and the container list
};

/// Worksheets by position in the form's workbook (the layout-50 forms have the first three).
constexpr qint32 kFirstSheet = 1;
constexpr qint32 kAnnexSheet = 2;
constexpr qint32 kBlankAnnexPage = 3;
constexpr qint32 kListSheet = 4;
constexpr qint32 kBlankListPage = 5;

/// From this many containers on, the containers leave the first sheet for the annex (and the list).
constexpr qint32 kContainersOffFirstSheet = 5;

/// One cell of a sheet: its column letters and its row ("B" and 62 give B62).
struct Cell
{
    QString column;
    qint32 row = 0;

    QString address() const { return column + QString::number(row); }
    bool operator==(const Cell &other) const = default;
};

/// Where a goods line goes. Page 0 is the first sheet, page p > 0 annex page p.
struct GoodsPlace
{
    qint32 line = 0; ///< its position among the declaration's goods lines, from 1
    qint32 page = 0;
    qint32 row = 0; ///< the description row
    /// The first of its tax rows; the further taxes follow one row apart, in the form's order.
    qint32 taxRow = 0;
    qint32 totalRow = 0; ///< the line's tax total; 0 where the form has none

    bool operator==(const GoodsPlace &other) const = default;
};

/// Where a container goes: on the first sheet, or on an annex page and on the container list.
struct ContainerPlace
{
    qint32 number = 0;        ///< its running number, from 1, as printed in column B
    qint32 firstSheetRow = 0; ///< 0 when it is not on the first sheet
    qint32 annexPage = 0;     ///< 0 when it is not on the annex
    qint32 annexRow = 0;
    qint32 listPage = 0; ///< 0 when the form has no list or the container is not on it
    qint32 listRow = 0;

    bool operator==(const ContainerPlace &other) const = default;
};

/// What a page header cell receives; the form's filling maps each to its value.
enum class HeaderValue {
    CurrentOffice,     ///< the name of the customs office of the log-on
    Office,            ///< the name of the declaration's customs office (`Ma_HQ`)
    EntryOffice,       ///< the name of the office at the border gate (`Ma_HQ_CK`)
    BorderGate,        ///< the name of the border gate (`MA_CK`)
    PageNumber,        ///< the page's number, as a number
    RegisteredAt,      ///< `NGAY_DK` as "dd/mm/yyyy HH:MM:SS", "" when Null
    DeclarationNumber, ///< `SOTK` as stored
    TypeCode,          ///< `MA_LH` as stored
    TypeCodeUnicode,   ///< `MA_LH` trimmed and converted
    PrintDate,         ///< the date line of today (day, month and year in words)
    EnterpriseName,    ///< the current enterprise's name, converted
    EnterpriseCode,    ///< the current enterprise's code, as held
};

struct HeaderCell
{
    Cell cell;
    HeaderValue value = HeaderValue::PageNumber;

    bool operator==(const HeaderCell &other) const = default;
};

/// The header of one page of the annex sheet or of the container list sheet.
struct PageHeader
{
    qint32 sheet = kAnnexSheet;
    qint32 page = 1;
    QList<HeaderCell> cells;
};

/// One further page: the whole rows `rows` ("1:51") of `fromSheet` pasted with everything at `at`
/// of `toSheet`. Pages do not overlap, so every copy may be made before any value is written.
struct PageCopy
{
    qint32 fromSheet = kBlankAnnexPage;
    QString rows;
    qint32 toSheet = kAnnexSheet;
    Cell at;
    qint32 page = 0;
};

/// What a page total cell adds up over the page's goods lines or containers.
enum class PageSum {
    DeclaredValue,     ///< `TRIGIA_KB` of the goods lines
    ExportDuty,        ///< `THUE_XNK` of the goods lines
    OtherCharges,      ///< `TRIGIA_THUKHAC` of the goods lines
    ContainerQuantity, ///< `LUONG` of the containers
    ContainerWeights,  ///< the weight text of the containers' `TR_LUONG` and `TR_LUONG_NET`
};

struct TotalCell
{
    Cell cell;
    PageSum sum = PageSum::DeclaredValue;

    bool operator==(const TotalCell &other) const = default;
};

/// The totals of one annex page over the goods lines (or the containers) it holds: those of
/// index `first` (from 0) to `first + count - 1`.
struct PageTotal
{
    qint32 page = 1;
    bool containers = false;
    qint32 first = 0;
    qint32 count = 0;
    QList<TotalCell> cells;
};

/// A manual page break of a sheet: a new page starts at the cell's row (horizontal) or at its
/// column (vertical).
struct PageBreak
{
    qint32 sheet = kAnnexSheet;
    bool horizontal = true;
    Cell before;

    bool operator==(const PageBreak &other) const = default;
};

struct Arrangement
{
    /// The number of annex sheets the first sheet shows (AC8).
    qint32 annexCount = 0;
    /// The annex pages the second sheet holds (0 when it is hidden), and the container list's.
    qint32 annexPages = 0;
    qint32 listPages = 0;
    bool goodsOnAnnex = false;
    bool containersOnAnnex = false;
    QList<GoodsPlace> goods;
    QList<ContainerPlace> containers;
    /// In page order: the annex pages, then the list pages.
    QList<PageCopy> copies;
    /// One for each page printed, annex pages first, then list pages.
    QList<PageHeader> headers;
    /// In page order: the goods pages' totals, then the container pages'.
    QList<PageTotal> totals;
    /// The sheets hidden when the print ends (the blank pages always), by position.
    QList<qint32> hiddenSheets;
    QList<PageBreak> breaks;
};

/// The annex sheet count of the first sheet (AC8) for these counts.
qint32 annexCount(Form form, qint32 goodsLines, qint32 containers);

/// Everything the form's goods, containers and annex pages need; linear in the counts (negative
/// counts are taken as none).
Arrangement arrange(Form form, qint32 goodsLines, qint32 containers);

/// The sheets of the form's workbook: three for layout 50, five for layout 60.
qint32 sheetCount(Form form);

/// The rows of an annex page of the form.
qint32 annexPageRows(Form form);

} // namespace AnnexLayout
