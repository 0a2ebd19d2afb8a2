#pragma once

#include "settlement/engine/DossierKey.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

/// Forms 06 and 07 of decision 929: the raw materials and the export products customs approved
/// for the dossier's enterprise at its customs office, and the writers that put the rows of
/// any such selection into the forms' templates ("BCQD929_06", "BCQD79_08") in print preview.
///
/// A writer first fills the catalogue's Unicode names still missing (TEN_NPL1, TEN_SP1) for the
/// enterprise and office, then writes one line per row with its sequence number, Unicode name,
/// code, HS code and unit name. Answers whether the workbook was shown; nothing found is said in
/// a notice, a failure is reported and shows nothing half-written.
namespace ThanhLyBC929 {

/// The approved raw materials (state 2) in the order of their keys.
bool InBC929_06(const DossierKey &dossier);
/// The approved products (state 2) in the order of their keys.
bool InBC929_07(const DossierKey &dossier);

/// The rows of the program's own `sql` (of the current enterprise and office), its values bound
/// from `params`, carrying TEN_NPL1,
/// MA_NPL, MA_HS and TEN_DVT, in the order it gives them.
bool InBC929_06_SQL(const QString &sql, const QVariantList &params = {});
/// The same over products: TEN_SP1, MA_SP, MA_HS and TEN_DVT.
bool InBC929_07_SQL(const QString &sql, const QVariantList &params = {});

/// The day the footers are dated with (today unless a test sets another clock).
void setClock(std::function<QDate()> today);

} // namespace ThanhLyBC929
