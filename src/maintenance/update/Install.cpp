#include "Install.h"

void installMaintenanceUpdate() {}
