#pragma once

/// The exchange's part of the program's wiring: its windows in the window catalogue, the main
/// window's start-up notices and version-4 check, and the HS-code guide of the menu. Called at
/// start-up after installCatalogues().
void installExchange();
