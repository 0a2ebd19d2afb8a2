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

double GetLuongTonTX(qint32 LAN_TL, const QString &MA_NPL)
{
    Connection &c = gConn();
    const QString dv = Global::state().Key_MADNCurr.trimmed();
    const QString hq = Global::state().MaHQ.trimmed();
    const QString reexport = QStringLiteral("TX");
    try {
        std::optional<QSqlQuery> used
            = c.select(QStringLiteral("SELECT 1 FROM ETLNPLSD WHERE MA_NPL = ? AND MA_SP IS NOT NULL "
                                      "AND MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                       {MA_NPL, dv, hq, LAN_TL});
        if (!used) {
            throw c.lastError(QStringLiteral("ETLNPLSD"));
        }
        if (!used->next()) {
            return 0;
        }
        // Per re-exported declaration number its least stock, unless a product drew on that
        // number under another note.
        std::optional<QSqlQuery> left = c.select(
            QStringLiteral(
                "SELECT SUM(TON) AS TON FROM (SELECT MIN(X.TON) AS TON FROM ETLNPLSD X "
                "WHERE X.MA_NPL = ? AND X.GHI_CHU = ? AND X.MA_DV = ? AND X.MA_HQ = ? "
                "AND X.LAN_TL = ? AND NOT EXISTS (SELECT 1 FROM ETLNPLSD Y WHERE Y.MA_NPL = X.MA_NPL "
                "AND Y.GHI_CHU <> ? AND Y.MA_SP IS NOT NULL AND Y.MA_DV = X.MA_DV "
                "AND Y.MA_HQ = X.MA_HQ AND Y.LAN_TL = X.LAN_TL AND Y.SOTKN = X.SOTKN) "
                "GROUP BY X.SOTKN) A"),
            {MA_NPL, reexport, dv, hq, LAN_TL, reexport});
        if (!left) {
            throw c.lastError(QStringLiteral("ETLNPLSD"));
        }
        if (!left->next() || left->value(0).isNull()) {
            return 0;
        }
        return left->value(0).toDouble();
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, QStringLiteral("Module:ThanhLyE_BC\\Sub:GetLuongTonTX()\\"));
    }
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
