#pragma once

/// Maintenance (support): in the program's wiring. Called at start-up.
void installMaintenanceSupport();
