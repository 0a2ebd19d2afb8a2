#pragma once

#include <QtGlobal>

/// The dossier's entries of forms 19 and 19A per circular 79: the paged report window for the
/// batch.
namespace Form19 {

/// True when a workbook was written while the window was open.
bool InBCTT79_19_V2_SHOW(qint32 LAN_TL);
bool InBCTT79_19A_V2_SHOW(qint32 LAN_TL);

} // namespace Form19
