#pragma once

#include "common/core/GlobalState.h"
#include "settlement/engine/DossierKey.h"

/// The report fixtures' dossier of that number, enterprise "DN1" at office "HQ1", named as the
/// log-on names them when it is made: as the dossier window hands it.
inline DossierKey fixtureDossier(qint32 number = 0)
{
    const GlobalState &g = Global::state();
    return {.enterprise = QStringLiteral("DN1"),
            .office = QStringLiteral("HQ1"),
            .number = number,
            .enterpriseName = g.Key_TenDNCurr,
            .enterpriseAddress = g.DiaChiDNGCCurr,
            .officeName = g.TenHQ};
}
