// The dispatch table of the paged settlement reports and their openers.
#include "PagedReports.h"

#include "reports/circular194/ThanhLyE_BC_TT194.h"
#include "reports/circular79/Form18.h"
#include "reports/circular79/Form19.h"
#include "reports/circular79/ThanhLyE_BC.h"
#include "reports/enterpriselayout/ThanhLyE_BC_DT.h"
#include "reports/exportprocessing/ThanhLyE_BC_CX.h"
#include "settlement/dossier/DossierCommands.h"

#include <QHash>

namespace PagedReports {

namespace {

Show &shown()
{
    static Show show;
    return show;
}

QHash<QString, Writer> &overrides()
{
    static QHash<QString, Writer> writers;
    return writers;
}

// The writers without the option.
Writer plain(SettlementReport::Outcome (*writer)(const DossierKey &, qint32))
{
    return [writer](const DossierKey &dossier, qint32 id, bool) { return writer(dossier, id); };
}

// The writers with it.
Writer optioned(SettlementReport::Outcome (*writer)(const DossierKey &, qint32, bool))
{
    return
        [writer](const DossierKey &dossier, qint32 id, bool option) { return writer(dossier, id, option); };
}

} // namespace

const QList<Report> &reports()
{
    const QString bc18
        = QStringLiteral("B\u00b8o c\u00b8o nguy\u00aan li\u00d6u, v\u00cbt t\u00ad  nh\u00cbp - "
                         "xu\u00cat - t\u00e5n (BC18 Th\u00abng t\u00ad 79)");
    const QString bc19
        = QStringLiteral("B\u00b8o c\u00b8o t\u00ddnh thu\u00d5 tr\u00aan nguy\u00aan li\u00d6u, "
                         "v\u00cbt t\u00ad  nh\u00cbp kh\u00c8u (BC19 Th\u00abng t\u00ad 79)");
    static const QList<Report> all{
        {QStringLiteral("BCTT79_18_E1"), QStringLiteral("ThanhLyE_BC.InBCTT79_18_E1_SHOW"), bc18,
         QStringLiteral("NPL"), QStringLiteral("InBCTT79_18_E1_KHOITAO"),
         optioned(&ThanhLyE_BC::InBCTT79_18_E1), true},
        {QStringLiteral("BCTT194_16_E1"), QStringLiteral("InBCTT194_16_E1_SHOW"),
         QStringLiteral(
             "B\u00b8o c\u00b8o nguy\u00aan li\u00d6u, v\u00cbt t\u00ad  nh\u00cbp - xu\u00cat - t\u00e5n "
             "(BC16 Th\u00abng t\u00ad 194)"),
         QStringLiteral("NPL"), QStringLiteral("InBCTT194_16_E1_KHOITAO"),
         optioned(&ThanhLyE_BC_TT194::InBCTT194_16_E1), true},
        {QStringLiteral("BCTT79_18_E1_NPL"), QStringLiteral("InBCTT79_18_E1_NPL_SHOW"), bc18,
         QStringLiteral("NPL"), QStringLiteral("InBCTT79_18_E1_NPL_KHOITAO"),
         optioned(&ThanhLyE_BC::InBCTT79_18_E1_NPL), true},
        {QStringLiteral("BCE_CX_04"), QStringLiteral("InBCE_CX_04_SHOW"),
         QStringLiteral(
             "B\u00b8o c\u00b8o xu\u00cat nh\u00cbp t\u00e5n nguy\u00aan li\u00d6u nh\u00cbp kh\u00c8u "
             "(B\u00b8o c\u00b8o ch\u00d5 xu\u00cat)"),
         QStringLiteral("NPL"), QStringLiteral("InBCE_CX_04_KHOITAO"), plain(&ThanhLyE_BC_CX::InBCE_CX_04)},
        {QStringLiteral("BCTT79_18_E1_DT"), QStringLiteral("InBCTT79_18_E1_DT_SHOW"), bc18,
         QStringLiteral("NPL"), QStringLiteral("InBCTT79_18_E1_DT_KHOITAO"),
         optioned(&ThanhLyE_BC::InBCTT79_18_E1_DT), true},
        {QStringLiteral("BCTT79_19_E"), QStringLiteral("InBCTT79_19_E_SHOW"), bc19, QStringLiteral("TK"),
         QStringLiteral("InBCTT79_19_E_KHOITAO"), plain(&ThanhLyE_BC::InBCTT79_19_E)},
        {QStringLiteral("BCTT194_17_E"), QStringLiteral("InBCTT194_17_E_SHOW"),
         QStringLiteral(
             "B\u00b8o c\u00b8o t\u00ddnh thu\u00d5 tr\u00aan nguy\u00aan li\u00d6u, v\u00cbt t\u00ad  "
             "nh\u00cbp kh\u00c8u (BC17 Th\u00abng t\u00ad 194)"),
         QStringLiteral("TK"), QStringLiteral("InBCTT194_17_E_KHOITAO"),
         plain(&ThanhLyE_BC_TT194::InBCTT194_17_E)},
        {QStringLiteral("BCTT79_19_E_DT"), QStringLiteral("InBCTT79_19_E_DT_SHOW"), bc19,
         QStringLiteral("TK"), QStringLiteral("InBCTT79_19_E_DT_KHOITAO"),
         plain(&ThanhLyE_BC_DT::InBCTT79_19_E_DT)},
        {Form18::kCodeForm18, QStringLiteral("ThanhLyBCTT79_V2.InBCTT79_18_E1_SHOW"), bc18,
         QStringLiteral("NPL"), QStringLiteral("InBCTT79_18_V2_KHOITAO"), plain(&Form18::InBCTT79_18_V2)},
        {Form18::kCodeCX, QStringLiteral("InBC_CX_04_V2_SHOW"),
         QStringLiteral(
             "B\u00b8o c\u00b8o xu\u00cat nh\u00cbp t\u00e5n nguy\u00aan li\u00d6u nh\u00cbp kh\u00c8u "
             "(BC04 CX)"),
         QStringLiteral("NPL"), QStringLiteral("InBC_CX_04_V2_KHOITAO"), plain(&Form18::InBC_CX_04_V2)},
        {Form19::kCode19, QStringLiteral("InBCTT79_19_V2_SHOW"), bc19, QStringLiteral("TK"),
         QStringLiteral("InBCTT79_19_V2_KHOITAO"), plain(&Form19::InBCTT79_19_V2)},
        {Form19::kCode19A, QStringLiteral("InBCTT79_19A_V2_SHOW"), bc19 + QStringLiteral(" - Kh\u00abng VAT"),
         QStringLiteral("TK"), QStringLiteral("InBCTT79_19A_V2_KHOITAO"), plain(&Form19::InBCTT79_19A_V2)},
    };
    return all;
}

const Report *find(const QString &code)
{
    for (const Report &r : reports()) {
        if (r.code == code) {
            return &r;
        }
    }
    return nullptr;
}

PagedPlan::Planned plan(const QString &code, const DossierKey &dossier, int pages)
{
    return find(code) ? PagedPlan::build(code, dossier, pages) : PagedPlan::Planned::NoGroups;
}

SettlementReport::Outcome write(const QString &code, const DossierKey &dossier, qint32 ID,
                                bool KhongInLuongAm)
{
    const Report *r = find(code);
    if (!r) {
        return SettlementReport::Outcome::Empty;
    }
    const auto given = overrides().constFind(code);
    const Writer &writer = given != overrides().cend() ? *given : r->write;
    return writer(dossier, ID, r->takesOption && KhongInLuongAm);
}

void overrideWriter(const QString &code, Writer writer)
{
    if (writer) {
        overrides().insert(code, std::move(writer));
    } else {
        overrides().remove(code);
    }
}

void setShow(Show show)
{
    shown() = std::move(show);
}

bool open(const QString &code, qint32 LAN_TL)
{
    const Report *r = find(code);
    if (!r || !shown()) {
        return false;
    }
    return shown()(r->keys(LAN_TL));
}

} // namespace PagedReports
