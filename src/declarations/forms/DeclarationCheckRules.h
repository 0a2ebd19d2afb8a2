#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

/// The header checks of a declaration's save as ordered tables: the values a check reads, one
/// row per check (control, message, page, focus) and the one runner that stops at the first
/// refusal. The import and export tables share the rows that are the same on both windows.
namespace DeclarationCheckRules {

/// The header as the checks see it: the texts of the boxes and drop-downs and the values of the
/// drop-downs' chosen rows (Null without a chosen row). A window fills what its checks read.
struct HeaderValues
{
    QString txtDV_DT;
    QString cmbPTVT;          ///< text shown
    QVariant cmbPTVT_Ma_PTVT; ///< Ma_PTVT of the chosen row
    QVariant cmbPTVT_Ten_PTVT;
    QString txtTen_PTVT;
    QString txtNGAYDEN;
    QString cmbSNUOC;
    QString txtNUOC_XK;
    QString cmbSCUAKHAU;
    QString txtMa_CK;
    QString cmbSDKGH;
    QVariant cmbSDKGH_Ma_GH;
    QString txtMA_NT;
    QString txtTYGIA_VND;
    QString txtTYGIA_USD;
    QString cmbSPTTT;
    QVariant cmbSPTTT_Ma_PTTT;
    QString txtSO_KIEN;
    QString txtTR_LUONG_Gross;
    QString txtTR_LUONG_Net;
    QString txtSO_CONTAINER20;
    QString txtSO_CONTAINER40;
    qint16 isUseHeSoCIFDN = 0;
    double txtHeSoDoiCIFDN = 0; ///< value of the number box
    QString txtPHI_KHAC;
    /// The dossier-number check against the enterprise's other declarations; it shows its own
    /// box. Asked only when every other check passed; missing counts as passed.
    std::function<bool()> IsValidSoHSTK;
};

/// The tab page a check leaves alone.
constexpr int UnchangedPage = -1;

struct HeaderCheck
{
    /// Its place in its table, from 1.
    int number;
    /// The control whose value is checked.
    QString input;
    /// TCVN3; empty for the dossier-number check, whose own box has spoken.
    QString message;
    int page;
    QString focus;
    /// The page and the focus are set before the box is shown.
    bool focusBeforeMessage;
    bool (*refused)(const HeaderValues &values);
};

struct HeaderCheckResult
{
    /// The first check that refused; none when all passed.
    const HeaderCheck *failed = nullptr;
    /// The import enterprise's factor was silently set from 0 to 1 (the box is to show 1).
    bool enterpriseFactorReset = false;

    bool passed() const { return failed == nullptr; }
};

/// Runs a table in order and stops at the first refusal. `afterPassed` sees each check that
/// passed, with the values and the result, before the next one runs.
HeaderCheckResult runHeaderChecks(
    const QList<HeaderCheck> &checks, HeaderValues &values,
    const std::function<void(const HeaderCheck &, HeaderValues &, HeaderCheckResult &)> &afterPassed = {});

/// The rows numbered by their place, from 1.
QList<HeaderCheck> numbered(QList<HeaderCheck> rows);

/// What the checks read: a text or value that reads as a number.
bool isNumeric(const QString &text);
/// No number, or a number not above 0.
bool notPositive(const QString &text);
/// Filled and still no number; blanks count as filled.
bool filledNotNumeric(const QString &text);
/// A chosen row's column as text, the empty text for Null.
QString rowText(const QVariant &value);

/// The columns of a goods line (DHangMDDK) the goods check reads.
struct GoodsLine
{
    QVariant MA_NPL_SP;
    QVariant TEN_HANG;
    QVariant MA_HANGKB;
    QVariant LUONG;
    QVariant MA_DVT;
    QVariant DGIA_KB;
    QVariant TRIGIA_KB;
    QVariant NUOC_XX;
};

/// What differs between the windows' goods checks.
struct GoodsRules
{
    /// The refusal of an undeclared code: this text, the code, " ch­a ®­îc khai b¸o".
    QString undeclaredCode;
    /// The origin NUOC_XX must be filled (column 4).
    bool checksOrigin = false;
    /// The value TRIGIA_KB must be above 0 (column 8); otherwise one that is no number counts 0.
    bool valueMustBePositive = false;
};

struct GoodsCheckInput
{
    /// In the order of oRsDHangMDDK.
    QList<GoodsLine> lines;
    /// The code is a declared item of the enterprise and office (IsValidMa_SP); asked for codes
    /// that are not empty. Missing: every code is declared.
    std::function<bool(const QString &code)> isDeclared;
    /// Count the lines whose product has no norm (the export of products, OptXuatSP).
    bool countsNorms = false;
    /// A DDINHMUC row exists for the product (MA_SP, CurrentMaDV, CurrentMaHQ); asked for codes
    /// that are not empty while norms are counted; an empty code has none. Missing: all have one.
    std::function<bool(const QString &code)> hasNorm;
};

/// Where a refused line is shown: the grid's split (0 for the columns 1 and 2, 1 for the others)
/// and column.
struct GoodsCellFault
{
    qsizetype line = -1;
    QString message; ///< TCVN3, title "Th«ng b¸o"
    int split = 0;
    int column = 0;
};

struct GoodsCheckResult
{
    /// No lines: the controller asks noLinesQuestion(); Yes saves the header alone, No shows
    /// page 1 with column 1 current and the focus in the grid.
    bool noLines = false;
    /// The first refused line; none when every line passed.
    std::optional<GoodsCellFault> fault;
    /// STTHANG of the lines walked, from line 0 (on a refusal, the lines before it).
    QList<qint32> STTHANG;
    /// Lines whose MA_NPL_SP becomes the empty text (it was Null).
    QList<qsizetype> emptiedCodes;
    /// Lines whose TRIGIA_KB becomes 0 (it was no number; only where it need not be positive).
    QList<qsizetype> zeroedValues;
    /// txtTongTGKB: the sum of TRIGIA_KB; written only when every line passed.
    double totalDeclared = 0;
    /// TongTriGiaHang: the sum of LUONG x DGIA_KB (a missing unit price counts 0).
    double TongTriGiaHang = 0;
    /// Lines of products without a norm (lines, not distinct products).
    qint32 withoutNorm = 0;

    bool passed() const { return !noLines && !fault; }
    /// The closing warning (title "Chó ý") when lines have no norm; empty otherwise.
    QString normWarning() const;
};

/// IsValidHangDK over the lines: renumbers them, totals them and stops at the first line
/// refused. Null counts as the empty text in a text column and as 0 in a number column. The
/// line number is 32-bit: a declaration of 32,767 lines or more is numbered on.
GoodsCheckResult checkGoodsLines(const GoodsCheckInput &input, const GoodsRules &rules);

/// The question asked when the declaration has no goods lines (Yes and No buttons).
QString noLinesQuestion();

/// Rows the import and export tables both hold (their number is set by numbered()).
namespace Shared {
HeaderCheck deliveryTermEmpty();
HeaderCheck deliveryTermNotListed();
HeaderCheck currencyEmpty();
HeaderCheck rateNotNumber(bool focusBeforeMessage);
HeaderCheck paymentEmpty();
HeaderCheck paymentNotListed();
HeaderCheck packagesNotNumber();
HeaderCheck grossWeightNotNumber();
HeaderCheck netWeightNotNumber();
HeaderCheck containers20NotNumber();
HeaderCheck containers40NotNumber();
HeaderCheck dossierNumberRepeated();
} // namespace Shared

} // namespace DeclarationCheckRules
