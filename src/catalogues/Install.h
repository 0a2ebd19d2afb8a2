#pragma once

/// The catalogues' part of the program's wiring: their windows in the window catalogue, the find
/// box's requests, the catalogue choices and the office choice of the shell, the list pickers' links
/// and the norms window's prints and imports. Called at start-up after installShell().
void installCatalogues();
