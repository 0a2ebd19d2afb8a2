#include "Install.h"

void installSettlementExchange() {}
