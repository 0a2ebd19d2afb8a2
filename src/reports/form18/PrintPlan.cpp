// Print plans of form 18 and form 04/HSTK-CX: the batch's raw materials cut into parts of about a
// number of pages, one EINBC_TL_NPL row a part.
#include "Form18.h"

#include "settlement/dossier/DossierCommands.h"

namespace Form18 {

QList<Part> parts(qint64 lines, const QList<Group> &groups, int pages)
{
    return PagedPlan::parts(lines, groups, pages, PagedPlan::AtOne::OnePart);
}

Planned InBCTT79_18_V2_KHOITAO(qint32 LAN_TL, int pages)
{
    return PagedPlan::build(kCodeForm18, DossierCommands::currentDossier(LAN_TL), pages);
}

Planned InBC_CX_04_V2_KHOITAO(qint32 LAN_TL, int pages)
{
    return PagedPlan::build(kCodeCX, DossierCommands::currentDossier(LAN_TL), pages);
}

} // namespace Form18
