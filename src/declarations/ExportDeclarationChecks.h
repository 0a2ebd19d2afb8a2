#pragma once

#include "DeclarationCheckRules.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

/// The checks of the export declaration's save: the header table (IsToKhaiXuatValid), run by the
/// shared runner, and the goods-line check (IsValidHangDK) over the lines as values.
namespace ExportDeclarationChecks {

using DeclarationCheckRules::HeaderCheck;
using DeclarationCheckRules::HeaderCheckResult;
using DeclarationCheckRules::HeaderValues;
using DeclarationCheckRules::UnchangedPage;

/// The 16 header checks in the order they run. They read txtDV_DT, cmbSNUOC, cmbSCUAKHAU,
/// cmbSDKGH with cmbSDKGH_Ma_GH (column 0 of the chosen row), txtMA_NT, txtTYGIA_VND, cmbSPTTT
/// with cmbSPTTT_Ma_PTTT (column 0), txtSO_KIEN, the two weights, the two container counts and
/// IsValidSoHSTK. Every check shows its box first, then the page (tab of SSTabTKX), then focus.
const QList<HeaderCheck> &headerChecks();

/// IsToKhaiXuatValid: runs the table and stops at the first refusal.
HeaderCheckResult IsToKhaiXuatValid(HeaderValues &values);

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
};

struct GoodsCheckInput
{
    /// In the order of oRsDHangMDDK.
    QList<GoodsLine> lines;
    /// OptXuatSP: products are exported (else raw materials are re-exported).
    bool exportsProducts = true;
    /// IsValidMa_SP: the code is a declared item of the enterprise and office; asked for codes
    /// that are not empty. Missing: every code is declared.
    std::function<bool(const QString &code)> IsValidMa_SP;
    /// A DDINHMUC row exists for the product (MA_SP, CurrentMaDV, CurrentMaHQ); asked only when
    /// products are exported and the code is not empty. Missing: every product has a norm.
    std::function<bool(const QString &code)> hasNorm;
};

/// Where a refused line is shown: split 0 for the columns 1 and 2, 1 for the others.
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
    /// Lines whose MA_NPL_SP becomes the empty text (it was Null or empty).
    QList<qsizetype> emptiedCodes;
    /// txtTongTGKB: the sum of TRIGIA_KB; written only when every line passed.
    double totalDeclared = 0;
    /// TongTriGiaHang: the sum of LUONG x DGIA_KB (a missing unit price counts 0), for TinhThue.
    double TongTriGiaHang = 0;
    /// Lines of exported products without a norm (lines, not distinct products).
    qint32 withoutNorm = 0;

    bool passed() const { return !noLines && !fault; }
    /// The closing warning (title "Chó ý") when lines have no norm; empty otherwise.
    QString normWarning() const;
};

/// IsValidHangDK over the lines: renumbers them, totals them and stops at the first line
/// refused. Null counts as the empty text in a text column and as 0 in a number column.
GoodsCheckResult IsValidHangDK(const GoodsCheckInput &input);

/// The question asked when the declaration has no goods lines (Yes and No buttons).
QString noLinesQuestion();

} // namespace ExportDeclarationChecks
