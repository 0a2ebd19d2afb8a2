#pragma once

/// The shell's part of the program's wiring: the start-up, log-on, main and user windows in the
/// window catalogue. Called at start-up after installCommon().
void installShell();
