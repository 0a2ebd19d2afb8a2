#pragma once

/// Raw-material names and HS codes rewritten from workbooks: in the program's wiring. Called at start-up.
void installTransferCorrections();
