// Print plans of form 18 and form 04/HSTK-CX: the batch's raw materials cut into parts of about a
// number of pages, one EINBC_TL_NPL row a part.
#include "Form18.h"

namespace Form18 {

QList<Part> parts(qint64 lines, const QList<Group> &groups, int pages)
{
    return PagedPlan::parts(lines, groups, pages, PagedPlan::AtOne::OnePart);
}

Planned InBCTT79_18_V2_KHOITAO(const DossierKey &dossier, int pages)
{
    return PagedPlan::build(kCodeForm18, dossier, pages);
}

Planned InBC_CX_04_V2_KHOITAO(const DossierKey &dossier, int pages)
{
    return PagedPlan::build(kCodeCX, dossier, pages);
}

} // namespace Form18
