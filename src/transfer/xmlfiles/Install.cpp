#include "Install.h"

void installTransferXmlFiles() {}
