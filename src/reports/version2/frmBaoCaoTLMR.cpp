#include "frmBaoCaoTLMR.h"

namespace frmBaoCaoTLMR {

void install() {}

} // namespace frmBaoCaoTLMR
