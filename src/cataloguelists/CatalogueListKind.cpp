#include "CatalogueListKind.h"

const CatalogueListKind &CatalogueListKind::of(CatalogueList list)
{
    static const CatalogueListKind kinds[] = {
        {CatalogueList::RawMaterials, QStringLiteral("KBNPL"), QStringLiteral("KBNPLID"),
         QStringLiteral("SNPL"), QStringLiteral("KBNPLID"), QStringLiteral("MA_NPL"), QStringLiteral("NPL"),
         QStringLiteral("frmKhaiBaoNPL"), QStringLiteral("clsKhaiBaoNplForm")},
        {CatalogueList::Products, QStringLiteral("KBSP"), QStringLiteral("KBSPID"), QStringLiteral("SSP"),
         QStringLiteral("KBSPID"), QStringLiteral("MA_SP"), QStringLiteral("SP"),
         QStringLiteral("frmKhaiBaoSP"), QStringLiteral("clsKhaiBaoSPForm")},
        {CatalogueList::Norms, QStringLiteral("KBDM"), QStringLiteral("KBDMID"), QStringLiteral("SSP"),
         QStringLiteral("KBDMID"), QStringLiteral("MA_SP"), QStringLiteral("DM"), QStringLiteral("frmKBDM"),
         QStringLiteral("clsKBDMForm")},
    };
    return kinds[int(list)];
}
