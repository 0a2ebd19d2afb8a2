#pragma once

/// The dossier's part of the program's wiring: the dossier window, its run, check, history and
/// parameter windows in the window catalogue, the main menu's new dossier, the history's opener,
/// the declaration windows' dossier list and the dossier's own report members. Called at start-up
/// after installSettlementSchedules().
void installSettlementDossier();
