#include "Form19Entries.h"

#include "PagedReports.h"
#include "reports/circular79/Form19.h"

namespace Form19 {

bool InBCTT79_19_V2_SHOW(qint32 LAN_TL)
{
    return PagedReports::open(kCode19, LAN_TL);
}

bool InBCTT79_19A_V2_SHOW(qint32 LAN_TL)
{
    return PagedReports::open(kCode19A, LAN_TL);
}

} // namespace Form19
