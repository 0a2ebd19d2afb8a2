#pragma once

#include "EngineMessage.h"

#include <QString>

/// The move of the current enterprise (at the current office) from the first engine to the
/// second: the carry-over of the first engine's stock into ENPLNHAP, the switch that records
/// version 2 in the enterprise's SYSPARA row "THANH_LY_VER", and its undo. Each runs in one
/// transaction (a savepoint when the caller holds one), so a failure leaves every table as it was.
namespace ThanhLyE {

/// Carries the closing stock per goods line of the first engine's dossiers over, latest dossier
/// first, completes the rows with the declaration's dates and rate and the line's price and taxes,
/// and records version 2. Hands over to E_ChuyenTon_TL_CX (with a notice into `told`) when the last
/// dossier's lines cannot be trusted. Empty text when done, else the failure (logged, not told).
QString E_ChuyenTon_TL(EngineMessages *told);
/// The same, telling nothing.
QString E_ChuyenTon_TL();
/// The fallback: the first engine's stock per declaration and raw material, each row placed on
/// the declaration's taxed goods line of that raw material with the lowest price.
QString E_ChuyenTon_TL_CX();

/// The switch: refused (with its message) while a first-engine dossier is run and not closed or
/// under correction; else the carry-over. Empty text when switched; any other text is the refusal
/// or the failure, which ends what goes into `told` for the caller to show.
QString E_ChuyenSang_V2(EngineMessages *told = nullptr);
/// The undo: the second engine's rows of the enterprise at the office go (carried-over stock
/// included), the version row goes, dossiers run by version 2 are not run any more, and the print
/// plans after `carryOverBatch` go. Empty text when done, else the failure, also into `told`.
QString E_HuyChuyenTon_TL(qint16 carryOverBatch, EngineMessages *told = nullptr);

/// The number of the first engine's last dossier (state above 0) of the enterprise at the office;
/// 0 when none. Raises Error.
int lastFirstEngineBatch();

} // namespace ThanhLyE
