// BC18 and BC19 per circular 79 on the second engine's results.
#include "ThanhLyE_BC.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/ProgramConnections.h"
#include "common/ValueText.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QSqlQuery>

namespace ThanhLyE_BC {

using SettlementReport::Outcome;

Outcome InBCTT79_18_E1(qint32, qint32, bool)
{
    return Outcome::Empty;
}

Outcome InBCTT79_18_E1_NPL(qint32, qint32, bool)
{
    return Outcome::Empty;
}

Outcome InBCTT79_19_E(qint32, qint32)
{
    return Outcome::Empty;
}

double GetLuongTonTX(qint32, const QString &)
{
    return 0;
}

QString GetThueTonTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ, qint32 LAN_TL)
{
    Connection &c = gConn();
    try {
        std::optional<QSqlQuery> q
            = c.select(QStringLiteral("SELECT THUE_TONG_TON FROM ETHUE_TL WHERE LAN_TL = ? "
                                      "AND MA_DV = ? AND SOTK = ? AND MA_LH = ? "
                                      "AND NAMDK = ? AND MA_HQ = ?"),
                       {LAN_TL, Global::state().Key_MADNCurr.trimmed(), SOTK, MA_LH, NAMDK, MA_HQ});
        if (!q) {
            throw c.lastError(QStringLiteral("ETHUE_TL"));
        }
        if (!q->next()) {
            return {};
        }
        const QVariant value = q->value(0);
        if (value.isNull()) {
            throw Error(94, QStringLiteral("ETHUE_TL"), QStringLiteral("Invalid use of Null"));
        }
        return checkNull(value.toDouble());
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, QStringLiteral("Module:ThanhLyE_BC\\Sub:GetThueTonTKN()\\"));
    }
    return {};
}

} // namespace ThanhLyE_BC
