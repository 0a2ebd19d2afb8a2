#include "mdThanhLyVersion.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/WaitCursor.h"

#include <QDate>
#include <QSqlQuery>
#include <limits>

namespace mdThanhLyVersion {

namespace {
// The runtime's "type mismatch": the recorded value is no number.
constexpr long kTypeMismatch = 13;

// Runs a lookup on the working connection; raises the provider's error when it cannot be read.
QSqlQuery lookup(const QString &sql, const QVariantList &params)
{
    Connection &connection = gConn();
    Global::state().gsLastSQL = sql;
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("§äc tån thanh kho¶n"));
    }
    return std::move(*query);
}

// The first value of a stock sum; no group or a null sum is 0.
double firstSum(QSqlQuery query)
{
    if (!query.next() || query.value(0).isNull()) {
        return 0;
    }
    bool ok = false;
    const double sum = query.value(0).toDouble(&ok);
    if (!ok) {
        throw Error(kTypeMismatch, QStringLiteral("mdThanhLyVersion"),
                    QStringLiteral("L\u00adîng tån kh«ng hîp lÖ"));
    }
    return sum;
}
} // namespace

short GetVersionThanhLy()
{
    const QString sql = QStringLiteral("SELECT ORIMNumber FROM SYSPARA WHERE Code = ? AND LICENSECODE = ? "
                                       "ORDER BY SYSPARAID");
    try {
        Connection &connection = gConn();
        Global::state().gsLastSQL = sql;
        connection.setLastSql(sql);
        std::optional<QSqlQuery> query
            = connection.select(sql, {QStringLiteral("THANH_LY_VER"), Global::state().Key_MADNCurr});
        if (!query) {
            throw connection.lastError(QStringLiteral("§äc phiªn b¶n thanh kho¶n"));
        }
        if (!query->next()) {
            return 0;
        }
        const QVariant value = query->value(0);
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (value.isNull() || !ok || number < std::numeric_limits<short>::min()
            || number > std::numeric_limits<short>::max()) {
            throw Error(kTypeMismatch, QStringLiteral("mdThanhLyVersion"),
                        QStringLiteral("Phiªn b¶n thanh kho¶n kh«ng hîp lÖ"));
        }
        return static_cast<short>(qRound(number));
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:mdThanhLyVersion\\Function:GetVersionThanhLy()\\"));
        return 0;
    }
}

double GetTonThanhLy(const QString &maNPL)
{
    const WaitCursor wait;
    try {
        // The version decides the table; both name their table constants only.
        const QString table
            = GetVersionThanhLy() == 2 ? QStringLiteral("ENPLNHAP") : QStringLiteral("DNPLNHAP");
        const QString sql = QStringLiteral("SELECT SUM(TON) AS Luong_Ton FROM ") + table
                            + QStringLiteral(" WHERE MA_NPL = ? AND MA_HQ = ? AND MA_DV = ? "
                                             "GROUP BY MA_NPL, MA_HQ, MA_DV");
        return firstSum(lookup(sql, {maNPL, Global::state().MaHQ, Global::state().Key_MADNCurr}));
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:mdThanhLyVersion\\Function:GetTonThanhLy()\\"));
        return 0;
    }
}

double GetTonThanhLyTK(qint32 declarationKey, const QString &maNPL)
{
    const WaitCursor wait;
    try {
        const QString &office = Global::state().MaHQ;
        const QString &enterprise = Global::state().Key_MADNCurr;
        if (GetVersionThanhLy() == 2) {
            // Nothing writes ENPLNHAP._DToKhaiMDID, so the lines are found by the customs key.
            const QString sql = QStringLiteral(
                "SELECT SUM(N.TON) AS Luong_Ton FROM ENPLNHAP N INNER JOIN DTOKHAIMD D "
                "ON N.SOTK = D.SOTK AND N.MA_LH = D.MA_LH AND N.NAMDK = D.NAMDK AND N.MA_HQ = D.MA_HQ "
                "AND N.MA_DV = D.MA_DV "
                "WHERE D._DToKhaiMDID = ? AND N.MA_NPL = ? AND N.MA_HQ = ? AND N.MA_DV = ? "
                "GROUP BY N.MA_NPL, N.MA_HQ, N.MA_DV");
            return firstSum(lookup(sql, {declarationKey, maNPL, office, enterprise}));
        }
        const QString sql = QStringLiteral(
            "SELECT SUM(N.TON) AS Luong_Ton FROM DNPLNHAP N INNER JOIN DTOKHAIMD D "
            "ON N.SOTK = D.SOTK AND N.NAMDK = D.NAMDK AND N.MA_LH = D.MA_LH AND D.MA_HQ = ? AND D.MA_DV = ? "
            "WHERE D._DToKhaiMDID = ? AND N.MA_NPL = ? AND N.MA_HQ = ? AND N.MA_DV = ? "
            "GROUP BY N.MA_NPL, N.MA_HQ, N.MA_DV");
        return firstSum(lookup(sql, {office, enterprise, declarationKey, maNPL, office, enterprise}));
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:mdThanhLyVersion\\Function:GetTonThanhLyTK()\\"));
        return 0;
    }
}

QString GetNgayKTLanTLMax()
{
    const WaitCursor wait;
    try {
        const QString &office = Global::state().MaHQ;
        const QString &enterprise = Global::state().Key_MADNCurr;
        QSqlQuery query = lookup(
            QStringLiteral("SELECT NGAY_KT_TL, NGAY_BD_TL FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                           "AND LAN_TL = (SELECT MAX(LAN_TL) FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                           "AND TRANG_THAI > 0)"),
            {enterprise, office, enterprise, office});
        if (!query.next()) {
            return {};
        }
        const QVariant end = query.value(0);
        const QDate day = (end.isNull() ? query.value(1) : end).toDate();
        // A batch with neither date answers as if there were none.
        return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:mdThanhLyVersion\\Function:GetNgayKTLanTLMax()\\"));
        return {};
    }
}

} // namespace mdThanhLyVersion
