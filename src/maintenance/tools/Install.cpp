#include "Install.h"

void installMaintenanceTools() {}
