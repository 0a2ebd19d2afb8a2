#include "Install.h"

void installTransferOtherSystem() {}
