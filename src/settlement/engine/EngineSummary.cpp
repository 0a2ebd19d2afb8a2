#include "EngineSummary.h"

#include "EngineAllocation.h"
#include "EngineStep.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include <QStringList>
#include <utility>

namespace ThanhLyE {

// The summary's rows numbered as they are written, where the target asks for it and where each
// row the numbering afterwards updates would be a new row version (the first engine at a year's
// size on PostgreSQL: 41.7 s -> 31.9 s); where a row is rewritten in place, the window sorts of
// numbering on the way in cost more than they save (SQLite: 15.9 s -> 18.5 s).
bool numbersAsWritten()
{
    return target().numberedSummary && gConn().dialect().updateWritesNewRow();
}

namespace {

// The dossier whose usage summary its allocation wrote in this whole run.
thread_local std::optional<qint32> summarisedBatch;

QString zeroed(const QString &column)
{
    return QStringLiteral("COALESCE(") + column + QStringLiteral(", 0)");
}

// Ascending with empty values first on both databases, as the reports expect.
QString orderBy(const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns) {
        parts << QStringLiteral("CASE WHEN ") + c + QStringLiteral(" IS NULL THEN 0 ELSE 1 END, ") + c;
    }
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

const QString kSummaryGroup = QStringLiteral(
    "MA_DV, LAN_TL, MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, SOTKX, MA_LHX, MA_HQX, "
    "NAMDKX, NGAY_DKX, NGAY_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TS_CLGIA");

const QString kSummaryColumns
    = kSummaryGroup
      + QStringLiteral(
          ", NHAP, NPL_TON, THUE_XNK_TON, THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON, LUONG_SD, "
          "THUE_XNK, THUE_TTDB, THUE_VAT, THUE_CLGIA");

const QString kDossierRows = QStringLiteral(" WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ?");

QVariantList dossierKey(const EngineBatch &b)
{
    return {b.maDV, b.lanTL, b.maHQ};
}

// The summary's order: import day, declaration, raw material, export day, declaration and price
// (empty values first, as the reports expect), ties in the order of the other grouping columns.
// Grouped in this order, the groups come out of the grouping's one sort already in it.
const QStringList kSummaryOrder = {
    QStringLiteral("NGAY_THN"), QStringLiteral("SOTKN"),    QStringLiteral("MA_NPL"),
    QStringLiteral("NGAY_THX"), QStringLiteral("SOTKX"),    QStringLiteral("DGIA_TT"),
    QStringLiteral("MA_DV"),    QStringLiteral("LAN_TL"),   QStringLiteral("MA_PHU"),
    QStringLiteral("MA_LHN"),   QStringLiteral("MA_HQ"),    QStringLiteral("NAMDKN"),
    QStringLiteral("NGAY_DKN"), QStringLiteral("MA_LHX"),   QStringLiteral("MA_HQX"),
    QStringLiteral("NAMDKX"),   QStringLiteral("NGAY_DKX"), QStringLiteral("TYGIA_VND"),
    QStringLiteral("TS_XNK"),   QStringLiteral("TS_TTDB"),  QStringLiteral("TS_VAT"),
    QStringLiteral("TS_CLGIA"),
};

QString summaryKeys()
{
    QStringList order;
    for (const QString &c : kSummaryOrder) {
        order << c + QStringLiteral(" NULLS FIRST");
    }
    return order.join(QStringLiteral(", "));
}

QString summaryGrouping()
{
    return QStringLiteral(" GROUP BY ") + kSummaryOrder.join(QStringLiteral(", "))
           + QStringLiteral(" ORDER BY ") + summaryKeys();
}

// Negative stock shows as none, its taxes as they are.
QString noneBelowZero(const QString &quantity)
{
    return QStringLiteral("CASE WHEN ") + quantity + QStringLiteral(" < 0 THEN 0 ELSE ") + quantity
           + QStringLiteral(" END");
}

// The numbering of the usage summary: by import declaration (its first completion day, number,
// type, year), raw material, then in the order the rows were written (`order`). D is each
// declaration's first completion day.
QString summaryNumber(const QString &order)
{
    return QStringLiteral(
               "ROW_NUMBER() OVER (ORDER BY W.D NULLS LAST, W.SOTKN NULLS LAST, W.MA_LHN NULLS LAST, "
               "W.NAMDKN NULLS LAST, W.MA_NPL NULLS LAST, ")
           + order + QStringLiteral(")");
}

const QString kFirstCompletion
    = QStringLiteral("MIN(U.NGAY_THN) OVER (PARTITION BY U.SOTKN, U.MA_LHN, U.NAMDKN) AS D");

const QStringList kSummaryValueNames = {
    QStringLiteral("NHAP"),          QStringLiteral("NPL_TON"),      QStringLiteral("THUE_XNK_TON"),
    QStringLiteral("THUE_TTDB_TON"), QStringLiteral("THUE_VAT_TON"), QStringLiteral("THUE_CLGIA_TON"),
    QStringLiteral("LUONG_SD"),      QStringLiteral("THUE_XNK"),     QStringLiteral("THUE_TTDB"),
    QStringLiteral("THUE_VAT"),      QStringLiteral("THUE_CLGIA"),
};

void summariseUsage(const EngineBatch &batch)
{
    const TaxColumns rates;

    // Quantities used, per import line and export declaration (its products summed together).
    const QStringList used
        = QStringList{QStringLiteral("MAX(NHAP)"), noneBelowZero(QStringLiteral("MIN(TON)"))}
          + taxes(QStringLiteral("MIN(TON)"), rates, false) + QStringList{QStringLiteral("SUM(LUONG_SD)")}
          + taxes(QStringLiteral("SUM(LUONG_SD)"), rates, true);
    const QString usedRows
        = QStringLiteral(" FROM ETLNPLSD") + kDossierRows + QStringLiteral(" AND LUONG_SD IS NOT NULL");
    // Lines not used: kept-back, remaining-stock and negative rows that still show stock.
    const QStringList unused
        = QStringList{QStringLiteral("MAX(NHAP)"), noneBelowZero(QStringLiteral("MIN(NHAP)"))}
          + taxes(QStringLiteral("MIN(NHAP)"), rates, false)
          + QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0")};
    const QString unusedRows = QStringLiteral(" FROM ETLNPLSD") + kDossierRows
                               + QStringLiteral(" AND LUONG_SD IS NULL AND TON > 0");

    if (!numbersAsWritten()) {
        const QString grouping = summaryGrouping();
        for (const auto &[values, rows] : {std::pair{used, usedRows}, std::pair{unused, unusedRows}}) {
            exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (") + kSummaryColumns + QStringLiteral(") SELECT ")
                     + kSummaryGroup + QStringLiteral(", ") + values.join(QStringLiteral(", ")) + rows
                     + grouping,
                 dossierKey(batch));
        }
        return;
    }

    // Numbered as they are written, among the rows the dossier's summary already holds (its partly
    // used lines): renumbering the whole summary afterwards rewrote every row. S is the part a row
    // comes from and P its place there, the order of the rows' keys, in which each part's grouping
    // already sorts. The numbers are worked out on the keys they need alone and joined back to
    // the grouped rows by S and P: only the order of writing sorts whole rows. The held rows that
    // the new ones move take their numbers in the same statement, so the summary stands numbered
    // after it.
    const QString place
        = QStringLiteral("ROW_NUMBER() OVER (ORDER BY ") + summaryKeys() + QStringLiteral(") AS P");
    const auto part = [&](const QStringList &values, const QString &rows, int number) -> QString {
        QStringList named;
        for (int i = 0; i < values.size(); ++i) {
            named << values.at(i) + QStringLiteral(" AS ") + kSummaryValueNames.at(i);
        }
        return QStringLiteral("(SELECT ") + kSummaryGroup + QStringLiteral(", ")
               + named.join(QStringLiteral(", ")) + QStringLiteral(", ") + QString::number(number)
               + QStringLiteral(" AS S, ") + place + rows + summaryGrouping() + QStringLiteral(")");
    };
    const QString keys = QStringLiteral("SOTKN, MA_LHN, NAMDKN, MA_NPL, NGAY_THN");
    exec(QStringLiteral("WITH G AS MATERIALIZED (") + part(used, usedRows, 1) + QStringLiteral(" UNION ALL ")
             + part(unused, unusedRows, 2) + QStringLiteral("), N AS (SELECT W.S, W.P, ")
             + summaryNumber(QStringLiteral("W.S, W.P")) + QStringLiteral(" AS R FROM (SELECT U.*, ")
             + kFirstCompletion + QStringLiteral(" FROM (SELECT S, P, ") + keys
             + QStringLiteral(" FROM G UNION ALL SELECT 0, ETLNPLSD_THID, ") + keys
             + QStringLiteral(" FROM ETLNPLSD_TH") + kDossierRows
             + QStringLiteral(") U) W), M AS (UPDATE ETLNPLSD_TH SET STT = N.R FROM N WHERE N.S = 0 AND "
                              "ETLNPLSD_TH.ETLNPLSD_THID = N.P AND (ETLNPLSD_TH.STT IS NULL OR "
                              "ETLNPLSD_TH.STT <> N.R)) INSERT INTO ETLNPLSD_TH (")
             + kSummaryColumns + QStringLiteral(", STT) SELECT ") + kSummaryColumns
             + QStringLiteral(", N.R FROM G INNER JOIN N ON N.S = G.S AND N.P = G.P ORDER BY G.S, G.P"),
         dossierKey(batch) + dossierKey(batch) + dossierKey(batch));
}

// The tax left per import declaration of the dossier, each sum added in one order: SQLite's, by
// raw material and then as the lines were written. A server adds them in the order it meets the
// lines, which the run's updates and a deletion before it move, so the last digits of a sum
// differed from one run to the next. The rows go in the order of their declarations.
void writeTaxLeft(const EngineBatch &batch)
{
    static const char *const kSummed[]
        = {"THUE_XNK_TDAU", "THUE_TTDB_TDAU", "THUE_VAT_TDAU", "TRIGIA_THUKHAC_TDAU",
           "THUE_XNK",      "THUE_TTDB",      "THUE_VAT",      "TRIGIA_THUKHAC"};
    constexpr int kKey = 6; // MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK
    constexpr int kSums = int(std::size(kSummed));
    QStringList summed;
    for (const char *c : kSummed) {
        summed << QLatin1String(c);
    }
    QSqlQuery q = query(QStringLiteral("SELECT MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, ")
                            + summed.join(QStringLiteral(", ")) + QStringLiteral(" FROM ENPLNHAP_TL")
                            + kDossierRows + QStringLiteral(" ORDER BY MA_NPL, ENPLNHAP_TLID"),
                        dossierKey(batch));
    struct Declaration
    {
        QVariantList key;
        std::array<std::optional<double>, kSums> sums{};
    };
    std::vector<Declaration> declarations;
    QHash<QString, size_t> index;
    while (q.next()) {
        QVariantList key;
        QString text;
        for (int i = 0; i < kKey; ++i) {
            key << q.value(i);
            // Null apart from every text; codes hold no control characters.
            text += q.isNull(i) ? QStringLiteral("n\x1f")
                                : QLatin1Char('v') + q.value(i).toString() + QChar(0x1f);
        }
        auto found = index.constFind(text);
        if (found == index.cend()) {
            found = index.insert(text, declarations.size());
            declarations.push_back({key, {}});
        }
        Declaration &d = declarations[*found];
        for (int i = 0; i < kSums; ++i) {
            if (!q.isNull(kKey + i)) {
                d.sums[size_t(i)] = d.sums[size_t(i)].value_or(0.0) + q.value(kKey + i).toDouble();
            }
        }
    }
    // As a grouping sorts them: Null first, numbers by value, texts by their characters.
    const auto before = [](const QVariant &a, const QVariant &b) {
        if (a.isNull() || b.isNull()) {
            return a.isNull() && !b.isNull();
        }
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
            return a.toString() < b.toString();
        }
        return a.toLongLong() < b.toLongLong();
    };
    std::stable_sort(declarations.begin(), declarations.end(),
                     [&before](const Declaration &x, const Declaration &y) {
                         for (int i = 0; i < kKey; ++i) {
                             if (before(x.key.at(i), y.key.at(i))) {
                                 return true;
                             }
                             if (before(y.key.at(i), x.key.at(i))) {
                                 return false;
                             }
                         }
                         return false;
                     });
    RowWriter writer(
        gConn(), QStringLiteral("ETHUE_TL"),
        QStringLiteral("MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_XNK_TON_DAU, "
                       "THUE_TTDB_TON_DAU, THUE_VAT_TON_DAU, THUE_CLGIA_TON_DAU, THUE_TONG_TON_DAU, "
                       "THUE_XNK_TON, THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON, THUE_TONG_TON")
            .split(QStringLiteral(", ")));
    const auto total = [](const std::optional<double> *four) -> std::optional<double> {
        if (!four[0] || !four[1] || !four[2] || !four[3]) {
            return std::nullopt;
        }
        return *four[0] + *four[1] + *four[2] + *four[3];
    };
    for (const Declaration &d : declarations) {
        for (int i = 0; i < kKey; ++i) {
            writer.setValue(i, d.key.at(i));
        }
        const std::optional<double> values[]
            = {d.sums[0], d.sums[1], d.sums[2], d.sums[3], total(&d.sums[0]),
               d.sums[4], d.sums[5], d.sums[6], d.sums[7], total(&d.sums[4])};
        for (int i = 0; i < int(std::size(values)); ++i) {
            if (values[i]) {
                writer.setDouble(kKey + i, *values[i]);
            } else {
                writer.setNull(kKey + i);
            }
        }
        if (!writer.addRow()) {
            throw gConn().lastError(QStringLiteral("ThanhLyE"));
        }
    }
    if (!writer.finish()) {
        throw gConn().lastError(QStringLiteral("ThanhLyE"));
    }
}

void taxStockLeft(const EngineBatch &batch)
{
    // One pass over the lines: negative stock counts none, the lines the allocation marked get
    // back the held-back quantity it took off them, and the taxes go on what that leaves.
    const QString cleared = QStringLiteral("(CASE WHEN TON < 0 THEN 0 ELSE TON END)");
    const QString ton = QStringLiteral("CASE WHEN _DToKhaiMDID = 1 THEN ") + cleared
                        + QStringLiteral(" + COALESCE(LUONG_CTL, 0) ELSE ") + cleared
                        + QStringLiteral(" END");
    TaxColumns line;
    line.other = QStringLiteral("TYLE_THUKHAC");
    const QStringList opening = taxes(QStringLiteral("TON_DAU"), line, true);
    const QStringList left = taxes(ton, line, true);
    exec(QStringLiteral("UPDATE ENPLNHAP_TL SET TON = ") + ton + QStringLiteral(", THUE_XNK_TDAU = ")
             + opening[0] + QStringLiteral(", THUE_TTDB_TDAU = ") + opening[1]
             + QStringLiteral(", THUE_VAT_TDAU = ") + opening[2] + QStringLiteral(", TRIGIA_THUKHAC_TDAU = ")
             + opening[3] + QStringLiteral(", THUE_XNK = ") + left[0] + QStringLiteral(", THUE_TTDB = ")
             + left[1] + QStringLiteral(", THUE_VAT = ") + left[2] + QStringLiteral(", TRIGIA_THUKHAC = ")
             + left[3] + kDossierRows,
         dossierKey(batch));

    // The first engine's twin tables keep the database's own sums, in the order their indexes give
    // on SQLite, which their results were made with.
    if (target().tables.isEmpty()) {
        writeTaxLeft(batch);
    } else {
        exec(QStringLiteral(
                 "INSERT INTO ETHUE_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_XNK_TON_DAU, "
                 "THUE_TTDB_TON_DAU, THUE_VAT_TON_DAU, THUE_CLGIA_TON_DAU, THUE_TONG_TON_DAU, THUE_XNK_TON, "
                 "THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON, THUE_TONG_TON) "
                 "SELECT MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, SUM(THUE_XNK_TDAU), SUM(THUE_TTDB_TDAU), "
                 "SUM(THUE_VAT_TDAU), SUM(TRIGIA_THUKHAC_TDAU), SUM(THUE_XNK_TDAU) + SUM(THUE_TTDB_TDAU) "
                 "+ SUM(THUE_VAT_TDAU) + SUM(TRIGIA_THUKHAC_TDAU), SUM(THUE_XNK), SUM(THUE_TTDB), "
                 "SUM(THUE_VAT), "
                 "SUM(TRIGIA_THUKHAC), SUM(THUE_XNK) + SUM(THUE_TTDB) + SUM(THUE_VAT) + SUM(TRIGIA_THUKHAC) "
                 "FROM ENPLNHAP_TL")
                 + kDossierRows + QStringLiteral(" GROUP BY MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK"),
             dossierKey(batch));
    }

    // Partly used lines: what is left of them, for the reports of small remaining tax.
    const QStringList imported = taxes(QStringLiteral("LUONG"), line, false);
    const QString separator = QStringLiteral(", ");
    const QStringList names
        = QStringLiteral("MA_DV, LAN_TL, MA_NPL, MA_PHU, MA_HQ, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, "
                         "SOTKN, MA_LHN, NAMDKN, NGAY_DKN, NGAY_THN, NHAP, THUE_XNK_TON, THUE_TTDB_TON, "
                         "THUE_VAT_TON, THUE_CLGIA_TON, TS_CLGIA, NPL_TON, THUE_XNK_TKT, THUE_TTDB_TKT, "
                         "THUE_VAT_TKT, THUE_CLGIA_TKT, GHI_CHU")
              .split(separator);
    const QStringList values
        = QStringLiteral("MA_DV, LAN_TL, MA_NPL, MA_PHU, MA_HQ, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, "
                         "SOTK, MA_LH, NAMDK, NGAY_DK, NGAY_THN_THX, LUONG")
              .split(separator)
          + imported
          + QStringLiteral("TYLE_THUKHAC, TON, THUE_XNK, THUE_TTDB, THUE_VAT, TRIGIA_THUKHAC, ?")
                .split(separator);
    const QString rows = QStringLiteral(" FROM ENPLNHAP_TL") + kDossierRows
                         + QStringLiteral(" AND TON > 0 AND TON < TON_DAU");
    const QVariantList params = QVariantList{QStringLiteral("DT")} + dossierKey(batch);
    if (!numbersAsWritten()) {
        exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (") + names.join(QStringLiteral(", "))
                 + QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) + rows
                 + orderBy({QStringLiteral("NGAY_THN_THX"), QStringLiteral("SOTK"), QStringLiteral("MA_NPL"),
                            QStringLiteral("MA_PHU")}),
             params);
        return;
    }
    // Numbered as they are written (their order of writing breaks ties), so that the numbering of
    // the dossier's summary after this step finds them in place. The note stays a parameter of the
    // outer list, where the column it goes to types it.
    QStringList named;
    for (int i = 0; i + 1 < names.size(); ++i) {
        named << values.at(i) + QStringLiteral(" AS ") + names.at(i);
    }
    const QString written = orderBy({QStringLiteral("W.NGAY_THN"), QStringLiteral("W.SOTKN"),
                                     QStringLiteral("W.MA_NPL"), QStringLiteral("W.MA_PHU")})
                            + QStringLiteral(", W.I");
    exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (") + names.join(QStringLiteral(", "))
             + QStringLiteral(", STT) SELECT ") + names.mid(0, names.size() - 1).join(QStringLiteral(", "))
             + QStringLiteral(", ?, ") + summaryNumber(written.mid(QStringLiteral(" ORDER BY ").size()))
             + QStringLiteral(" FROM (SELECT U.*, ") + kFirstCompletion + QStringLiteral(" FROM (SELECT ")
             + named.join(QStringLiteral(", ")) + QStringLiteral(", ENPLNHAP_TLID AS I") + rows
             + QStringLiteral(") U) W") + written,
         params);
}

} // namespace

QStringList taxes(const QString &quantity, const TaxColumns &c, bool emptyRateIsZero)
{
    const QString base = QLatin1Char('(') + quantity + QStringLiteral(") * ") + c.price;
    const QString x = zeroed(c.duty);
    const QString t = emptyRateIsZero ? zeroed(c.special) : c.special;
    const QString v = emptyRateIsZero ? zeroed(c.vat) : c.vat;
    return {
        base + QStringLiteral(" * ") + x + QStringLiteral(" / 100"),
        base + QStringLiteral(" * (100 + ") + x + QStringLiteral(") * ") + t + QStringLiteral(" / 10000"),
        base + QStringLiteral(" * (10000 + 100 * ") + x + QStringLiteral(" + (100 + ") + x
            + QStringLiteral(") * ") + zeroed(c.special) + QStringLiteral(") * ") + v
            + QStringLiteral(" / 1000000"),
        base + QStringLiteral(" * ") + zeroed(c.other) + QStringLiteral(" / 100"),
    };
}

std::array<std::optional<double>, 4> taxAmounts(std::optional<double> quantity, const TaxRates &r,
                                                bool emptyRateIsZero)
{
    if (!quantity || !r.price) {
        return {};
    }
    const double base = *quantity * *r.price;
    const double x = r.duty.value_or(0);
    const double t = r.special.value_or(0);
    std::array<std::optional<double>, 4> amounts;
    amounts[0] = base * x / 100;
    if (emptyRateIsZero || r.special) {
        amounts[1] = base * (100 + x) * t / 10000;
    }
    if (emptyRateIsZero || r.vat) {
        amounts[2] = base * (10000 + 100 * x + (100 + x) * t) * r.vat.value_or(0) / 1000000;
    }
    amounts[3] = base * r.other.value_or(0) / 100;
    return amounts;
}

std::pair<double, double> dutyAndTotal(std::optional<double> quantity, const TaxRates &r)
{
    const std::array<std::optional<double>, 4> a = taxAmounts(quantity, r, true);
    if (!a[0]) {
        return {0, 0};
    }
    return {*a[0], *a[0] + *a[1] + *a[2] + *a[3]};
}

const QStringList &usageSummaryOrder()
{
    return kSummaryOrder;
}

const QStringList &usageSummaryValues()
{
    return kSummaryValueNames;
}

void markUsageSummarised(std::optional<qint32> batchKey)
{
    summarisedBatch = batchKey;
}

QString E2_ThucHien_NPLSD_TH(qint32 batchKey)
{
    return runStep(stepLocation("E2_ThucHien_NPLSD_TH"), [&] {
        if (inWholeRun() && std::exchange(summarisedBatch, std::nullopt) == batchKey) {
            return;
        }
        const EngineBatch batch = readBatch(batchKey);
        StepSavepoint savepoint(gConn());
        summariseUsage(batch);
        savepoint.commit();
    });
}

QString E_ThucHien_NPLTHUE_TL(qint32 batchKey)
{
    return runStep(stepLocation("E_ThucHien_NPLTHUE_TL"), [&] {
        const EngineBatch batch = readBatch(batchKey);
        StepSavepoint savepoint(gConn());
        taxStockLeft(batch);
        savepoint.commit();
    });
}

} // namespace ThanhLyE
