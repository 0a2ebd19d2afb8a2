#include "SchedulePrints.h"

// Stand-ins until the schedule prints land; they print nothing.
namespace SchedulePrints {
void InBK01(qint32) {}
void InBK02(qint32) {}
void InKiemTraBK01(const RecordsetPtr &, qint32) {}
void InKiemTraBK02(const RecordsetPtr &, qint32) {}
void InBK02_TT(qint32) {}
void KhaiBaoBK01(const RecordsetPtr &) {}
void KhaiBaoBK02(const RecordsetPtr &) {}
void KhaiBaoBK03(qint32) {}
void KhaiBaoBK04(qint32) {}
void InBC03(qint32) {}
void InBC04(qint32) {}
} // namespace SchedulePrints
