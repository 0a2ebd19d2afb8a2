#pragma once

#include "settlement/engine/DossierKey.h"

#include <QtGlobal>

/// The two declaration lists of an export-processing dossier, on the dossier's schedules:
/// form 01/HSTK-CX lists the import declarations of BK01, form 02/HSTK-CX the export
/// declarations of BK02, each on its template ("BCTT6690_01.xls", "BCTT6690_02.xls") with the
/// enterprise in the header, one row per declaration from row 9, a ruled block and the
/// signatures, in print preview. The two differ only in the table of their forms.
namespace ThanhLyBC_CX {

/// Where a list of `rows` declarations puts its ruled block and footer.
struct Layout
{
    int blockEnd = 0;  ///< last row of the ruled block: 9 + rows, at least 47
    int footerRow = 0; ///< first of the three footer rows: blockEnd + 2
};
Layout layoutFor(int rows);

/// Form 01 of the dossier, for its enterprise and office. A dossier without such declarations
/// shows nothing. False after a failure, which is reported; a workbook that failed half-way is
/// closed, not shown.
bool InBC_CX_01(const DossierKey &dossier);
/// Form 02, the same way.
bool InBC_CX_02(const DossierKey &dossier);

/// What a list's run ended in.
enum class Outcome { Written, Empty, Failed };

/// The same two lists on the second engine's schedules: form 02 by registration date, number
/// and type. Empty when the batch lists no declaration: nothing opens and nothing is said.
Outcome InBCE_CX_01(const DossierKey &dossier);
Outcome InBCE_CX_02(const DossierKey &dossier);

} // namespace ThanhLyBC_CX
