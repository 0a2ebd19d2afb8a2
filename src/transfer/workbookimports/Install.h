#pragma once

/// The column-mapped workbook imports and their layout settings: in the program's wiring. Called at start-up.
void installTransferWorkbookImports();
