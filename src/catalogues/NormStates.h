#pragma once

#include <QString>
#include <QVariant>

#include <optional>

/// The display states of the norms window and what each allows, as one table.
enum class NormDisplayState { NoProduct, NotDeclared, Editing, Declared, Approved };

struct NormStateRow
{
    bool chooseMaterials; // cmdChonNPL
    bool chooseDomestic;  // cmdChonNPL_VN
    bool save;            // cmdGhi
    bool remove;          // cmdXoa
    bool print;           // cmdIn
    bool printEnterprise; // cmdInDN
    bool copy;            // cmdCopyDM
    /// Header inputs and both line grids read-only.
    bool locked;
    /// labTrangThai, TCVN3.
    QString label;
};

namespace NormStates {
/// The row of a state.
const NormStateRow &row(NormDisplayState state);
/// The state a product opens in by its TrangThaiKBDM (empty counts as 0; another value: none).
std::optional<NormDisplayState> forDeclaration(const QVariant &trangThaiKBDM);
/// True for the states whose norm may not change.
inline bool isCustomsState(NormDisplayState state)
{
    return state == NormDisplayState::Declared || state == NormDisplayState::Approved;
}
} // namespace NormStates
