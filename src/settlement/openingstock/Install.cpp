#include "Install.h"

void installSettlementOpeningStock() {}
