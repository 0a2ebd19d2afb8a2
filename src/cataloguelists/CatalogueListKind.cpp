#include "CatalogueListKind.h"

namespace {

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

} // namespace

const CatalogueListKind &CatalogueListKind::of(CatalogueList list)
{
    static const CatalogueListKind kinds[] = {
        {CatalogueList::RawMaterials, QStringLiteral("KBNPL"), QStringLiteral("KBNPLID"),
         QStringLiteral("SNPL"), QStringLiteral("KBNPLID"), QStringLiteral("MA_NPL"), QStringLiteral("NPL"),
         QStringLiteral("frmKhaiBaoNPL"), QStringLiteral("clsKhaiBaoNplForm"), QStringLiteral("NPLID"),
         QStringLiteral("TrangThai"), words("NPLID Ma_HQ MA_DV MA_NPL Ten_NPL Ma_HS Ma_DVT KBNPLID"),
         words("MA_NPL Ten_NPL Ma_DVT"), true},
        {CatalogueList::Products, QStringLiteral("KBSP"), QStringLiteral("KBSPID"), QStringLiteral("SSP"),
         QStringLiteral("KBSPID"), QStringLiteral("MA_SP"), QStringLiteral("SP"),
         QStringLiteral("frmKhaiBaoSP"), QStringLiteral("clsKhaiBaoSPForm"), QStringLiteral("SPID"),
         QStringLiteral("TrangThai"), words("SPID Ma_HQ MA_DV Ma_SP Ma_HS Ten_SP Ma_DVT KBSPID"),
         words("Ma_SP Ten_SP Ma_DVT"), true},
        {CatalogueList::Norms, QStringLiteral("KBDM"), QStringLiteral("KBDMID"), QStringLiteral("SSP"),
         QStringLiteral("KBDMID"), QStringLiteral("MA_SP"), QStringLiteral("DM"), QStringLiteral("frmKBDM"),
         QStringLiteral("clsKBDMForm"), QStringLiteral("SPID"), QStringLiteral("TrangThaiKBDM"),
         words("SPID Ma_HQ MA_DV Ma_SP Ten_SP KBDMID"), words("Ma_SP Ten_SP"), false},
    };
    return kinds[int(list)];
}
