#include "MrExtended.h"

namespace ThanhLyE_BC_MR {

void installExtended() {}

} // namespace ThanhLyE_BC_MR
