#include "Install.h"

void installTransferWindows() {}
