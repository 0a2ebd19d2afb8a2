#include "DeclarationExchange.h"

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
    if (!c.direction.isEmpty()) {
        q.where(QStringLiteral("_XorN = ?"), c.direction);
    }
    double number = 0;
    if (numberOf(c.rowNumber, &number)) {
        q.where(QStringLiteral("_DToKhaiMDID = ?"), number);
    }
    if (numberOf(c.declarationNumber, &number)) {
        q.where(QStringLiteral("SoTK = ?"), number);
    }
    if (numberOf(c.year, &number)) {
        q.where(QStringLiteral("YEAR(NGAY_DK) = ?"), number);
    }
    q.stateAndType(c.allStates, c.state, c.allTypes, c.type);
    q.documents({{"VAN_DON", &c.billOfLading},
                 {"SO_HD", &c.contract},
                 {"SO_GP", &c.licence},
                 {"SO_HDTM", &c.invoice}});
    q.sql += QStringLiteral(" ORDER BY _DToKhaiMDID DESC");
    return q;
}

RecordsetPtr search(const ExchangeCriteria &criteria, Query *used)
{
    return DeclarationFinder::searchWith(
        [&criteria](const QString &office, const QString &enterprise) {
            return buildQuery(criteria, office, enterprise);
        },
        used);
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
