// BC16 and BC17 per circular 194 on the second engine's results.
#include "ThanhLyE_BC_TT194.h"

namespace ThanhLyE_BC_TT194 {

SettlementReport::Outcome InBCTT194_16_E1(qint32, qint32, bool)
{
    return SettlementReport::Outcome::Empty;
}

SettlementReport::Outcome InBCTT194_17_E(qint32, qint32)
{
    return SettlementReport::Outcome::Empty;
}

} // namespace ThanhLyE_BC_TT194
