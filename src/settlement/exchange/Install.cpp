#include "Install.h"

#include "SettlementExchange.h"
#include "settlement/dossier/DossierCommands.h"

void installSettlementExchange()
{
    // The dossier window's five exchange buttons: the direct model's members, then the queue's.
    namespace X = SettlementExchange;
    const std::pair<const char *, void (*)(clsThanhLyForm &)> members[] = {
        {"DangKy", X::DangKy},
        {"KDT_DangKy", X::KDT_DangKy},
        {"Huy", X::Huy},
        {"KDT_HuyKB", X::KDT_HuyKB},
        {"KDT_XNKB_LPH", X::KDT_XNKB_LPH},
        {"DangKySo_HS_TL", X::DangKySo_HS_TL},
        {"KDT_DangKy_SO_HS", X::KDT_DangKy_SO_HS},
        {"HuySo_HS_TL", X::HuySo_HS_TL},
        {"KDT_HuyKB_SO_HS", X::KDT_HuyKB_SO_HS},
    };
    for (const auto &[name, member] : members) {
        DossierHooks::setMember(QString::fromLatin1(name), member);
    }
}
