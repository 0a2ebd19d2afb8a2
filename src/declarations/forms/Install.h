#pragma once

/// The declaration windows' part of the program's wiring: the import and export declaration
/// windows and what they share in the window catalogue, their pickers' find requests, the links
/// they serve themselves (exchange, receipt slip, goods list, partner choice) and the menu's new
/// declarations. Called at start-up after installExchange().
void installDeclarationForms();
