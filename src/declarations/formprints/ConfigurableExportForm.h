#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class WorkbookApplication;
class WorkbookSheet;
class clsToKhaiXuatForm;

/// The configurable export declaration form in a workbook: the template "configTKKDXExcel.xls"
/// filled in place (shown under its own name, never copied under another), its header boxes on
/// the first sheet, then one of two goods layouts chosen by the machine setting "SoDong", each
/// with annex sheets "PL1".. made from the page template "Sheet3".
namespace ConfigurableExportForm {

/// The template the form opens.
QString templateName();
/// A machine setting of the form (application "Hesk", section "UserInfo"); absent is empty.
QString setting(const QString &name);

/// Fills the form of the controller's declaration and shows it. Failures end the print unseen and
/// are told as the declaration forms tell them; a key without a declaration gets the notice to
/// choose one. True when shown.
bool InTKXKKDasExcel(clsToKhaiXuatForm &form);
bool print(qint32 key);

/// A code one character per cell along row `rowfrom` of `ws`, from column `colfrom` (one or two
/// letters; the last letter counts on). As many characters as the trimmed code has, taken from
/// the code as passed. A code that runs past column Z (or ?Z) fails.
void FillMDN(const QString &colfrom, int rowfrom, const QString &MDNGC, WorkbookSheet &ws);
/// The same from column `Beginstr` + `colfrom`, every character of the code as passed.
void FillMDN2(const QString &Beginstr, const QString &colfrom, int rowfrom, const QString &MDNGC,
              WorkbookSheet &ws);

/// Rows of an annex page's footer.
struct FooterRows
{
    int total;     ///< page number and value total
    int statement; ///< first row of the box, the declarant's statement
    int signature; ///< last row of the box, the signature caption
};
/// Right under `currentRow`, or (`isRoot`) at the fixed rows of a page of `rowPerPage` lines
/// whose footer block ends above `totalPage`.
FooterRows footerRows(int currentRow, bool isRoot, int totalPage, int rowPerPage);
/// The footer of one annex page on `ws` (the active sheet); `tongLuong` is not written.
void ModifyFootPageTKX(WorkbookApplication &excel, WorkbookSheet &ws, int iCurrentRow, int iCurrenPage,
                       double dTongLuong, double dTongTGNT, bool bIsRoot, int iTotalPage, int iRowPerPage);

/// One goods line as the annex paging sees it.
struct PagedLine
{
    bool numbered = true; ///< false for a D line (code "D" or none): no number, out of the totals
    double quantity = 0;
    double value = 0;
};
/// Where a line lands on the annex.
struct AnnexSlot
{
    int page = 0;
    int row = 0;
    int number = 0; ///< 0: unnumbered
};
/// A footer call closing a page.
struct AnnexFooter
{
    int afterLine = -1; ///< the footer follows the line of this index
    int page = 0;
    int row = 0;
    double quantity = 0;
    double value = 0;
    bool last = false;
};
struct AnnexPlan
{
    int pages = 0; ///< the page count written in T4 and F2
    QList<AnnexSlot> placed;
    QList<AnnexFooter> footers;
};
/// The first layout's annex: none up to 9 lines; otherwise 26 written lines a page from row 8,
/// D lines included, numbered lines counted across pages, each full page closed after its last
/// line (the last page as the last), a part-filled last page after the loop at its next free row.
AnnexPlan planFirstLayout(const QList<PagedLine> &lines);

/// The second layout's annex of `perPage` (P) lines a page, one empty row after every `block` (S)
/// lines: c = n + 26 (+1 when S does not divide n), N pages from c / P, the closing flag when 26
/// does not divide c. Every line is numbered. When the last page's footer would fall on its own
/// lines, it goes right under the last line. Requires block and perPage of 1 or more.
struct SecondPlan
{
    int basis = 0;     ///< c
    int sheets = 0;    ///< T4
    int pageTotal = 0; ///< N of F2
    int pagesMade = 0; ///< annex sheets made
    bool closing = false;
    QList<AnnexSlot> placed;
    QList<AnnexFooter> footers;
};
SecondPlan planSecondLayout(const QList<PagedLine> &lines, int block, int perPage);

/// Today's date as the form writes it: the clock's, unless a test has set another.
QDate today();
/// Sets the date today() answers; a null date gives the clock back.
void setToday(const QDate &date);

/// Registers the controller members it builds.
void installLinks();
} // namespace ConfigurableExportForm
