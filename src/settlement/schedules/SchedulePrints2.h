#pragma once

#include "settlement/engine/DossierKey.h"

/// The workbook lists of schedules BK07 and BK09 (every stored row of the batch in a new workbook,
/// headers in row 1) and the print of BK07 (its template filled, in print preview), in Unicode,
/// left open to the user. Nothing is shown for a batch without rows; a failure is reported and
/// shows nothing half-written. None writes to the database.
namespace SchedulePrints2 {

/// clsBK07Form.KhaiBaoByExcel: sheet "BK07", raw material, declaration, type's short name, year,
/// quantity on which tax is paid.
void KhaiBaoBK07(qint32 batchKey);
/// clsBK09Form.KhaiBaoByExcel: sheet "BK09", declaration, type's short name, year, payment date,
/// raw material and the four amounts paid.
void KhaiBaoBK09(qint32 batchKey);
/// clsBK07Form.InBC07: the batch's stored rows into BK07 from row 8, the ruled block down to row
/// 28 at least, the footer below it; rows whose declaration, type, raw material or unit is not
/// found are left out.
void InBC07(const DossierKey &dossier);
/// clsBK09Form.InBK09A: the batch's stored rows into BK09 from row 10, the ruled block down to row
/// 32 at least, its last row the totals of the four amounts; rows whose type or raw material is
/// not found are left out.
void InBK09A(const DossierKey &dossier);
/// clsBK09Form.InBK09: the schedule's declarations, once each, on the BK01 template under the
/// subtitle of tax-refund import declarations; nothing at all for a schedule without any.
void InBK09(const DossierKey &dossier);

} // namespace SchedulePrints2
