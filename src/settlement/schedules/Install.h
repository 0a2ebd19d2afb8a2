#pragma once

/// The schedules' part of the program's wiring: BK01-BK09, their automatic fillings and workbook
/// imports in the window catalogue, the schedule windows' openers of the fillings and the main
/// menu's reset of the declarations' settlement marks. Called at start-up after
/// installSettlementPickers().
void installSettlementSchedules();
