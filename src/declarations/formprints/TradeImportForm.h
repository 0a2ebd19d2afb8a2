#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

/// The trade import declaration form in a workbook, in its two variants.
namespace TradeImportForm {
/// Registers the controller members it builds.
void installLinks();

/// The default template, and the one of the enterprise named by Key_MADNTemplate32.
inline const QString defaultTemplate = QStringLiteral("configTKKDNExcel.xls");
inline const QString template32 = QStringLiteral("configTKKDNExcel32.xls");
/// The template of the print: the alternative one only when the setting is set and equals the
/// current enterprise's code exactly.
QString templateFor(const QString &template32Enterprise, const QString &currentEnterprise);

/// What a goods line's description is made of (TCVN3 as stored; nulls allowed).
struct GoodsNames
{
    QVariant MA_NPL_SP, TEN_HANG, TEN_HANG_E, GHI_CHU, LUONG_Y, KHO_Y, LUONG;
};
/// [code "/"] first name [" - " second name] [" " remark] [fabric measure]; the English name
/// comes first when `nameOrder` is "0".
QString goodsText(const GoodsNames &line, const QString &nameOrder);

/// The declaration's figures of the package line (nulls allowed).
struct PackageFigures
{
    QVariant PHI_BH, PHI_VC, MA_NT, SO_KIEN, TR_LUONG, TR_LUONG_Net, SO_CONTAINER, SO_CONTAINER40;
};
/// Insurance, freight, packages, weights and containers, as the form's package line (TCVN3).
QString packageText(const PackageFigures &figures);

/// Lines printed on the first sheet; more go to the annex sheets.
constexpr int firstSheetLines = 3;
/// Lines on one annex sheet.
constexpr int annexLines = 9;
/// Annex sheets of a declaration of that many lines: none up to three lines, else one per nine.
int annexSheets(int lineCount);
/// Where the line of that 0-based index stands on the annex sheets.
struct AnnexPlace
{
    int sheet;    ///< 1-based: the sheet "PL<sheet>"
    int goodsRow; ///< 8 to 16
    int taxRow;   ///< goodsRow + 12
};
AnnexPlace annexPlace(int index);

/// Prints the form of the declaration of that key; true when it was shown.
bool print(qint32 key);

/// The template of the second variant with the other-charges row.
inline const QString otherChargesTemplate = QStringLiteral("configTKKDNExcel1.xls");
/// How one print of the form runs; the defaults are the first variant's, less its template.
struct Variant
{
    QString templateName;
    QString location;
    /// The other charges in the invoice total.
    bool addsOtherCharges = false;
    /// The file number boxed at C1 instead of AE47.
    bool fileNumberAtC1 = false;
    /// The other-charges row in row 27, the package text moving to B28.
    bool otherChargesRow = false;
    QString invoiceCell = QStringLiteral("AC27");
};
/// The second variant's run: the other-charges row when the setting is "Yes" exactly; its
/// template only then and only when the enterprise has no alternative template. The invoice total
/// and the file number go to AC28 and C1 on that template, and where the twin puts them on the
/// twin's templates, whose title covers C1.
Variant secondVariant(const QString &otherChargesSetting, const QString &template32Enterprise,
                      const QString &currentEnterprise);
/// Prints the form of that variant; true when it was shown.
bool print(qint32 key, const Variant &variant);
/// Prints the second variant of the form, by the program's settings.
bool printSecond(qint32 key);
/// The enterprise whose prints take the alternative template (empty: none).
QString template32Setting();
/// The fill-in line of a shared bill of lading in the other-charges row (TCVN3).
extern const QString sharedBillLine;

/// The date the print writes as its own; tests fix it (an invalid date means today).
QDate &fixedToday();
} // namespace TradeImportForm
