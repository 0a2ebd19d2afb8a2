// The report set for customs offices without machine settlement: BC18 and BC19.
#include "ThanhLyE_BC_DT.h"

namespace ThanhLyE_BC {

SettlementReport::Outcome InBCTT79_18_E1_DT(qint32, qint32, bool)
{
    return SettlementReport::Outcome::Empty;
}

} // namespace ThanhLyE_BC

namespace ThanhLyE_BC_DT {

SettlementReport::Outcome InBCTT79_19_E_DT(qint32, qint32)
{
    return SettlementReport::Outcome::Empty;
}

} // namespace ThanhLyE_BC_DT
