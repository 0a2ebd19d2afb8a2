#pragma once

/// The declaration XML files, their row scheme and the catalogue service: in the program's wiring. Called at start-up.
void installTransferXmlFiles();
