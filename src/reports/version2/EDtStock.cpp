#include "EDtStock.h"

namespace ThanhLyE_BC_DT {

void installStockSummaries() {}

} // namespace ThanhLyE_BC_DT
