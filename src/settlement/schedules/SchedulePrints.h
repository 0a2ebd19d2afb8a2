#pragma once

#include "platform/data/Recordset.h"
#include "settlement/engine/DossierKey.h"

#include <QString>

/// The prints and workbook lists of schedules BK01-BK04. Each reads what it prints itself (the
/// database, or the list handed in), takes the enterprise, its name and the customs office from the
/// dossier it is handed, shows the result to the user and reports its own failures with the location text
/// of the schedule controller it belongs to (the tax check and the lists without one); a print that
/// fails shows nothing half-written. Cells are written as if typed, in Unicode; an empty field
/// leaves its cell empty. None writes to the database.
namespace SchedulePrints {

/// clsBK01Form.InBK01 / clsBK02Form.InBK02: the batch's stored rows into BK01 / BK02.
void InBK01(const DossierKey &dossier);
void InBK02(const DossierKey &dossier);
/// clsBK01Form.InKiemTraByExcel: nothing when `list` (the window's rows) is empty; else the rows
/// of TL_KiemTra_TKN for the batch number in a new workbook. The BK02 twin lists the batch's
/// BK02 rows.
void InKiemTraBK01(const RecordsetPtr &list, const DossierKey &dossier);
void InKiemTraBK02(const RecordsetPtr &list, const DossierKey &dossier);
/// clsBK02Form.InBK02_TT: the rows of TL_ChungTuTT_TKX for the batch number into BK02_TT.
void InBK02_TT(const DossierKey &dossier);
/// KhaiBaoByExcel: BK01/BK02 write a clone of the window's list (nothing when empty), BK03/BK04
/// the batch's stored rows.
void KhaiBaoBK01(const RecordsetPtr &list);
void KhaiBaoBK02(const RecordsetPtr &list);
void KhaiBaoBK03(qint32 batchKey);
void KhaiBaoBK04(qint32 batchKey);
/// clsBk03Form.InBC03 / clsBK04Form.InBC04: the batch's stored rows into BK03 / BK04.
void InBC03(const DossierKey &dossier);
void InBC04(const DossierKey &dossier);

} // namespace SchedulePrints
