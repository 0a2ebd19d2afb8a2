#pragma once

/// The finder's part of the program's wiring: the finder in the window catalogue, the declaration
/// openers, the declaration windows' find buttons and the main menu's finder. Called at start-up
/// after installDeclarationStages().
void installDeclarationFinder();
