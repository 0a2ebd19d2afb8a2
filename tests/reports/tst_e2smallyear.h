#pragma once

// What the second engine's report tests share: the dump of a shown workbook and the small year
// after a second-engine run.

#include "EngineRunner.h"
#include "RunDossier.h"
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

/// The small year after the second engine's run of its last dossier, made once for all tests.
inline TestDatabase::Template database()
{
    return RunDossier::database(SmallYear::settings(1, true), 2);
}

/// Logs on to the small year of database() and gives the batch (LAN_TL) of its run dossier; 0,
/// with the reason in `failure`, when there is none.
inline qint32 ranBatch(Sandbox &box, QString *failure)
{
    SmallYear::logOn();
    const qint32 dossier = EngineRunner::lastDossier(box.connection());
    if (dossier <= 0) {
        *failure = QStringLiteral("the small year has no dossier");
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
        if (!hook(DossierCommands::currentDossier(lanTL), {})) {
            return name + QStringLiteral(": failed");
        }
    }
    return {};
}

} // namespace E2SmallYear
