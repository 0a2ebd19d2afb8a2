#include "Install.h"

void installTransferCorrections() {}
