#include "Install.h"

void installReports() {}
