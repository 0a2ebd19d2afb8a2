#pragma once

#include <QHash>
#include <QString>
#include <functional>

class Connection;
struct StockMarks;

/// The stock of one chosen raw material as the stock views compute it from ticked declarations,
/// without a settlement run. Every query is bound to the enterprise and office of the scope and
/// joins the view's marks (StockMarks); a failed statement raises Error with the provider's
/// errors, so the caller reports it and stops.
namespace StockComputation {

/// Asked before each statement of a computation: false stops it, and it gives nothing.
using Going = std::function<bool()>;

/// The enterprise and customs office a computation is for.
struct Scope
{
    QString office;
    QString enterprise;
    /// The log-on state's office and enterprise.
    static Scope current();
};

/// The older stock view's figures (frmTheoDoiTonNPL).
struct SettledStock
{
    double imported = 0; ///< Luong_Nhap: ticked imports, those in a settlement with what it left
    double exported = 0; ///< Luong_Xuat: ticked exports, products through their norms
    double left = 0;     ///< Luong_Ton
};

/// The figures of every chosen raw material, by code. Ticked imports not in a settlement count
/// their declared lines; ticked imports in a settlement ("L") count the stock the latest batch
/// left on them (engine 2's stock lines for an engine-2 enterprise), matched by number, type and
/// year; ticked exports count their declared lines of the material itself and, through the
/// norms, of the products that use it. A few set-based statements, however many are chosen.
QHash<QString, SettledStock> settledStocks(Connection &connection, const Scope &scope,
                                           const StockMarks &marks, const Going &going = {});

/// The stock view without settlement's figures (frmTheoDoiTonNPLKhongCanTL).
struct FreeStock
{
    double settled = 0;    ///< TON: what the settlement engine left (GetTonThanhLy)
    double imported = 0;   ///< Luong_Nhap
    double exported = 0;   ///< Luong_Xuat
    double reexported = 0; ///< Luong_TXuat
    double left = 0;       ///< Luong_Ton = TON + Luong_Nhap - Luong_TXuat - Luong_Xuat
    double toImport = 0;   ///< Luong_SeNhap: on import declarations not yet registered
    double toExport = 0;   ///< Luong_SeXuat: on export declarations not yet registered
    double projected = 0;  ///< Luong_SeTon = Luong_Ton - Luong_SeXuat
};

/// The figures of every chosen raw material, by code: inspected lines of ticked declarations,
/// and declared lines of unregistered ones. With a key declaration (the export declaration the
/// view was opened from, 0 for none) the figures to come are that declaration's own, and 0 once
/// it is registered.
QHash<QString, FreeStock> freeStocks(Connection &connection, const Scope &scope, const StockMarks &marks,
                                     qint32 keyDeclaration = 0, const Going &going = {});

/// True when the declaration exists and has its number (IsToKhaiCoSoTK).
bool hasNumber(Connection &connection, qint32 declaration);

} // namespace StockComputation
