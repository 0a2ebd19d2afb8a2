// Form 04/HSTK-CX on the second engine's results.
#include "ThanhLyE_BC_CX.h"

namespace ThanhLyE_BC_CX {

SettlementReport::Outcome InBCE_CX_04(qint32, qint32)
{
    return SettlementReport::Outcome::Empty;
}

} // namespace ThanhLyE_BC_CX
