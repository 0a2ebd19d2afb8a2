#include "ToKhaiPro.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>

namespace {

QString currentEnterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

// True when the query gives a row; a failed query has been reported by OpenRs.
bool anyRow(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        return false;
    }
    const bool found = rs->recordCount() > 0;
    CloseTable(rs);
    return found;
}

} // namespace

bool UpdateTTTK_HQ(const QString &status, qint32 id)
{
    return ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET TTTK_HQ = ? WHERE _DToKhaiMDID = ?"),
                      {status, id});
}

bool IsExistMaNPLSP(const QString &code, const QString &kind)
{
    try {
        const QString sql = kind == QStringLiteral("N")
                                ? QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_NPL = ? AND MA_DV = ?")
                                : QStringLiteral("SELECT MA_SP FROM SSP WHERE MA_SP = ? AND MA_DV = ?");
        return anyRow(sql, {code, currentEnterprise()});
    } catch (...) {
        ReportCurrentError();
        return false;
    }
}

bool IsExistToKhai(qint32 number, qint32 year, const QString &typeCode, const QString &office)
{
    try {
        return anyRow(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SOTK = ? AND NAMDK = ? "
                                     "AND TRIM(MA_LH) = ? AND TRIM(MA_HQ) = ?"),
                      {number, year, typeCode.trimmed(), office.trimmed()});
    } catch (...) {
        ReportCurrentError();
        return false;
    }
}

QVariant StrToNull(const QString &text)
{
    if (text.isEmpty()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    return text;
}

bool IsValidSoHSTK(QLineEdit *box, qint32 id)
{
    try {
        if (!box) {
            return false;
        }
        const QString number = VnText::text(box);
        if (number.isEmpty()) {
            return true;
        }
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD "
                                                "WHERE SoHSTK = ? AND _DToKhaiMDID <> ? AND MA_DV = ?"),
                                 {number, id, currentEnterprise()});
        if (!rs) {
            return false;
        }
        const bool taken = rs->recordCount() > 0;
        CloseTable(rs);
        if (!taken) {
            return true;
        }
        StandardMessages::notice(QStringLiteral("Kh«ng ®\u00adîc trïng sè Hå S¬ Tê Khai "));
        box->setFocus();
        return false;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:ToKhaiPro\\Function:IsValidSoHSTK()\\"));
        return false;
    }
}
