#pragma once

#include "../settlement/tst_settlementfixture.h"
#include "SmallYear.h"
#include "platform/forms/Forms.h"
#include "settlement/dossier/clsThanhLyForm.h"
#include "settlement/dossier/frmThanhly.h"

#include <QPushButton>

/// The small year's dossier run by the first engine from the dossier window, as a clerk runs
/// it: its batch number, 0 when the run did not end in its done state. The window stays open.
inline int firstEngineBatchFromDossier(SettlementSandbox &box)
{
    box.exec(QStringLiteral("DELETE FROM SYSPARA WHERE Code = 'THANH_LY_VER'"));
    carriedStockForFirstEngine(box);
    const qint32 key
        = box.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY WHERE MA_DV = ?"),
                     {SampleYear::enterpriseCode()})
              .toInt();
    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();
    w->button(QStringLiteral("cmdChayThanhLy"))->click();
    return w->objForm->Key_TrangThaiTL == 1 ? int(w->objForm->LAN_TL) : 0;
}
