#pragma once

/// The official letters' part of the program's wiring: the letters window and the import
/// declaration window's letter command. Called at start-up after installDeclarationForms().
void installDeclarationLetters();
