#pragma once

#include "CheckListWindow.h"

#include <QDate>

/// What the pre-run checks read of the dossier: its row key, its number and the start date now
/// in the dossier window (which need not have been saved yet).
struct PreRunDossier
{
    qint32 key = 0;
    qint32 lanTL = 0;
    QDate startDate{};
};

/// The checks made before either engine runs a settlement dossier, for the dossier's controller.
/// Each answers true when nothing stands in the way; otherwise it has told the user, opened its
/// list window, and answers false. An unexpected failure is reported and also answers false.
///
/// The date and the norm check stop the run; the two raw-material checks only warn, and the run
/// asks whether to go on (materialChecksGoOn).

/// Import declarations of BK01 whose latest tax adjustment set takes effect after the start date.
/// Shows frmKiemTraNgayTL without waiting.
bool KiemTraNgayTL(const PreRunDossier &dossier);
/// Products exported on BK02's production-export declarations without a consumption norm.
/// Shows frmKiemTraDMTL modally.
bool KiemDinhMucTL(const PreRunDossier &dossier);
/// Raw materials that the norms of the exported products use but no BK01 declaration brings in.
/// Fills missing Unicode names of the enterprise's catalogues first; shows frmKiemTraNPLTL modally.
bool KiemNPLTL(qint32 batchKey);
/// Raw-material codes that differ between BK01's declared and inspected goods lines. Shows
/// frmKiemTraNPLKiemHoaTL modally.
bool KiemNPLTL_KiemHoa(qint32 batchKey);

namespace PreRunChecks {

/// The two raw-material checks in their order, each followed, when it found rows, by the question
/// whether to run anyway. False when the user answered No.
bool materialChecksGoOn(qint32 batchKey);
/// Every check before a run, in the run's order: the date check, the norm check (either stops),
/// then materialChecksGoOn.
bool allowRun(const PreRunDossier &dossier);

/// The check lists as statements with their parameters (current enterprise and office from the
/// log-on state).
CheckQuery dateQuery(const PreRunDossier &dossier);
CheckQuery normQuery(const PreRunDossier &dossier);
CheckQuery missingMaterialQuery(qint32 batchKey);
CheckQuery declaredNotInspectedQuery(qint32 batchKey);
CheckQuery inspectedNotDeclaredQuery(qint32 batchKey);

} // namespace PreRunChecks
