#include "MrTotals.h"

namespace ThanhLyE_BC_MR {

void installTotals() {}

} // namespace ThanhLyE_BC_MR
