#include "Install.h"

void installSettlementCorrection() {}
