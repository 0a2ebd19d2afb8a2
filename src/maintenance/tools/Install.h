#pragma once

/// Maintenance (tools): in the program's wiring. Called at start-up.
void installMaintenanceTools();
