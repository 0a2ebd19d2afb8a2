#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Workbook;

/// The declaration workbook: one stored declaration with its declared and inspected goods lines,
/// written from the template "ToKhaiExport.xls" of the "Template" folder. Sheet 1 "KhaiToKhai"
/// holds the header in row 5 (A to AY), sheet 2 "KhaiHang" the declared lines and sheet 3
/// "HangKiemHoa" the inspected lines, captions in row 1 (A to V). Texts leave in Unicode.
namespace DeclarationWorkbook {

/// The template's name as the program spells it.
QString templateName();
/// The 22 goods-sheet captions (TCVN3), A to V.
const QStringList &goodsCaptions();
/// The goods line columns behind the goods-sheet columns A to V.
const QStringList &goodsFields();
/// A number as the workbook carries it in text cells: plain decimal, point separator, no grouping.
QString numberText(const QVariant &value);

/// How a writer of the workbook fills what the writers differ in.
struct Style
{
    /// "N" writes NUOC_XK into L5, anything else NUOC_NK; empty: the declaration's own _XorN.
    QString direction;
    /// Header dates as the text of the stored value in cells that keep their format, instead of
    /// "yyyy-MM-dd" in text cells.
    bool storedDates = false;
    /// A null goods name or unit code writes an empty cell instead of failing.
    bool emptyForNull = false;
    /// G5 and H5 (the commercial invoice) are written; false leaves them as the template has them.
    bool tradeInvoice = true;
    /// The caption of column R of the inspected goods sheet (TCVN3); empty: the goods sheet's.
    QString inspectedPriceCaption;
};

/// The opening-stock window's writer: the declaration decides the country column, dates go in
/// as stored, a goods line without a name or unit still goes in.
Style openingStockStyle();

/// The declaration windows' writer ("->Excel"): the window's direction decides the country
/// column; the export window leaves the commercial invoice cells alone and heads column R of the
/// inspected goods "DGia_TT"; a goods line without a name or unit still goes in.
Style windowStyle(const QString &XorN);

/// Fills a workbook opened from the template with the declaration of `key` of the current
/// enterprise. `direction` is the finder's ("N" writes NUOC_XK into L5, anything else NUOC_NK).
/// Raises Error (a missing declaration, a null goods name or unit code, the database).
void write(Workbook &book, qint32 key, const QString &direction);
void write(Workbook &book, qint32 key, const Style &style);

/// KhaiBaoByExcel: writes the declaration into the template and shows the workbook to the user.
/// A failure is reported and the half-written workbook closed unseen; false then.
bool exportDeclaration(qint32 key, const QString &direction);
bool exportDeclaration(qint32 key, const Style &style);

} // namespace DeclarationWorkbook
