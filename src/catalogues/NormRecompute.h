#pragma once

#include <QVariant>

#include <optional>

/// The three linked figures of a norm line: the norm (DM_SD), the loss rate in percent (TL_HH) and
/// the norm with loss (DM_CHUNG = DM_SD x (1 + TL_HH / 100), 8 decimals). Which one follows from
/// which depends on the column just edited and, for the norm with loss, on the grid's option.
namespace NormRecompute {

/// Grid columns of the figures.
constexpr int NormColumn = 4;
constexpr int LossColumn = 5;
constexpr int WithLossColumn = 6;

/// Which figure stays when the norm with loss is typed (optCoDinh1 / optCoDinh2).
enum class Keep { Norm, LossRate, None };

/// The figures of a line as they stand (Null, a number or a typed text).
struct Line
{
    QVariant norm;
    QVariant lossRate;
    QVariant withLoss;
};

/// The figure to write after an edit: at most one is set.
struct Change
{
    std::optional<double> norm;
    std::optional<double> lossRate;
    std::optional<double> withLoss;
    bool isEmpty() const { return !norm && !lossRate && !withLoss; }
};

/// A number or a text that reads as one; Null and the empty text are none.
std::optional<double> number(const QVariant &value);

/// What follows from editing `editedColumn` of `line`. Nothing follows from a figure that is no
/// number, from a norm of 0 when the norm is kept, or from a loss rate of -100 when it is kept
/// (the line stays as typed).
Change recompute(const Line &line, int editedColumn, Keep keep);

} // namespace NormRecompute
