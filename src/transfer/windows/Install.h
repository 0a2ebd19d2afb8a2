#pragma once

/// The declaration exchange window, the export folder picker and the XML import choice: in the program's wiring. Called at start-up.
void installTransferWindows();
