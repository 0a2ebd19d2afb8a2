#pragma once

/// The management's part of the program's wiring: the declaration management window, its
/// settings and countdown, and the dialogs that set a declaration's customs data by hand in the
/// window catalogue, the window's passes, the catalogue windows' reply buttons and the declaration
/// windows' links to the manual dialogs. Called at start-up after installDeclarationStages().
void installDeclarationManagement();
