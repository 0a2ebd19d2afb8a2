// Print-part plans of the paged settlement reports: the builders' table and the one planner
// they share.
#include "PagedPlan.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"
#include "platform/dialogs/Dialogs.h"

#include <QSqlQuery>

namespace PagedPlan {

namespace {

qint64 halfEven(double value)
{
    return qint64(Rounding::round(value, 0, Rounding::Mode::HalfToEven));
}

QSqlQuery selected(Connection &c, const QString &sql, const QVariantList &params, const char *what)
{
    std::optional<QSqlQuery> q = c.select(sql, params);
    if (!q) {
        throw c.lastError(QLatin1String(what));
    }
    return std::move(*q);
}

void executed(Connection &c, const QString &sql, const QVariantList &params, const char *what)
{
    if (!c.execute(sql, params)) {
        throw c.lastError(QLatin1String(what));
    }
}

// The dossier's rows, of its enterprise and office.
QString filter(const QString &alias = {})
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral(" WHERE %1LAN_TL = ? AND %1MA_DV = ? AND %1MA_HQ = ?").arg(a);
}

// Numbers the rows without a number after the largest one given, in one statement: a numbering
// that fails leaves every row as it was.
void number(Connection &c, const Builder &b, const QVariantList &key)
{
    if (b.numbering == Numbering::None) {
        return;
    }
    const QString column
        = b.numbering == Numbering::ByMaterial ? QStringLiteral("STT_NPL") : QStringLiteral("STT_TK");
    QSqlQuery top = selected(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, b.table) + filter(), key,
                             "Reading the row numbers");
    const qint64 given = top.next() ? top.value(0).toLongLong() : 0;
    top.finish();
    QString sql;
    if (b.numbering == Numbering::ByMaterial) {
        sql = QStringLiteral("UPDATE %1 SET STT_NPL = R.N + ? FROM (SELECT %1ID AS K, ROW_NUMBER() OVER "
                             "(ORDER BY MA_NPL, STT, %1ID) AS N FROM %1")
                  .arg(b.table)
              + filter() + QStringLiteral(" AND STT_NPL IS NULL) R WHERE R.K = %1.%1ID").arg(b.table);
    } else {
        // One number a declaration, by its first import date then number, given row by row so
        // that the update meets each row by its key.
        sql = QStringLiteral(
                  "UPDATE %1 SET STT_TK = R.N + ? FROM (SELECT K, DENSE_RANK() OVER (ORDER BY D, SOTKN, "
                  "MA_LHN, NAMDKN) AS N FROM (SELECT %1ID AS K, SOTKN, MA_LHN, NAMDKN, MIN(NGAY_THN) "
                  "OVER (PARTITION BY SOTKN, MA_LHN, NAMDKN) AS D FROM %1")
                  .arg(b.table)
              + filter() + QStringLiteral(" AND STT_TK IS NULL) T) R WHERE R.K = %1.%1ID").arg(b.table);
    }
    QVariantList params{given};
    params += key;
    int numbered = 0;
    if (!c.execute(sql, params, &numbered)) {
        throw c.lastError(QStringLiteral("Numbering the report's rows"));
    }
    // The parts read their rows by these numbers: the planner must know them, not the numbers
    // (or the rows) the table had when its statistics were taken.
    const QString refresh = c.dialect().refreshStatistics(b.table);
    if (numbered > 0 && !refresh.isEmpty()) {
        executed(c, refresh, {}, "Refreshing the report's statistics");
    }
}

QList<Group> groupsOf(Connection &c, const Builder &b, const QVariantList &key)
{
    const QString n = b.rowNumber;
    const QString sql
        = b.byDeclaration
              ? QStringLiteral("SELECT SOTKN, MIN(%1) AS STT1, MAX(%1) AS STT2 FROM %2").arg(n, b.table)
                    + filter()
                    + QStringLiteral(
                        " GROUP BY SOTKN, MA_LHN, MA_HQ, NAMDKN ORDER BY STT1, SOTKN, MA_LHN, NAMDKN")
              : QStringLiteral("SELECT MIN(MA_NPL) AS CODE, MIN(%1) AS STT1, MAX(%1) AS STT2 FROM %2")
                        .arg(n, b.table)
                    + filter()
                    + QStringLiteral(" GROUP BY %1 ORDER BY %2, CODE")
                          .arg(b.caseBlind ? QStringLiteral("UPPER(MA_NPL)") : QStringLiteral("MA_NPL"),
                               b.orderByFirst ? QStringLiteral("STT1") : QStringLiteral("STT2"));
    QSqlQuery read = selected(c, sql, key, "Reading the report's groups");
    QList<Group> groups;
    while (read.next()) {
        groups.append({read.value(1).toInt(), read.value(2).toInt(), read.value(0).toString()});
    }
    return groups;
}

Builder row(const char *code, const char *table, const char *rowNumber, const char *module,
            const char *procedure, AtOne atOne = AtOne::PartPerGroup)
{
    Builder b;
    b.code = QString::fromLatin1(code);
    b.table = QString::fromLatin1(table);
    b.rowNumber = QString::fromLatin1(rowNumber);
    b.byDeclaration = b.table.endsWith(QLatin1String("_TH"));
    b.numbering = b.rowNumber == QLatin1String("STT_NPL")  ? Numbering::ByMaterial
                  : b.rowNumber == QLatin1String("STT_TK") ? Numbering::ByDeclaration
                                                           : Numbering::None;
    b.orderByFirst = b.table.startsWith(QLatin1Char('D'));
    b.atOne = atOne;
    b.caseBlind = b.code.contains(QLatin1String("CX_04"));
    b.module = QString::fromLatin1(module);
    b.procedure = QString::fromLatin1(procedure);
    return b;
}

} // namespace

QString Builder::location() const
{
    return QStringLiteral("Module:%1\\Sub:%2()\\").arg(module, procedure);
}

const QList<Builder> &builders()
{
    static const QList<Builder> all{
        row("BCTT79_18_E1", "ETLNPLSD", "STT", "ThanhLyE_BC", "InBCTT79_18_E1_KHOITAO",
            AtOne::PartPerGroupBelowToo),
        row("BCTT79_18_E1_NPL", "ETLNPLSD", "STT_NPL", "ThanhLyE_BC", "InBCTT79_18_E1_NPL_KHOITAO",
            AtOne::PartPerGroupBelowToo),
        row("BCTT79_19_E", "ETLNPLSD_TH", "STT_TK", "ThanhLyE_BC", "InBCTT79_19_E_KHOITAO",
            AtOne::PartPerGroupBelowToo),
        row("BCTT79_18_E1_DT", "ETLNPLSD", "STT", "ThanhLyE_BC", "InBCTT79_18_E1_DT_KHOITAO", AtOne::OnePart),
        row("BCTT79_19_E_DT", "ETLNPLSD_TH", "STT_TK", "ThanhLyE_BC_DT", "InBCTT79_19_E_DT_KHOITAO",
            AtOne::OnePart),
        row("BCE_CX_04", "ETLNPLSD", "STT", "ThanhLyE_BC_CX", "InBCE_CX_04_KHOITAO"),
        row("BCTT194_16_E1", "ETLNPLSD", "STT", "ThanhLyE_BC_TT194", "InBCTT194_16_E1_KHOITAO"),
        row("BCTT194_17_E", "ETLNPLSD_TH", "STT_TK", "ThanhLyE_BC_TT194", "InBCTT194_17_E_KHOITAO"),
        row("BCTT79_18_V2", "DTLNPLSD", "STT", "ThanhLyBCTT79_V2", "InBCTT79_18_V2_KHOITAO", AtOne::OnePart),
        row("BC_CX_04_V2", "DTLNPLSD", "STT", "ThanhLyBC_CX_V2", "InBC_CX_04_V2_KHOITAO", AtOne::OnePart),
        row("BCTT79_19_V2", "DTLNPLSD_TH", "STT", "ThanhLyBCTT79_V2", "InBCTT79_19_V2_KHOITAO",
            AtOne::OnePart),
        row("BCTT79_19A_V2", "DTLNPLSD_TH", "STT", "ThanhLyBCTT79_V2", "InBCTT79_19A_V2_KHOITAO",
            AtOne::OnePart),
    };
    return all;
}

const Builder *builderOf(const QString &code)
{
    for (const Builder &b : builders()) {
        if (b.code == code) {
            return &b;
        }
    }
    return nullptr;
}

QList<Part> parts(qint64 lines, const QList<Group> &groups, int pages, AtOne atOne)
{
    const qsizetype count = groups.size();
    if (count == 0) {
        return {};
    }
    const qint64 rows = qint64(pages) * kRowsPerPage;
    const qint64 average = halfEven(double(lines) / double(count));
    // Every group holds a row, so the average is at least 1; a count below that is one part.
    const qint64 perPart = average > 0 ? halfEven(double(rows) / double(average)) : 0;
    const qint64 least = atOne == AtOne::OnePart ? 2 : 1;
    // No pages asked for is no cut.
    const qsizetype size = perPart >= least ? qsizetype(std::min<qint64>(perPart, count))
                           : atOne == AtOne::PartPerGroupBelowToo && pages > 0 ? 1
                                                                               : count;
    QList<Part> all;
    for (qsizetype first = 0; first < count; first += size) {
        const qsizetype last = std::min(first + size, count) - 1;
        Part p;
        p.number = qint32(all.size() + 1);
        p.fromStt = groups.at(first).first;
        p.fromCode = groups.at(first).code;
        p.toStt = groups.at(last).last;
        p.toCode = groups.at(last).code;
        p.groups = qint32(last - first + 1);
        p.position = last == count - 1 ? 3 : (first == 0 ? 1 : 2);
        all.append(p);
    }
    return all;
}

Planned build(const Builder &b, const DossierKey &dossier, int pages)
{
    SetMouseWait();
    Connection &c = gConn();
    const QString &enterprise = dossier.enterprise;
    const QString &office = dossier.office;
    const qint32 batch = dossier.number;
    const QVariantList key{batch, enterprise, office};
    try {
        Transaction transaction(c);
        if (!transaction.isActive()) {
            throw c.lastError(QStringLiteral("Starting the print plan"));
        }
        // Holding the batch's dossier makes the look, the numbering and the new plan one step
        // for every workstation.
        selected(c,
                 QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE LAN_TL = ? AND MA_DV = ? "
                                "AND MA_HQ = ? ORDER BY _DLanThanhLyID")
                     + c.dialect().forUpdate(),
                 key, "Holding the batch");
        QSqlQuery counted
            = selected(c, QStringLiteral("SELECT COUNT(*) AS SoDong FROM ") + b.table + filter(), key,
                       "Counting the report's rows");
        const qint64 lines = counted.next() ? counted.value(0).toLongLong() : 0;
        counted.finish();
        if (lines > 0) {
            number(c, b, key);
        }
        const QList<Group> groups = lines > 0 ? groupsOf(c, b, key) : QList<Group>{};
        if (groups.isEmpty()) {
            SetMouseDefault();
            Dialogs::messageBox(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgStyle::Information,
                                CommonText::notice);
            return Planned::NoGroups;
        }
        executed(c,
                 QStringLiteral("DELETE FROM EINBC_TL_NPL WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? "
                                "AND MA_BC = ?"),
                 key + QVariantList{b.code}, "Deleting the print plan");
        for (const Part &p : parts(lines, groups, pages, b.atOne)) {
            executed(c,
                     QStringLiteral("INSERT INTO EINBC_TL_NPL (STT, MA_DV, MA_HQ, MA_BC, LAN_TL, FROM_STT, "
                                    "FROM_MA_NPL_TEN, TO_STT, TO_MA_NPL_TEN, SO_DONG, SO_TRANG, TRANG_THAI, "
                                    "TT_TRANG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                     {p.number, enterprise, office, b.code, batch, p.fromStt, p.fromCode, p.toStt, p.toCode,
                      p.toStt - p.fromStt, pages, p.position},
                     "Writing the print plan");
        }
        if (!transaction.commit()) {
            throw c.lastError(QStringLiteral("Committing the print plan"));
        }
    } catch (const Error &error) {
        ReportError(error, b.location());
        SetMouseDefault();
        return Planned::Failed;
    }
    SetMouseDefault();
    return Planned::Written;
}

Planned build(const QString &code, const DossierKey &dossier, int pages)
{
    const Builder *b = builderOf(code);
    return b ? build(*b, dossier, pages) : Planned::NoGroups;
}

Range partOf(qint32 id, const DossierKey &dossier)
{
    Connection &c = gConn();
    QSqlQuery q = selected(c,
                           QStringLiteral("SELECT STT, FROM_STT, TO_STT FROM EINBC_TL_NPL "
                                          "WHERE ID = ? AND MA_DV = ? AND MA_HQ = ?"),
                           {id, dossier.enterprise, dossier.office}, "EINBC_TL_NPL");
    if (!q.next()) {
        throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("EINBC_TL_NPL"),
                    QStringLiteral("No print part %1.").arg(id));
    }
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

} // namespace PagedPlan
