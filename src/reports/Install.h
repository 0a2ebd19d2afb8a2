#pragma once

#include "settlement/dossier/DossierCommands.h"

#include <QList>
#include <QString>

/// A report writer that the dossier window, a report window or a catalogue window reaches by the
/// name of its hook: the name, and the writer with the options it reads of the caller's record.
struct ReportWriter
{
    QString hook;
    DossierHooks::Hook write;
};

/// Every report writer the reports offer, in the order they are set; the wiring census reads it.
const QList<ReportWriter> &reportWriters();

/// The reports' part of the program's wiring: the report windows, the writers' hooks and the
/// catalogue windows' report hooks. Called at start-up after the settlement is installed.
void installReports();
