#include "mdThanhLyVersion.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QSqlQuery>
#include <limits>

namespace mdThanhLyVersion {

namespace {
// The runtime's "type mismatch": the recorded value is no number.
constexpr long kTypeMismatch = 13;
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

} // namespace mdThanhLyVersion
