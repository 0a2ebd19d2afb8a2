#pragma once

// What the second engine's report tests share: the dump of a shown workbook and the small year
// after a second-engine run.

#include "EngineRunner.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "settlement/dossier/DossierCommands.h"

#include <QString>
#include <QStringList>

namespace E2SmallYear {

/// The dump of the index-th workbook shown; empty when fewer were shown.
inline QString shownDump(const ScriptedDialogs &dialogs, int index = 0)
{
    return dialogs.openedDocuments().size() <= index
               ? QString()
               : ShownWorkbook::dump(dialogs.openedDocuments().at(index));
}

/// Logs on to the small year, runs the second engine on its last dossier and gives that
/// dossier's batch (LAN_TL); 0, with the reason in `failure`, when the run could not be made.
inline qint32 runEngine2(Sandbox &box, QString *failure)
{
    SmallYear::logOn();
    Connection &c = box.connection();
    const qint32 dossier = EngineRunner::lastDossier(c);
    if (dossier <= 0) {
        *failure = QStringLiteral("the small year has no dossier");
        return 0;
    }
    const QString error = EngineRunner::run(c, 2, dossier);
    if (!error.isEmpty()) {
        *failure = QStringLiteral("the second engine failed: ") + error;
        return 0;
    }
    const qint32 lanTL
        = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
              .toInt();
    if (lanTL <= 0) {
        *failure = QStringLiteral("the dossier has no batch");
    }
    return lanTL;
}

/// Calls the dossier window's hooks by name on the batch, in order; empty when each is there and
/// wrote, else the first name that is missing or failed.
inline QString callHooks(const QStringList &names, qint32 lanTL)
{
    for (const QString &name : names) {
        const DossierHooks::Hook hook = DossierHooks::get(name);
        if (!hook) {
            return name + QStringLiteral(": no hook");
        }
        if (!hook(lanTL, {})) {
            return name + QStringLiteral(": failed");
        }
    }
    return {};
}

} // namespace E2SmallYear
