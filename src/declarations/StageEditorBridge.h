#pragma once

#include <QHash>
#include <QString>

/// The stage editors' line arithmetic as the editors call it: the in-grid preview of an edited
/// line and the tax of a line at the save.
namespace StageEditorBridge {

/// Values of a goods line by field (LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_TTDB,
/// THUE_TTDB, TS_VAT, THUE_VAT, TYLE_THUKHAC, TRIGIA_THUKHAC); a missing one counts as 0.
using Line = QHash<QString, double>;

/// The fields the preview writes after an edit of `field`, in order; empty for a field that
/// starts no step.
QStringList previewSteps(const QString &field);
/// Recomputes the line after an edit of `field`: the factor `cif` only when `costs` is 0, amounts
/// to 4 decimals, each step on the values the steps before it left.
void previewLine(Line &line, const QString &field, double cif, double costs, double rate);

/// The line's values and taxes at the save, amounts to `decimals`: the taxable value from the
/// quantity and price at the rate (with the factor when the declaration has no costs, else the
/// line's share of the costs over `totalValue`), rates not above 0 counting as 0. Answers the
/// line's total tax.
double taxLine(Line &line, double cif, double costs, double totalValue, double rate, int decimals);

} // namespace StageEditorBridge
