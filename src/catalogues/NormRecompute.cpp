#include "NormRecompute.h"

#include "NormHooks.h"
#include "common/Function.h"

namespace NormRecompute {

std::optional<double> number(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double parsed = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(parsed) : std::nullopt;
    }
    bool ok = false;
    const double converted = value.toDouble(&ok);
    return ok ? std::optional<double>(converted) : std::nullopt;
}

Change recompute(const Line &line, int editedColumn, Keep keep)
{
    Change change;
    switch (editedColumn) {
    case NormColumn:
    case LossColumn: {
        const auto norm = number(line.norm);
        const auto loss = number(line.lossRate);
        if (norm && loss) {
            change.withLoss = Norms::withLoss(*norm, *loss);
        }
        break;
    }
    case WithLossColumn: {
        const auto withLoss = number(line.withLoss);
        if (!withLoss) {
            break;
        }
        if (keep == Keep::LossRate) {
            const auto loss = number(line.lossRate);
            const double divisor = loss ? 1.0 + *loss / 100.0 : 0.0;
            if (loss && divisor != 0.0) {
                change.norm = RoundNumber(*withLoss / divisor, 8);
            }
        } else if (keep == Keep::Norm) {
            const auto norm = number(line.norm);
            if (norm && *norm != 0.0) {
                change.lossRate = RoundNumber(100.0 * (*withLoss - *norm) / *norm, 8);
            }
        }
        break;
    }
    default:
        break;
    }
    return change;
}

} // namespace NormRecompute
