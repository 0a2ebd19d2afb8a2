#include "EDtNormsTax.h"

namespace ThanhLyE_BC_DT {

void installNormsTax() {}

} // namespace ThanhLyE_BC_DT
