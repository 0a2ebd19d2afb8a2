#pragma once

#include "DeclarationCheckRules.h"

/// The header checks of the import declaration's save (IsToKhaiNhapValid) as one ordered table,
/// run by the shared runner.
namespace ImportDeclarationChecks {

using DeclarationCheckRules::HeaderCheck;
using DeclarationCheckRules::HeaderCheckResult;
using DeclarationCheckRules::HeaderValues;
using DeclarationCheckRules::UnchangedPage;

/// The 27 checks in the order they run.
const QList<HeaderCheck> &headerChecks();

/// IsToKhaiNhapValid: runs the checks in order and stops at the first refusal. Between checks
/// 25 and 26 an unused enterprise factor of 0 becomes 1 in `values`.
HeaderCheckResult IsToKhaiNhapValid(HeaderValues &values);

/// The import goods check's data for the shared DeclarationCheckRules::checkGoodsLines: an
/// undeclared raw material, the origin filled, a value that is no number counted as 0.
const DeclarationCheckRules::GoodsRules &goodsRules();

} // namespace ImportDeclarationChecks
