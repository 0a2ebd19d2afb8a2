#include "MrForm04B.h"

namespace ThanhLyE_BC_MR {

void installForm04B() {}

} // namespace ThanhLyE_BC_MR
