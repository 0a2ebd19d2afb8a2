#include "Install.h"

void installTransferWorkbookImports() {}
