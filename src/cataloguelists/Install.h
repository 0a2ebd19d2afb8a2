#pragma once

/// The catalogue declaration lists' part of the program's wiring: their windows in the window
/// catalogue and the hooks of the catalogue and management windows that open them. Called at
/// start-up after the declarations, the settlement and the reports are installed.
void installCatalogueLists();
