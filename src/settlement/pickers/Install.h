#pragma once

/// The pickers' part of the program's wiring: the schedules' declaration, raw-material and product
/// pickers and the find box by number in the window catalogue, each picker linked to the schedule
/// list it edits. Called at start-up after the declarations' installs.
void installSettlementPickers();
