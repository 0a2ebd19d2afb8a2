#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

/// The rules of the tax adjustment editor that need no window or database: the recomputation of
/// a goods line while the clerk types, and the checks of a set before it is stored.
namespace AdjustmentRules {

/// Results at or above this are refused by the line computation.
inline constexpr double kLimit = 99999999999.9999;

/// What one edit of a goods line recomputes.
struct LineComputation
{
    /// The cells written, in order: column name and rounded value.
    QList<std::pair<QString, double>> writes;
    /// The column of the step whose result reached the limit; empty when none did. The steps
    /// after it did not run.
    QString overflowColumn;
};

/// The cells of the line after `edited` changed, steps A to G: each step runs when the edited
/// column is one of its triggers and reads the cells as the earlier steps left them (rounded to
/// 4 places). `cells` holds the line's values by column name (texts or numbers; a value that is
/// no number counts as 0); `rate` is the exchange rate's text. A quantity of 0 leaves the unit
/// price as it is when the value is edited.
LineComputation computeLine(const QVariantMap &cells, const QString &edited, const QVariant &rate);

/// True when the value is a number (the program's "." form or the regional one); Null and the
/// empty text are not.
bool isNumber(const QVariant &value);

/// The failure of a check: the message (TCVN3) and where the clerk is taken.
struct Refusal
{
    QString message;
    /// A header box ("txtSoCT", "txtNgayHL", "txtSNAHAN"), empty for a goods line.
    QString box;
    int split = 0;
    int column = 0;
};

/// The header check: document number, effective date (dd/mm/yyyy), grace days above 0.
std::optional<Refusal> checkHeader(const QString &documentNumber, const QString &effectiveDate,
                                   const QString &graceDays);

/// Answers whether a raw-material code is an approved one of the enterprise and office.
using CodeKnown = std::function<bool(const QString &code)>;

/// The check of one goods line, by column name; the first failure in the checks' order.
std::optional<Refusal> checkLine(const QVariantMap &line, const CodeKnown &known);

} // namespace AdjustmentRules
