#pragma once

#include "StockComputation.h"

#include "platform/data/Recordset.h"

#include <QString>

class Connection;

/// How one settlement batch of the enterprise used its imported raw materials
/// (frmTheoDoiTLNPLSD): four linked lists read from the result tables of the engine that ran the
/// batch. Read only; the quantities are computed into the lists and never saved. Every function
/// raises Error when a statement fails.
namespace SettledUse {

using Scope = StockComputation::Scope;

/// The batch shown and the engine whose tables hold it.
struct Batch
{
    qint32 number = 0; ///< LAN_TL, 0 for none
    bool secondEngine = false;
};

/// An import or export declaration, by number, type and year.
struct DeclarationKey
{
    QVariant number; ///< SOTK
    QString type;    ///< MA_LH
    QVariant year;   ///< NAMDK
    bool isEmpty() const { return number.isNull() && type.isEmpty() && year.isNull(); }
};

/// The batch of the dossier row `dossierKey`; when there is none, the enterprise's latest batch
/// at the office. The engine is the one the batch was run with (TL_VERSION "V2" for the second).
Batch batchOf(Connection &connection, const Scope &scope, qint32 dossierKey);
/// The batch `number` of the enterprise at the office; its engine as batchOf() finds it, the
/// first one when no such batch is recorded.
Batch batchNumbered(Connection &connection, const Scope &scope, qint32 number);

/// Raw materials of the batch: MA_NPL, TEN_NPL, MA_HS, TEN_DVT, NHAP (stock brought in), XUAT
/// (used = NHAP - TON), TON (stock left), by code.
RecordsetPtr materials(Connection &connection, const Scope &scope, const Batch &batch);
/// Import declarations the material was taken from: _SoTN, SOTK, MA_LH, NAMDK, NGAY_DK, TTTK,
/// TON_NHAP and TON_CUOI (its stock on that declaration before and after), by date and number.
RecordsetPtr imports(Connection &connection, const Scope &scope, const Batch &batch, const QString &material);
/// Export declarations that used the material of the import declaration: _SoTN, SOTK, MA_LH,
/// NAMDK, NGAY_DK, TTTK, by date and number.
RecordsetPtr exports(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                     const DeclarationKey &import);
/// Products of the export declaration that used it: MA_SP, TEN_SP, MA_HS, TEN_DVT, SO_LUONG,
/// DM_CHUNG, LUONG_SD (= SO_LUONG x DM_CHUNG), TrangThai, by code.
RecordsetPtr products(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                      const DeclarationKey &import, const DeclarationKey &exported);

/// Stock of the material brought into the batch and left after it, over all its import
/// declarations or one of them; each opening (closing) quantity of a declaration line counts once.
double broughtIn(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                 const DeclarationKey &import = {});
double leftAfter(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                 const DeclarationKey &import = {});

} // namespace SettledUse
