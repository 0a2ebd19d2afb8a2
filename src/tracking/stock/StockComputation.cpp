#include "StockComputation.h"

#include "StockMarks.h"

#include "common/core/GlobalState.h"
#include "declarations/forms/mdThanhLyVersion.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqliteRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace StockComputation {

namespace {

// Re-exports never count as exports; a kind without a code is none.
const QString kNotReexport
    = QStringLiteral("NOT (COALESCE(D.MA_LH, '') LIKE 'XTA%' OR COALESCE(D.MA_LH, '') = 'XSX05')");
const QString kReexport = QStringLiteral("(D.MA_LH LIKE 'XTA%' OR D.MA_LH = 'XSX05')");

QSqlQuery select(Connection &connection, const QString &sql, const QVariantList &params)
{
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("TÝnh tån NPL"));
    }
    return std::move(*query);
}

// Code and quantity of each row; a null sum is 0.
QHash<QString, double> sums(Connection &connection, const QString &sql, const QVariantList &params)
{
    QSqlQuery query = select(connection, sql, params);
    QHash<QString, double> result;
    while (query.next()) {
        result[query.value(0).toString()] += query.value(1).toDouble();
    }
    return result;
}

// The chosen raw materials' codes, as a select taking the office and the enterprise.
QString chosenSelect(const StockMarks &marks)
{
    return QStringLiteral("SELECT C.MA_NPL FROM SNPL C WHERE C.Ma_HQ = ? AND C.Ma_DV = ? AND C.NPLID IN "
                          "(SELECT NPLID FROM ")
           + marks.materials + QStringLiteral(")");
}

// The same as a subquery.
QString chosen(const StockMarks &marks)
{
    return QLatin1Char('(') + chosenSelect(marks) + QLatin1Char(')');
}

QStringList chosenCodes(Connection &connection, const Scope &scope, const StockMarks &marks)
{
    QSqlQuery query
        = select(connection,
                 QStringLiteral("SELECT DISTINCT C.MA_NPL FROM SNPL C WHERE C.Ma_HQ = ? AND C.Ma_DV = ? "
                                "AND C.NPLID IN (SELECT NPLID FROM ")
                     + marks.materials + QStringLiteral(")"),
                 {scope.office, scope.enterprise});
    QStringList codes;
    while (query.next()) {
        codes << query.value(0).toString();
    }
    return codes;
}

// One figure of sumsOfLines: the lines it takes, as a condition of their declaration (D) and,
// where it looks at the line itself, one of the line (K).
struct Figure
{
    QString condition;
    QVariantList params;
    QString lineCondition = {};
    QVariantList lineParams = {};
};

// The declarations (D) whose lines sumsOfLines reads, and the lines (K) of them it reads.
struct Lines
{
    QString declarations; // FROM clause naming D
    QString where;        // condition of D
    QVariantList whereParams;
    QString table;          // the line table
    QString lineWhere = {}; // condition of K, if any
    QVariantList lineParams = {};
    // The masks are worked out before the lines are read: right where most of the declarations'
    // lines are read; where a few lines are, the database had better start from them.
    bool masksFirst = false;
};

// The ticked declarations of the scope, read with `table`'s lines.
Lines ticked(const StockMarks &marks, const QString &table)
{
    Lines lines;
    lines.declarations = QStringLiteral("FROM ") + marks.declarations
                         + QStringLiteral(" T INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = T._DToKhaiMDID ");
    lines.table = table;
    lines.masksFirst = true;
    return lines;
}

// The quantity of the lines per code, for each figure, in one pass over the lines. Which figures
// a declaration counts for is worked out once per declaration, as a mask, not once per line: the
// year's lines then only add up by code and mask, which took a third of the time of testing each
// line against every figure and against the chosen codes. Codes that are not chosen come back
// too; callers look up the codes they need.
QList<QHash<QString, double>> sumsOfLines(Connection &connection, const Lines &lines,
                                          const QList<Figure> &figures)
{
    Q_ASSERT(figures.size() < 31);
    QString mask;
    QString lineMask;
    QVariantList maskParams;
    QVariantList lineMaskParams;
    // Figures that test the line alike share one test, which gives all their bits: each of the
    // year's lines is tested once per condition, not once per figure.
    QList<std::pair<const Figure *, int>> lineTests;
    for (int i = 0; i < figures.size(); ++i) {
        const Figure &f = figures.at(i);
        const QString bit = QString::number(1 << i);
        mask += (mask.isEmpty() ? QString() : QStringLiteral(" + ")) + QStringLiteral("CASE WHEN ")
                + f.condition + QStringLiteral(" THEN ") + bit + QStringLiteral(" ELSE 0 END");
        maskParams += f.params;
        if (f.lineCondition.isEmpty()) {
            continue;
        }
        const auto same = std::find_if(lineTests.begin(), lineTests.end(), [&f](const auto &test) {
            return test.first->lineCondition == f.lineCondition && test.first->lineParams == f.lineParams;
        });
        if (same != lineTests.end()) {
            same->second |= 1 << i;
        } else {
            lineTests.append({&f, 1 << i});
        }
    }
    for (const auto &[f, bits] : std::as_const(lineTests)) {
        lineMask += (lineMask.isEmpty() ? QString() : QStringLiteral(" + ")) + QStringLiteral("CASE WHEN ")
                    + f->lineCondition + QStringLiteral(" THEN ") + QString::number(bits)
                    + QStringLiteral(" ELSE 0 END");
        lineMaskParams += f->lineParams;
    }
    const bool byLine = !lineMask.isEmpty();
    // Where GROUP BY sorts, sorting the year's lines into a few hundred groups took most of the
    // pass and grew faster than the lines: the lines are added up here as they come instead.
    const bool summedHere = connection.dialect().groupsBySorting();
    QString sql
        = QStringLiteral("WITH M AS ") + (lines.masksFirst ? QStringLiteral("MATERIALIZED ") : QString())
          + QStringLiteral("(SELECT D._DToKhaiMDID, ") + mask + QStringLiteral(" AS MASK ")
          + lines.declarations + QStringLiteral("WHERE ") + lines.where
          + QStringLiteral(") SELECT K.MA_NPL_SP, M.MASK, ") + (byLine ? lineMask : QStringLiteral("0"))
          + (summedHere ? QStringLiteral(", K.LUONG") : QStringLiteral(", SUM(K.LUONG)"))
          + QStringLiteral(" FROM M INNER JOIN ") + lines.table
          + QStringLiteral(" K ON K._DToKhaiMDID = M._DToKhaiMDID WHERE M.MASK <> 0");
    if (summedHere) {
        sql += QStringLiteral(" AND K.LUONG IS NOT NULL");
    }
    if (!lines.lineWhere.isEmpty()) {
        sql += QStringLiteral(" AND ") + lines.lineWhere;
    }
    if (!summedHere) {
        sql += QStringLiteral(" GROUP BY K.MA_NPL_SP, M.MASK") + (byLine ? QStringLiteral(", 3") : QString());
    }
    QSqlQuery query
        = select(connection, sql, maskParams + lines.whereParams + lineMaskParams + lines.lineParams);
    QList<QHash<QString, double>> result(figures.size());
    const auto add = [&](const QString &code, int declared, int line, double sum) {
        for (int i = 0; i < figures.size(); ++i) {
            const int bit = 1 << i;
            if ((declared & bit) && (figures.at(i).lineCondition.isEmpty() || (line & bit))) {
                result[i][code] += sum;
            }
        }
    };
    if (!summedHere) {
        while (query.next()) {
            const QVariant sum = query.value(3);
            if (!sum.isNull()) {
                add(query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt(),
                    sum.toDouble());
            }
        }
        return result;
    }
    // Each code's groups are added up as GROUP BY would give them, a Null code before an empty
    // one, then by mask and line test, and each group's lines in the order they come, as SUM
    // adds them: every figure comes out as the grouped statement gave it, to the last bit.
    struct Group
    {
        bool nullCode;
        int declared;
        int line;
        double sum;
    };
    struct Code
    {
        QString code;
        std::vector<Group> groups;
    };
    // Codes by their stored bytes, looked up with no text made of them.
    QHash<QByteArray, Code> codes;
    const auto addLine = [&codes](QByteArrayView text, bool nullCode, int declared, int line, double quantity,
                                  const auto &codeOf) {
        auto found = codes.find(QByteArray::fromRawData(text.data(), text.size()));
        if (found == codes.end()) {
            found = codes.insert(text.toByteArray(), Code{codeOf(), {}});
        }
        std::vector<Group> &groups = found->groups;
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return g.nullCode == nullCode && g.declared == declared && g.line == line;
        });
        if (same != groups.end()) {
            same->sum += quantity;
        } else {
            groups.push_back({nullCode, declared, line, 0.0 + quantity}); // SUM starts from 0
        }
    };
    std::optional<SqliteRows> rows = query.next() ? SqliteRows::of(query) : std::nullopt;
    if (rows) {
        // Straight from the statement, no value made of a line's cells; a code is a text or Null.
        do {
            const QByteArrayView text = rows->cell(0).text;
            addLine(text, text.isNull(), int(rows->cell(1).whole), int(rows->cell(2).whole),
                    rows->number(3).value_or(0), [&] { return rows->value(0).toString(); });
        } while (rows->next());
        if (const QSqlError failure = rows->error(); failure.isValid()) {
            connection.recordError(failure, connection.dialect().sourceName());
            throw connection.lastError(QStringLiteral("TÝnh tån NPL"));
        }
    } else if (query.isValid()) {
        do {
            const QVariant code = query.value(0);
            const QByteArray text = code.toString().toUtf8();
            addLine(text, code.isNull(), query.value(1).toInt(), query.value(2).toInt(),
                    query.value(3).toDouble(), [&] { return code.toString(); });
        } while (query.next());
    }
    for (Code &code : codes) {
        std::sort(code.groups.begin(), code.groups.end(), [](const Group &a, const Group &b) {
            if (a.nullCode != b.nullCode) {
                return a.nullCode;
            }
            return a.declared != b.declared ? a.declared < b.declared : a.line < b.line;
        });
        for (const Group &g : code.groups) {
            add(code.code, g.declared, g.line, g.sum);
        }
    }
    return result;
}

// What the products' quantities use of each chosen raw material through its norms at the office.
QHash<QString, double> throughNorms(Connection &connection, const Scope &scope, const StockMarks &marks,
                                    const QHash<QString, double> &products)
{
    QSqlQuery query = select(connection,
                             QStringLiteral("SELECT N.MA_SP, N.MA_NPL, N.DM_CHUNG FROM DDINHMUC N "
                                            "WHERE N.MA_HQ = ? AND N.MA_DV = ? AND N.MA_NPL IN ")
                                 + chosen(marks),
                             {scope.office, scope.enterprise, scope.office, scope.enterprise});
    QHash<QString, double> result;
    while (query.next()) {
        const auto product = products.constFind(query.value(0).toString());
        if (product != products.constEnd()) {
            result[query.value(1).toString()] += query.value(2).toDouble() * *product;
        }
    }
    return result;
}

// The stock the settlement engine left on each chosen raw material (GetTonThanhLy), in one
// statement where a look-up per material cost two round trips each.
QHash<QString, double> settledLeft(Connection &connection, const Scope &scope, const StockMarks &marks)
{
    const QString table = GetVersionThanhLy() == 2 ? QStringLiteral("ENPLNHAP") : QStringLiteral("DNPLNHAP");
    return sums(connection,
                QStringLiteral("SELECT MA_NPL, SUM(TON) FROM ") + table
                    + QStringLiteral(" WHERE MA_HQ = ? AND MA_DV = ? AND MA_NPL IN ") + chosen(marks)
                    + QStringLiteral(" GROUP BY MA_NPL"),
                {scope.office, scope.enterprise, scope.office, scope.enterprise});
}

} // namespace

Scope Scope::current()
{
    return {Global::state().MaHQ, Global::state().Key_MADNCurr};
}

bool hasNumber(Connection &connection, qint32 declaration)
{
    QSqlQuery query = select(connection, QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                             {declaration});
    return query.next() && !query.value(0).isNull();
}

QHash<QString, SettledStock> settledStocks(Connection &connection, const Scope &scope,
                                           const StockMarks &marks, const Going &going)
{
    const auto step = [&going] { return !going || going(); };
    const QString &office = scope.office;
    const QString &enterprise = scope.enterprise;
    const QString mine = QStringLiteral(" AND D.MA_HQ = ? AND D.MA_DV = ?");
    Lines declared = ticked(marks, QStringLiteral("DHANGMDDK"));
    declared.where = QStringLiteral("D.MA_HQ = ? AND D.MA_DV = ?");
    declared.whereParams = {office, enterprise};

    // Imports outside a settlement (their declared lines; a letter never set is no settlement)
    // and exports whatever their letter: products through the norms, and the material sent as
    // such. One pass over the ticked lines.
    if (!step()) {
        return {};
    }
    enum { Outside, Products, AsItself };
    const QString atOffice = QStringLiteral("K.MA_HQ = ?");
    const QList<QHash<QString, double>> lines = sumsOfLines(
        connection, declared,
        {{QStringLiteral("D._XorN = 'N' AND COALESCE(D.THANH_LY, '') <> 'L'"), {}, atOffice, {office}},
         {QStringLiteral("D._XorN = 'X'"), {}},
         {QStringLiteral("D._XorN = 'X'"), {}, atOffice, {office}}});
    const QHash<QString, double> &outside = lines[Outside];
    const QHash<QString, double> &asItself = lines[AsItself];

    // Imports in a settlement: what the latest batch that holds the declaration left on it.
    const QString stock
        = GetVersionThanhLy() == 2 ? QStringLiteral("ENPLNHAP_TL") : QStringLiteral("DTLNPLTH");
    if (!step()) {
        return {};
    }
    const QHash<QString, double> inSettlement = sums(
        connection,
        QStringLiteral("SELECT R.MA_NPL, SUM(R.TON) FROM ") + marks.declarations
            + QStringLiteral(" T INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = T._DToKhaiMDID INNER JOIN %1 R "
                             "ON R.SOTK = D.SOTK AND R.MA_LH = D.MA_LH AND R.NAMDK = D.NAMDK "
                             "AND R.MA_HQ = ? AND R.MA_DV = ? WHERE R.MA_NPL IN ")
                  .arg(stock)
            + chosen(marks) + QStringLiteral(" AND D._XorN = 'N' AND D.THANH_LY = 'L'") + mine
            + QStringLiteral(" AND R.LAN_TL = (SELECT MAX(B.LAN_TL) FROM %1 B WHERE B.MA_NPL = R.MA_NPL "
                             "AND B.SOTK = R.SOTK AND B.MA_LH = R.MA_LH AND B.NAMDK = R.NAMDK "
                             "AND B.MA_HQ = R.MA_HQ AND B.MA_DV = R.MA_DV) GROUP BY R.MA_NPL")
                  .arg(stock),
        {office, enterprise, office, enterprise, office, enterprise});

    if (!step()) {
        return {};
    }
    const QHash<QString, double> norms = throughNorms(connection, scope, marks, lines[Products]);

    if (!step()) {
        return {};
    }
    QHash<QString, SettledStock> result;
    for (const QString &code : chosenCodes(connection, scope, marks)) {
        SettledStock &r = result[code];
        r.imported = inSettlement.value(code) + outside.value(code);
        r.exported = norms.value(code) + asItself.value(code);
        r.left = r.imported - r.exported;
    }
    return result;
}

QHash<QString, FreeStock> freeStocks(Connection &connection, const Scope &scope, const StockMarks &marks,
                                     qint32 keyDeclaration, const Going &going)
{
    const auto step = [&going] { return !going || going(); };
    const QString &office = scope.office;
    const QString &enterprise = scope.enterprise;
    Lines inspected = ticked(marks, QStringLiteral("DHANGMDKH"));
    inspected.where = QStringLiteral("D.MA_HQ = ? AND D.MA_DV = ?");
    inspected.whereParams = {office, enterprise};

    // Inspected lines of the ticked declarations: imports outside a settlement; exports of
    // products through their norms and of the material itself, re-exports never; re-exports of
    // the material. One pass over the lines.
    if (!step()) {
        return {};
    }
    enum { Imported, Products, AsItself, Reexported };
    const QList<QHash<QString, double>> lines
        = sumsOfLines(connection, inspected,
                      {{QStringLiteral("D._XorN = 'N' AND COALESCE(D.THANH_LY, '') <> 'L'"), {}},
                       {QStringLiteral("D.XUAT_NPL_SP = 'S' AND ") + kNotReexport, {}},
                       {QStringLiteral("D._XorN = 'X' AND ") + kNotReexport, {}},
                       {QStringLiteral("D.XUAT_NPL_SP = 'N' AND ") + kReexport, {}}});
    if (!step()) {
        return {};
    }
    const QHash<QString, double> norms = throughNorms(connection, scope, marks, lines[Products]);

    // What stands on declarations not yet registered; with a key declaration, its own lines only.
    QHash<QString, double> toImport, toExport;
    const bool keyed = keyDeclaration != 0;
    if (!step()) {
        return {};
    }
    if (!keyed || !hasNumber(connection, keyDeclaration)) {
        const QString mine = QStringLiteral("D.MA_HQ = ? AND D.MA_DV = ?");
        const auto unnumbered = [&](const QString &where, const QVariantList &params) {
            return Lines{QStringLiteral("FROM DTOKHAIMD D "), mine + where, params,
                         QStringLiteral("DHANGMDDK")};
        };
        const Figure imports{QStringLiteral("D._XorN = 'N' AND D.SOTK IS NULL"), {}};
        const Figure exports{QStringLiteral("D._XorN = 'X' AND D.SOTK IS NULL"), {}};
        if (!step()) {
            return {};
        }
        QHash<QString, double> products;
        if (keyed) {
            // The key declaration's lines count whatever number the lines carry.
            const QList<QHash<QString, double>> own = sumsOfLines(
                connection,
                unnumbered(QStringLiteral(" AND D._DToKhaiMDID = ?"), {office, enterprise, keyDeclaration}),
                {imports, {QStringLiteral("D.XUAT_NPL_SP = 'S'"), {}}, exports});
            toImport = own[0];
            products = own[1];
            toExport = own[2];
        } else {
            // Unregistered declarations, and products on lines without a number: each by its index.
            const QList<QHash<QString, double>> unregistered = sumsOfLines(
                connection, unnumbered(QStringLiteral(" AND D.SOTK IS NULL"), {office, enterprise}),
                {imports, exports});
            toImport = unregistered[0];
            toExport = unregistered[1];
            if (!step()) {
                return {};
            }
            Lines numberless = unnumbered(QString(), {office, enterprise});
            numberless.lineWhere = QStringLiteral("K.SOTK IS NULL");
            products
                = sumsOfLines(connection, numberless, {{QStringLiteral("D.XUAT_NPL_SP = 'S'"), {}}}).first();
        }
        if (!step()) {
            return {};
        }
        for (const auto [code, used] : throughNorms(connection, scope, marks, products).asKeyValueRange()) {
            toExport[code] += used;
        }
    }

    if (!step()) {
        return {};
    }
    const QHash<QString, double> settled = settledLeft(connection, scope, marks);
    if (!step()) {
        return {};
    }
    QHash<QString, FreeStock> result;
    for (const QString &code : chosenCodes(connection, scope, marks)) {
        FreeStock &r = result[code];
        r.settled = settled.value(code);
        r.imported = lines[Imported].value(code);
        r.exported = norms.value(code) + lines[AsItself].value(code);
        r.reexported = lines[Reexported].value(code);
        r.toImport = toImport.value(code);
        r.toExport = toExport.value(code);
        r.left = (r.settled + r.imported) - r.reexported - r.exported;
        r.projected = r.left - r.toExport;
    }
    return result;
}

} // namespace StockComputation
