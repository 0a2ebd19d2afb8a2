#include "EBc1819.h"

namespace ThanhLyE_BC {

void installCombined1819() {}

} // namespace ThanhLyE_BC
