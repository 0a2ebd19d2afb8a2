#pragma once

#include "declarations/forms/DeclarationMathRules.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

/// What the three stage editors (inspection, tax after inspection, stock view) decide without a
/// database or a window: the editor's kind as one table row, the header and goods-line checks of
/// the save, the tax computation of the save (TinhThue) and the in-grid preview of the edited
/// line (TinhLaiHang). The controller passes values in and writes back what comes out; texts are
/// TCVN3.
namespace StageEditorRules {

enum class Editor { KiemHoa, TinhThue, XemTon };

/// In TaxDecimals: round to the run's amount precision P (amountPrecision(): 2 for the
/// enterprise of the setting TaxRound2MaDV, else 0).
constexpr int AmountPrecision = -100;

/// Decimals of the amounts the tax computation writes.
struct TaxDecimals
{
    int taxableWithCosts; ///< TRIGIA_TT of an import line that shares costs
    int taxable;          ///< TRIGIA_TT of every other line
    int declaredVnd;      ///< TGKB_VND
    int unitPrice;        ///< DGIA_TT
    int taxes;            ///< THUE_XNK, THUE_TTDB, THUE_VAT, TRIGIA_THUKHAC
};

/// One stage editor: a row of the editors' table (kinds()).
struct EditorKind
{
    Editor editor;
    /// The controller's class, for error location texts ("clsKiemHoaForm").
    QString className;
    /// The stage table of its goods lines.
    QString table;
    /// The state its save's transition sets ("K", "S"); empty for the stock view, which has none.
    QString stage;
    /// PHI_KHAC counts in the loaded costs PhiVTBH (PHI_BH and PHI_VC always do).
    bool otherCostsCount;
    /// The tax run takes the rate, the total TGKB and the costs afresh from the window's boxes.
    bool taxFromBoxes;
    /// HeSoCIFDN may apply to import lines with costs (when both switches are exactly 1).
    bool enterpriseFactorWithCosts;
    /// The setting TaxRound2MaDV decides P.
    bool readsTaxRound2;
    TaxDecimals decimals;
    /// The goods check: a missing TRIGIA_KB becomes 0 (else it fails the check's sum).
    bool missingValueIsZero;
    /// The goods check's test 7 (TRIGIA_KB above 0) runs.
    bool valueMustBePositive;
    /// The goods check leaves TongTGKB alone and hands the total to the box txtTongTGKB.
    bool totalToBox;
    /// The grid has the stock column "L­îng tån" (TL_QUYDOI) at 6, so the columns from the unit
    /// on stand one place further right.
    bool hasStockColumn;
};

/// The row of an editor.
const EditorKind &kind(Editor editor);
/// The three rows, in the order of Editor.
const QList<EditorKind> &kinds();

/// "Class:<className>\<what>:<member>()\": the location text of an error for ReportError.
QString errorLocation(const EditorKind &kind, const QString &what, const QString &member);
/// The header check's member name ("IsKiemHoaValid", "IsTinhThueValid", "IsXemTonValid"), for its
/// location text (errorLocation(kind, "Function", headerCheckMember(kind))).
QString headerCheckMember(const EditorKind &kind);

/// Columns of the goods grid the rules read or write.
enum class GoodsField {
    MA_NPL_SP,
    TEN_HANG,
    MA_HANGKB,
    NUOC_XX,
    LUONG,
    MA_DVT,
    DGIA_KB,
    TRIGIA_KB,
    TRIGIA_TT,
    TS_XNK,
    Thue_XNK,
    TS_TTDB,
    THUE_TTDB,
    TS_VAT,
    THUE_VAT,
    TYLE_THUKHAC,
    TRIGIA_THUKHAC,
};
/// The grid column of a field in the editor's goods grid.
int gridColumn(const EditorKind &kind, GoodsField field);
/// The field shown at a grid column; none for unbound or other columns (row number, stock,
/// exemption).
std::optional<GoodsField> fieldAt(const EditorKind &kind, int column);

// ---------------------------------------------------------------------------------------------
// Settings and loaded values

/// The setting TaxRound2MaDV: the one enterprise whose inspection amounts keep two decimals
/// (machine-wide, section UserInfo; empty by default).
QString TaxRound2MaDV();
/// P of a run: 2 when the editor reads the setting and MaDVCurr equals it exactly (an empty
/// setting matches none), else 0.
int amountPrecision(const EditorKind &kind, const QString &MaDVCurr, const QString &TaxRound2MaDV);

/// PhiVTBH as the load builds it: PHI_BH, PHI_VC and (where they count) PHI_KHAC, each only when
/// it is not Null.
double loadedCosts(const EditorKind &kind, const QVariant &PHI_BH, const QVariant &PHI_VC,
                   const QVariant &PHI_KHAC);
/// PhiVTBH as the tax-after-inspection editor rebuilds it: txtPhiVC and txtPhiBH, each only when
/// it reads as a number.
double boxCosts(const QString &txtPhiVC, const QString &txtPhiBH);

// ---------------------------------------------------------------------------------------------
// Checks (IsKiemHoaValid / IsTinhThueValid / IsXemTonValid, IsValidHang)

/// A refusal: the message (title "Th«ng b¸o", information icon), and where the focus goes: a
/// header control by name, or the goods grid at split, column and line.
struct CheckFault
{
    QString message;
    /// The control to focus ("txtNgayThucNhap"); empty for the goods grid.
    QString focus;
    int split = -1;
    int column = -1;
    /// The failing line, from 0; -1 for a header control or the empty goods list.
    qsizetype line = -1;
};

/// The header boxes the checks read. Date boxes: their value (a QDate, Null when empty) or a
/// text; number boxes and texts: the text as typed.
struct StageHeaderValues
{
    QVariant txtNgayThucNhap; ///< inspection, stock view
    QVariant txtNGAY_THUC_XN; ///< inspection; optional
    QVariant txtNgayTH;       ///< tax after inspection
    QString txtLePhiHQ;
    QString txtPhiBH;
    QString txtPhiVC;
    QString txtSoCT;
};

/// The editor's header check; none when it passes.
std::optional<CheckFault> checkHeader(const EditorKind &kind, const StageHeaderValues &values);

/// The columns of a stage goods line the goods check reads.
struct StageGoodsLine
{
    QVariant MA_NPL_SP;
    QVariant TEN_HANG;
    QVariant MA_HANGKB;
    QVariant NUOC_XX;
    QVariant LUONG;
    QVariant MA_DVT;
    QVariant DGIA_KB;
    QVariant TRIGIA_KB;
};

struct StageGoodsInput
{
    /// "N" import, "X" export.
    QString Key_XorN;
    /// "S": the codes are products (export of products); anything else raw materials.
    QString strXuatNPLSP;
    QList<StageGoodsLine> lines;
    /// IsValidMaHang: the trimmed code is an approved catalogue row of the current enterprise and
    /// office. Asked for every code that is not empty. Missing: every code is approved.
    std::function<bool(const QString &trimmedCode)> IsValidMaHang;
};

struct StageGoodsResult
{
    enum class Outcome {
        Passed,
        /// No lines: ask noLinesQuestion() (Yes/No). Yes saves without lines and leaves the
        /// numbers and totals; No makes column 1 current (split unchanged), focus on the grid.
        NoLines,
        /// A line was refused: show `fault`.
        Refused,
        /// A line could not be summed (a missing value the sum needs): report `error` with the
        /// check's location; the grid does not move.
        Failed,
    };
    Outcome outcome = Outcome::Passed;
    std::optional<CheckFault> fault;
    /// Failed: the description (TCVN3).
    QString error;
    /// STTHANG of the lines walked, from line 0; on a refusal or failure the lines before it.
    QList<qint32> STTHANG;
    /// Lines whose missing TRIGIA_KB becomes 0 (inspection editor).
    QList<qsizetype> zeroedValues;
    /// The total of TRIGIA_KB; the new TongTGKB unless the kind hands it to the box.
    double TongTGKB = 0;
    /// The total of DGIA_KB x LUONG on an export declaration (0 on an import).
    double TongDGLuong = 0;

    bool passed() const { return outcome == Outcome::Passed; }
    /// The text for txtTongTGKB when the kind hands the total to it and every line passed.
    std::optional<QString> boxTongTGKB;
};

/// IsValidHang: runs tests 1 to 6 (and 7 where the kind has it) on each line in order, numbers
/// the lines that pass and totals them. The line number is 32-bit: a long list is numbered on.
StageGoodsResult checkGoods(const EditorKind &kind, const StageGoodsInput &input);

/// The question asked when the goods list is empty (three lines joined by a carriage return).
QString noLinesQuestion();

/// grdHangKBError for a value the grid cannot store: "Ph¶i nhËp sè vµo cét nµy" (exclamation icon)
/// for a number column after column 5; nothing for the columns 0 to 5.
std::optional<QString> gridDataErrorMessage(int column);

// ---------------------------------------------------------------------------------------------
// Tax computation (TinhThue)

/// The columns of a stage goods line the tax computation reads and writes.
struct StageTaxLine
{
    QVariant LUONG;
    QVariant DGIA_KB;
    QVariant TRIGIA_KB; ///< export lines with costs: overwritten
    QVariant TS_XNK;
    QVariant TS_TTDB;
    QVariant TS_VAT;
    QVariant TYLE_THUKHAC;
    // written
    QVariant TRIGIA_TT;
    QVariant TGKB_VND;
    QVariant DGIA_TT; ///< Null when LUONG is Null
    QVariant THUE_XNK;
    QVariant THUE_TTDB;
    QVariant THUE_VAT;
    QVariant TRIGIA_THUKHAC;
};

/// The controller's state the computation reads.
struct StageTaxInput
{
    QString Key_XorN;
    double HeSoCIF = 1;
    double HeSoCIFDN = 1;
    qint16 isUseHeSoCIFDN = 0;
    qint16 isUseHeSoI = 0;
    /// Costs in foreign currency spread over the lines (as loaded; see loadedCosts()).
    double PhiVTBH = 0;
    double TyGiaVND = 0;
    /// As left by the goods check.
    double TongTGKB = 0;
    double TongDGLuong = 0;
    /// For P (inspection editor): the current enterprise and the setting, read afresh for each
    /// run (TaxRound2MaDV()).
    QString MaDVCurr;
    QString TaxRound2MaDV;
    /// Tax after inspection: the run takes TyGiaVND, TongTGKB and PhiVTBH from these texts
    /// instead (boxCosts() for the costs).
    QString txtTYGIA_VND;
    QString txtTongTGKB;
    QString txtPhiVC;
    QString txtPhiBH;
};

struct StageTaxResult
{
    /// False after an error: `error` is the description for ReportError (prefix
    /// errorLocation(kind, "Sub", "TinhThue")); the save stops and the total boxes are not set.
    bool ok = true;
    QString error;
    /// The failing line, from 0; -1 when none or before the lines.
    qsizetype failedLine = -1;
    /// False when there were no lines: nothing changes (no state, line or box).
    bool computed = false;
    /// Every line with its computed fields; after an error the lines as given (nothing half
    /// computed reaches the grid).
    QList<StageTaxLine> lines;
    /// txtTongTienThue: the sum of the four amounts of every line (0 after an error).
    double TongTienThue = 0;
    /// txtTongTGKB: an export's total of the lines' final foreign values; an import's as read
    /// (after an error: input.TongTGKB).
    double TongTGKB = 0;
    /// txtTongTGTT (tax after inspection): the sum of the lines' TRIGIA_TT.
    double TongTGTT = 0;
    /// The values the run worked with (the tax-after-inspection editor takes them from boxes).
    double TyGiaVND = 0;
    double PhiVTBH = 0;
};

/// TinhThue: the taxable values and the four taxes of every line. Rates not above 0 or missing
/// count as 0; MIENTHUE and PHU_THU take no part. A zero divisor, an overflow or a value missing
/// where one is needed ends the run with an error, never an infinite value.
StageTaxResult TinhThue(const EditorKind &kind, const StageTaxInput &input, const QList<StageTaxLine> &lines);

// ---------------------------------------------------------------------------------------------
// In-grid preview (TinhLaiHang)

using DeclarationMathRules::GridCells;

/// The factor f of the preview: HeSoCIFDN when isUseHeSoCIFDN is not 0, else HeSoCIF.
double previewFactor(qint16 isUseHeSoCIFDN, double HeSoCIFDN, double HeSoCIF);

/// TinhLaiHang: the cells of the current row (by the editor's grid columns) that follow from an
/// edit of `column`, each rounded to 4 decimals; cells that are no number and a txtTYGIA_VND that
/// is none count as 0; a PhiVTBH not 0 only drops the factor. Cells not written are absent.
GridCells TinhLaiHang(const EditorKind &kind, const GridCells &row, int column, const QVariant &txtTYGIA_VND,
                      double factor, double PhiVTBH);

} // namespace StageEditorRules
