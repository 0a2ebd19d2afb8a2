#include "EDtSheets.h"

namespace ThanhLyE_BC_DT {

void installDeclarationSheets() {}

} // namespace ThanhLyE_BC_DT
