#pragma once

/// Declarations copied from another system's database: in the program's wiring. Called at start-up.
void installTransferOtherSystem();
