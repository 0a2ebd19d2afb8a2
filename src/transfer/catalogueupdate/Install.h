#pragma once

/// The reference catalogues updated from the maker's service: in the program's wiring. Called at start-up.
void installTransferCatalogueUpdate();
