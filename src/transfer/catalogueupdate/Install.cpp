#include "Install.h"

void installTransferCatalogueUpdate() {}
