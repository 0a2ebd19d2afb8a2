#include "NormStates.h"

#include <array>

namespace NormStates {

const NormStateRow &row(NormDisplayState state)
{
    // A declared or approved norm is locked whole, the domestic list included: only its prints
    // stay. With no product there is nothing to edit either.
    static const std::array<NormStateRow, 5> rows{{
        {false, false, false, false, false, false, false, true, QStringLiteral("Ch­a chän s¶n phÈm!")},
        {true, true, false, true, true, true, true, false, QStringLiteral("NhËp míi b¶ng ®Þnh møc")},
        {true, true, true, true, true, true, true, false, QStringLiteral("§ang nhËp b¶ng ®Þnh møc")},
        {false, false, false, false, true, true, false, true, QStringLiteral("D· khai b¸o,ch­a duyÖt")},
        {false, false, false, false, true, true, false, true, QStringLiteral("§· duyÖt")},
    }};
    return rows.at(static_cast<size_t>(state));
}

std::optional<NormDisplayState> forDeclaration(const QVariant &trangThaiKBDM)
{
    if (trangThaiKBDM.isNull() || trangThaiKBDM.toString().trimmed().isEmpty()) {
        return NormDisplayState::NotDeclared;
    }
    bool ok = false;
    const int value = trangThaiKBDM.toString().trimmed().toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    switch (value) {
    case 0:
        return NormDisplayState::NotDeclared;
    case 1:
        return NormDisplayState::Declared;
    case 2:
        return NormDisplayState::Approved;
    default:
        return std::nullopt;
    }
}

} // namespace NormStates
