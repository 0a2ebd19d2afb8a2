#pragma once

/// The engines' part of the program's wiring: the first engine's procedures get their bodies.
/// Called at start-up before the settlement windows' installs.
void installSettlementEngine();
