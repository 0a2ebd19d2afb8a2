#include "DeclarationExchange.h"

#include "common/GlobalState.h"
#include "common/STRPro.h"
#include "common/TablePro.h"

#include <QLocale>

namespace DeclarationExchange {

bool numberOf(const QString &text, double *number)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    bool ok = false;
    double d = QLocale().toDouble(t, &ok);
    if (!ok) {
        d = t.toDouble(&ok);
    }
    if (ok && number) {
        *number = d;
    }
    return ok;
}

Query buildQuery(const ExchangeCriteria &c, const QString &office, const QString &enterprise)
{
    Query q;
    q.sql = QStringLiteral("SELECT * FROM DToKhaiMD WHERE MA_HQ = ? AND MA_DV = ?");
    q.params = {office, enterprise};
    const auto add = [&q](const QString &condition, const QVariant &value) {
        q.sql += QStringLiteral(" AND ") + condition;
        q.params << value;
    };
    if (!c.direction.isEmpty()) {
        add(QStringLiteral("_XorN = ?"), c.direction);
    }
    double number = 0;
    if (numberOf(c.rowNumber, &number)) {
        add(QStringLiteral("_DToKhaiMDID = ?"), number);
    }
    if (numberOf(c.declarationNumber, &number)) {
        add(QStringLiteral("SoTK = ?"), number);
    }
    if (numberOf(c.year, &number)) {
        add(QStringLiteral("YEAR(NGAY_DK) = ?"), number);
    }
    if (!c.allStates) {
        add(QStringLiteral("TTTK = ?"), c.state);
    }
    if (!c.allTypes) {
        add(QStringLiteral("MA_LH = ?"), c.type);
    }
    const std::pair<const char *, const QString *> documents[] = {
        {"VAN_DON", &c.billOfLading},
        {"SO_HD", &c.contract},
        {"SO_GP", &c.licence},
        {"SO_HDTM", &c.invoice},
    };
    for (const auto &[column, text] : documents) {
        if (!text->isEmpty()) {
            add(QLatin1String(column) + QStringLiteral(" LIKE ?"),
                QString(StandardString(*text) + QLatin1Char('%')));
        }
    }
    q.sql += QStringLiteral(" ORDER BY _DToKhaiMDID DESC");
    return q;
}

RecordsetPtr search(const ExchangeCriteria &criteria, Query *used)
{
    const GlobalState &g = Global::state();
    const Query q = buildQuery(criteria, g.MaHQ.trimmed(), g.Key_MADNCurr.trimmed());
    if (used) {
        *used = q;
    }
    return OpenRs(q.sql, q.params);
}

QString exportFileName(const QVariant &soTK, qint32 key)
{
    return QStringLiteral("ORIM_X_ToKhai_") + soTK.toString() + QStringLiteral("_STT") + QString::number(key)
           + QStringLiteral(".xml");
}

QString exportResultLine(int n, bool written, const QVariant &soTK, qint32 key)
{
    return QString::number(n)
           + (written ? QStringLiteral(". XuÊt thµnh c«ng tê khai sè: ")
                      : QStringLiteral(".  Cã lçi khi xuÊt tê khai sè: "))
           + soTK.toString() + QStringLiteral("; STT:") + QString::number(key)
           + (written ? QStringLiteral("(OK)") : QStringLiteral("(Lçi)")) + QStringLiteral("\r\n");
}

} // namespace DeclarationExchange
