#pragma once

/// Maintenance (update): in the program's wiring. Called at start-up.
void installMaintenanceUpdate();
