#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <functional>

/// The tracking windows' workbook reports, each a row of the ruled-list instance table. Each
/// answers whether the print preview was shown; an empty list gets its notice.
namespace TrackingPrints {

/// A deadline window's list under `title` (TCVN3) into "BCToKhaiList" from row 7, ruled to row 50
/// at least; `location` names the window's controller.
bool declarationList(const QString &title, const Recordset &list, const QString &location);

/// The marked declarations of the owing-tax list that owe tax, with their lines, into
/// "BCTKDenHanNT": merged over their lines, the SUM row and the signatures. `latestBatch` gives
/// the batch a declaration in settlement is first looked up in (asked once, at the first such
/// declaration); without it the latest batch run for the engine in use.
bool owingTax(const Recordset &list, const std::function<qint32()> &latestBatch = {});

/// What the small-tax report heads its list with.
struct SmallTaxHeading
{
    qint32 batch = 0;
    /// The batch's settlement start date as the dossier shows it.
    QString startDate;
    double threshold = 0;
};
/// A batch's declarations with small remaining tax into "BCTKTHUETONNHO" from row 10.
bool smallTax(const SmallTaxHeading &heading, const Recordset &list);

/// The raw-material stock after `batch` into "BCNPLTON" from row 7, ruled to row 43 at least.
bool stockAfter(qint32 batch, const Recordset &list);

} // namespace TrackingPrints
