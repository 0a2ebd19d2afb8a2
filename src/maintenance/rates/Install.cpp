#include "Install.h"

void installMaintenanceRates() {}
