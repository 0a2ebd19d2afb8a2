#pragma once

/// Maintenance (rates): in the program's wiring. Called at start-up.
void installMaintenanceRates();
