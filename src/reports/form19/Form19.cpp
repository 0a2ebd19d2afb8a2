#include "Form19.h"

namespace Form19 {

void install() {}

} // namespace Form19
