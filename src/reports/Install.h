#pragma once

/// The reports' part of the program's wiring: the dossier window's and the catalogue windows'
/// report hooks. Called at start-up after the settlement is installed.
void installReports();
