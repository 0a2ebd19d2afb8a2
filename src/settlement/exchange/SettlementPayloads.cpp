#include "SettlementPayloads.h"

#include <QStringList>

namespace SettlementPayloads {

QString payload(int schedule, qint32)
{
    static const QStringList roots = {
        QStringLiteral("DSTKN"),        QStringLiteral("DSTKX"),        QStringLiteral("NPL_CHUA_TL"),
        QStringLiteral("NPL_HUY"),      QStringLiteral("NPL_TAI_XUAT"), QStringLiteral("NPL_NKD"),
        QStringLiteral("NPL_NOP_THUE"), QStringLiteral("NPL_XGC"),      QStringLiteral("CHI_TIET_NT"),
    };
    const QString &root = roots.at(schedule - 1);
    return QLatin1Char('<') + root + QStringLiteral("></") + root + QLatin1Char('>');
}

} // namespace SettlementPayloads
