#include "DeclarationFinder.h"

#include "common/STRPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"

#include <QLocale>
#include <QRegularExpression>

namespace DeclarationFinder {

namespace {

QString prefix(const QString &text)
{
    return text + QLatin1Char('%');
}

} // namespace

void Query::where(const QString &condition, const QVariant &value)
{
    sql += QStringLiteral(" AND ") + condition;
    params << value;
}

void Query::stateAndType(bool allStates, const QString &state, bool allTypes, const QString &type)
{
    if (!allStates) {
        where(QStringLiteral("TTTK = ?"), state);
    }
    if (!allTypes) {
        where(QStringLiteral("MA_LH = ?"), type);
    }
}

void Query::documents(std::initializer_list<std::pair<const char *, const QString *>> columns)
{
    for (const auto &[column, text] : columns) {
        if (!text->isEmpty()) {
            where(QLatin1String(column) + QStringLiteral(" LIKE ?"), prefix(StandardString(*text)));
        }
    }
}

bool isNumberText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\s*(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

QString sortColumn(int slot)
{
    switch (slot) {
    case 0:
        return QStringLiteral("_DTokhaiMDID");
    case 2:
        return QStringLiteral("SoTK");
    default:
        return QStringLiteral("Ngay_DK");
    }
}

Query buildQuery(const DeclarationCriteria &c, const QString &office, const QString &enterprise)
{
    Query q;
    q.sql = QStringLiteral(
        "SELECT _DTokhaiMDID, _SOTN, SoTK, Ngay_DK, Ma_LH, SO_GP, VAN_DON, SO_HD, TTTK, SoHSTK, "
        "SO_HDTM FROM DToKhaiMD WHERE _XorN = ? AND MA_HQ = ? AND MA_DV = ?");
    q.params = {c.direction, office, enterprise};
    // Number columns are matched by the text of their digits: 12 finds 12, 120 and 1234.
    if (isNumberText(c.rowNumber)) {
        q.where(QStringLiteral("CAST(_DToKhaiMDID AS VARCHAR(20)) LIKE ?"), prefix(c.rowNumber));
    }
    if (isNumberText(c.receiptNumber)) {
        q.where(QStringLiteral("CAST(_SoTN AS VARCHAR(20)) LIKE ?"), prefix(c.receiptNumber));
    }
    if (isNumberText(c.declarationNumber)) {
        q.where(QStringLiteral("CAST(SoTK AS VARCHAR(20)) LIKE ?"), prefix(c.declarationNumber));
    }
    if (isNumberText(c.year)) {
        bool ok = false;
        const double year = QLocale().toDouble(c.year.trimmed(), &ok);
        q.where(QStringLiteral("YEAR(NGAY_DK) = ?"), ok ? year : c.year.trimmed().toDouble());
    }
    q.stateAndType(c.allStates, c.state, c.allTypes, c.type);
    q.documents({{"VAN_DON", &c.billOfLading},
                 {"SO_HD", &c.contract},
                 {"SO_GP", &c.licence},
                 {"SO_HDTM", &c.invoice},
                 {"SoHSTK", &c.dossier}});
    if (c.lastTwoMonths) {
        // 60 days by the server's clock, time of day included; undated declarations stay listed.
        q.sql += QStringLiteral(" AND (NGAY_DK IS NULL OR NGAY_DK >= DATEADD('day', -60, GETDATE()))");
    }
    // Descending; undated rows last whichever database sorts them.
    const QString column = sortColumn(c.sortSlot);
    q.sql += QStringLiteral(" ORDER BY CASE WHEN ") + column + QStringLiteral(" IS NULL THEN 1 ELSE 0 END, ")
             + column + QStringLiteral(" DESC");
    return q;
}

RecordsetPtr search(const DeclarationCriteria &criteria, Query *used)
{
    return searchWith(
        [&criteria](const QString &office, const QString &enterprise) {
            return buildQuery(criteria, office, enterprise);
        },
        used);
}

RecordsetPtr searchWith(const std::function<Query(const QString &office, const QString &enterprise)> &build,
                        Query *used)
{
    const GlobalState &g = Global::state();
    const Query q = build(g.MaHQ.trimmed(), g.Key_MADNCurr.trimmed());
    if (used) {
        *used = q;
    }
    return OpenRs(q.sql, q.params);
}

QString stateText(const QString &letter)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("N"), QStringLiteral("NhËp míi")},
        {QStringLiteral("E"), QStringLiteral("§· khai ®iÖn tö")},
        {QStringLiteral("D"), QStringLiteral("§· ®¨ng ký ")},
        {QStringLiteral("K"), QStringLiteral("§· kiÓm ho¸")},
        {QStringLiteral("S"), QStringLiteral("§· tÝnh thuÕ sau kiÓm ho¸")},
        {QStringLiteral("C"), QStringLiteral("§iÒu chØnh thuÕ")},
        {QStringLiteral("H"), QStringLiteral("Huû")},
        {QStringLiteral("P"), QStringLiteral("§· ph©n luång")},
        {QStringLiteral("T"), QStringLiteral("§· chÊp nhËn th«ng quan")},
    };
    return texts.value(letter, letter);
}

RecordsetPtr typeList(const QString &direction)
{
    // Only the types of the current enterprise's own declarations at this office.
    const GlobalState &g = Global::state();
    return OpenRs(
        QStringLiteral("SELECT Ma_LH, Ten_LH FROM SLHINHMD WHERE Ma_LH LIKE ? AND Ma_LH IN "
                       "(SELECT MA_LH FROM DTOKHAIMD WHERE MA_DV = ? AND MA_HQ = ?) ORDER BY Ma_LH"),
        {QString(direction.left(1) + QLatin1Char('%')), g.Key_MADNCurr.trimmed(), g.MaHQ.trimmed()});
}

} // namespace DeclarationFinder
