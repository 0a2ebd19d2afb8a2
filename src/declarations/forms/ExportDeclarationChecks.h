#pragma once

#include "DeclarationCheckRules.h"

/// The checks of the export declaration's save: the header table (IsToKhaiXuatValid) and the
/// goods-line check (IsValidHangDK), both the shared checks with the export window's data.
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

using DeclarationCheckRules::GoodsCellFault;
using DeclarationCheckRules::GoodsCheckInput;
using DeclarationCheckRules::GoodsCheckResult;
using DeclarationCheckRules::GoodsLine;
using DeclarationCheckRules::noLinesQuestion;

/// The export goods check: an undeclared product or raw material, no origin test, the value
/// above 0. The controller passes IsValidMa_SP as isDeclared and OptXuatSP as countsNorms.
const DeclarationCheckRules::GoodsRules &goodsRules();

/// IsValidHangDK of the export declaration: the shared goods check with goodsRules().
GoodsCheckResult IsValidHangDK(const GoodsCheckInput &input);

} // namespace ExportDeclarationChecks
