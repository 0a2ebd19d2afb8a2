#include "Install.h"

void installMaintenanceSupport() {}
