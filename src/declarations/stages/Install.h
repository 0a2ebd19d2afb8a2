#pragma once

/// The stages' part of the program's wiring: the stage editors, the adjustment windows and the
/// declaration chooser in the window catalogue, the declaration windows' links to them and the
/// main menu's chooser. Called at start-up after installDeclarationForms().
void installDeclarationStages();
