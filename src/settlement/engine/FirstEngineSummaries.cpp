#include "FirstEngineSummaries.h"

#include "EngineStep.h"
#include "EngineSummary.h"
#include "FirstEngine.h"

#include "platform/settings/RegPrg.h"

#include <QStringList>
#include <cmath>
#include <functional>

using ThanhLyE::EngineBatch;
using ThanhLyE::exec;

namespace FirstEngine {

namespace {


QString tag(const char *name)
{
    return QString::fromLatin1(name);
}

// The rates of rows of `alias` (none when empty).
ThanhLyE::TaxColumns ratesOf(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return {p + QStringLiteral("DGIA_TT"), p + QStringLiteral("TS_XNK"), p + QStringLiteral("TS_TTDB"),
            p + QStringLiteral("TS_VAT"), p + QStringLiteral("TS_CLGIA")};
}

// An empty rate counts 0, so every amount is a number the summaries and reports can add.
QStringList taxesOn(const QString &quantity, const QString &alias = {})
{
    return ThanhLyE::taxes(quantity, ratesOf(alias), true);
}

QString totalTax(const QString &quantity)
{
    return QLatin1Char('(') + taxesOn(quantity).join(QStringLiteral(") + (")) + QLatin1Char(')');
}

// The tax-free term starts on the actual import day, as the allocation counts it.
QString termEnd(const QString &importDay)
{
    return QStringLiteral("DATEADD('day', ") + QString::number(ThanhLyE::kTerm275) + QStringLiteral(", ")
           + importDay + QLatin1Char(')');
}

// A re-export counts on its actual export day, else on its declaration's.
const QString kReexportDay = QStringLiteral("COALESCE(X.NGAY_THX, X.NGAY_DKX)");
// The dossier's start, for a quantity whose schedule keeps no day (parameter: the dossier's key).
const QString kStartDay
    = QStringLiteral("(SELECT B.NGAY_BD_TL FROM DLANTHANHLY B WHERE B._DLanThanhLyID = ?)");

const QString kDeductedColumns = QStringLiteral(
    "MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, MA_NPL, MA_PHU, LUONG, DGIA_TT, "
    "TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TS_CLGIA, THUE_XNK, THUE_TTDB, THUE_VAT, THUE_CLGIA");

// One summary row per deduction of `details`, with the taxes on the quantity taken.
void deductedTaxes(const EngineBatch &b, const char *details, const char *summary, bool reExport)
{
    QString columns = kDeductedColumns;
    QString values = QStringLiteral("X.MA_DV, X.LAN_TL, X.MA_HQ, X.SOTKN, X.MA_LHN, X.NAMDKN, X.NGAY_DKN, "
                                    "X.MA_NPL, X.MA_PHU, X.LUONG_SD, X.DGIA_TT, X.TYGIA_VND, X.TS_XNK, "
                                    "X.TS_TTDB, X.TS_VAT, X.TS_CLGIA, ")
                     + taxesOn(QStringLiteral("X.LUONG_SD"), QStringLiteral("X")).join(QStringLiteral(", "));
    if (reExport) {
        // Within a year: on or before the same calendar day of the next year. A missing day cannot
        // show it.
        columns += QStringLiteral(", SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, TRONG_HAN");
        values += QStringLiteral(", X.SOTKX, X.MA_LHX, X.MA_HQX, X.NAMDKX, X.NGAY_DKX, CASE WHEN ")
                  + kReexportDay + QStringLiteral(" <= DATEADD('year', 1, X.NGAY_THN) THEN 1 ELSE 0 END");
    }
    exec(QStringLiteral("INSERT INTO ") + tag(summary) + QStringLiteral(" (") + columns
             + QStringLiteral(") SELECT ") + values + QStringLiteral(" FROM ") + tag(details)
             + QStringLiteral(" X WHERE X.MA_DV = ? AND X.MA_HQ = ? AND X.LAN_TL = ? ORDER BY X.")
             + tag(details) + QStringLiteral("ID"),
         dossierKey(b));
}

// Each row's own share of the taxes the summaries add up: the import duty and the total on its
// quantity `quantity` of the dossier's rows of `table`, 0 where nothing was taken, for the reports
// that show them row by row; only on the rows `when` holds for when it is given. The allocation's
// rows get the taxes on their quantity used as they are written.
void rowTaxes(const EngineBatch &b, const char *table, const QString &quantity, const char *duty,
              const char *total, const QString &when = {})
{
    const QStringList t = taxesOn(quantity);
    const QString sum = QLatin1Char('(') + t.join(QStringLiteral(") + (")) + QLatin1Char(')');
    const auto value = [](const QString &tax) -> QString {
        return QStringLiteral("COALESCE(") + tax + QStringLiteral(", 0)");
    };
    QString sql = QStringLiteral("UPDATE ") + tag(table) + QStringLiteral(" SET ") + QLatin1String(duty)
                  + QStringLiteral(" = ") + value(t.first()) + QStringLiteral(", ") + QLatin1String(total)
                  + QStringLiteral(" = ") + value(sum);
    sql += kDossierRows;
    if (!when.isEmpty()) {
        sql += QStringLiteral(" AND ") + when;
    }
    exec(sql, dossierKey(b));
}

QString badRate()
{
    return QStringLiteral("Tû lÖ ph¹t chËm nép trong th«ng sè thanh lý kh«ng hîp lÖ: ")
           + GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ThanhLy"),
                            QStringLiteral("TyLePhatChamNop"));
}

const QString kPenaltyColumns = QStringLiteral(
    "MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, MA_NPL, MA_PHU, LUONG, THUE, NGAY_HH, NGAY_TINH, "
    "SO_NGAY_QH");

// The late rows of `source` (a query giving the penalty's columns, the export's when
// `withExport`, and R to keep its order) into `table`, with the rate and the penalty.
QString penalties(const EngineBatch &b, const char *table, const QString &source, const QVariantList &params,
                  bool withExport)
{
    const std::optional<double> rate = penaltyRate();
    if (!rate) {
        return badRate();
    }
    const QString exportColumns = withExport ? QStringLiteral(", SOTKX, MA_LHX, NAMDKX") : QString();
    exec(QStringLiteral("INSERT INTO ") + tag(table) + QStringLiteral(" (") + kPenaltyColumns + exportColumns
             + QStringLiteral(") SELECT ") + kPenaltyColumns + exportColumns + QStringLiteral(" FROM (")
             + source + QStringLiteral(") P WHERE P.SO_NGAY_QH > 0 ORDER BY P.R"),
         params);
    exec(QStringLiteral("UPDATE ") + tag(table)
             + QStringLiteral(" SET TY_LE_PHAT = ?, TIEN_PHAT = THUE * SO_NGAY_QH * ? / 100") + kDossierRows,
         QVariantList{*rate, *rate} + dossierKey(b));
    return {};
}

// The allocation's quantities exported after the term, with the days the allocation counted.
QString allocationPenalties(const EngineBatch &b)
{
    const QString source
        = QStringLiteral(
              "SELECT MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, MA_NPL, MA_PHU, SOTKX, "
              "MA_LHX, NAMDKX, XUAT_NG275 AS LUONG, ")
          + totalTax(QStringLiteral("XUAT_NG275")) + QStringLiteral(" AS THUE, ")
          + termEnd(QStringLiteral("NGAY_THN"))
          + QStringLiteral(" AS NGAY_HH, NGAY_THX AS NGAY_TINH, SO_NGAY_QH, STT AS R FROM DTLNPLSD")
          + kDossierRows + QStringLiteral(" AND XUAT_NG275 > 0");
    const QString text = penalties(b, "DTLNPLSD_PH", source, dossierKey(b), true);
    if (text.isEmpty()) {
        // The tax of the late rows, on the row that owes it (the others were written with 0).
        rowTaxes(b, "DTLNPLSD", QStringLiteral("XUAT_NG275"), "THUE_PHAI_THU_NK", "THUE_PHAI_THU",
                 QStringLiteral("XUAT_NG275 > 0 AND SO_NGAY_QH > 0"));
    }
    return text;
}

// A deduction's quantities settled after the term: `settledOn` is the day each row of `details`
// (alias X) counts as settled, its parameters in `dayParams`.
QString deductionPenalties(const EngineBatch &b, const char *details, const char *table,
                           const QString &settledOn, const QVariantList &dayParams, bool withExport)
{
    const QString source
        = QStringLiteral("SELECT MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, MA_NPL, MA_PHU, ")
          + (withExport ? QStringLiteral("SOTKX, MA_LHX, NAMDKX, ") : QString())
          + QStringLiteral("LUONG_SD AS LUONG, ") + totalTax(QStringLiteral("LUONG_SD"))
          + QStringLiteral(" AS THUE, ") + termEnd(QStringLiteral("NGAY_THN"))
          + QStringLiteral(" AS NGAY_HH, NGAY_TINH, ")
          + QStringLiteral("DATEDIFF('day', NGAY_THN, NGAY_TINH) - ") + QString::number(ThanhLyE::kTerm275)
          + QStringLiteral(" AS SO_NGAY_QH, ") + tag(details) + QStringLiteral("ID AS R FROM (SELECT X.*, ")
          + settledOn + QStringLiteral(" AS NGAY_TINH FROM ") + tag(details)
          + QStringLiteral(" X WHERE X.MA_DV = ? AND X.MA_HQ = ? AND X.LAN_TL = ?) D");
    return penalties(b, table, source, dayParams + dossierKey(b), withExport);
}

QString reexportPenalties(const EngineBatch &b)
{
    return deductionPenalties(b, "DTLNPLTX", "DTLNPLTX_PH",
                              QStringLiteral("COALESCE(") + kReexportDay + QStringLiteral(", ") + kStartDay
                                  + QLatin1Char(')'),
                              {b.key}, true);
}

QString destructionPenalties(const EngineBatch &b)
{
    // The schedule row of the quantity is not kept on the deduction: the latest destruction of the
    // declaration's raw material in the dossier's BK04 stands for all of them.
    const QString destroyed = QStringLiteral(
        "(SELECT MAX(H.NGAY_HUY) FROM DNPLXHMAN H WHERE H._DLanThanhLyID = ? AND H.SOTK = X.SOTKN "
        "AND H.MA_LH = X.MA_LHN AND H.NAMDK = X.NAMDKN AND H.MA_HQ = X.MA_HQ "
        "AND UPPER(H.MA_NPL) = UPPER(X.MA_NPL))");
    return deductionPenalties(b, "DTLNPLXH", "DTLNPLXH_PH",
                              QStringLiteral("COALESCE(") + destroyed + QStringLiteral(", ") + kStartDay
                                  + QLatin1Char(')'),
                              {b.key, b.key}, false);
}

QString taxPaidPenalties(const EngineBatch &b)
{
    // BK07 keeps no day of its own: the tax is counted as paid when the dossier starts.
    return deductionPenalties(b, "DTLNPLNT", "DTLNPLNT_PH", kStartDay, {b.key}, false);
}

const char *const kTaxNames[] = {"XNK", "TTDB", "VAT", "CLGIA"};

// The latest tax assessment of the summary row's declaration gave no grace days.
const QString kPaidOnImport = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM DDIEUCHINH A WHERE A.SOTK = DTLNPLTH_TH.SOTK AND A.MA_LH = DTLNPLTH_TH.MA_LH "
    "AND A.MA_HQ = DTLNPLTH_TH.MA_HQ AND A.NAMDK = DTLNPLTH_TH.NAMDK AND A.SNAHAN <= 0 "
    "AND A.LAN_DC = (SELECT MAX(L.LAN_DC) FROM DDIEUCHINH L WHERE L.SOTK = A.SOTK AND L.MA_LH = A.MA_LH "
    "AND L.MA_HQ = A.MA_HQ AND L.NAMDK = A.NAMDK))");

// Sets columns of the dossier's summary rows from `source`, a query of one row per import
// declaration (SOTK, MA_LH, NAMDK) with its parameters, joined once.
void fromDeclarations(const EngineBatch &b, const QString &assignments, const QString &source,
                      const QVariantList &sourceParams)
{
    exec(QStringLiteral("UPDATE DTLNPLTH_TH SET ") + assignments + QStringLiteral(" FROM (") + source
             + QStringLiteral(") N WHERE DTLNPLTH_TH.MA_DV = ? AND DTLNPLTH_TH.MA_HQ = ? "
                              "AND DTLNPLTH_TH.LAN_TL = ? AND DTLNPLTH_TH.SOTK = N.SOTK "
                              "AND DTLNPLTH_TH.MA_LH = N.MA_LH AND DTLNPLTH_TH.NAMDK = N.NAMDK"),
         sourceParams + dossierKey(b));
}

void taxSummary(const EngineBatch &b)
{
    QStringList left;
    QStringList cleared;
    for (const char *name : kTaxNames) {
        const QString n = QLatin1String(name);
        left << QStringLiteral("TON_") + n + QStringLiteral(" = COALESCE(THUE_") + n
                    + QStringLiteral("_TON, 0)");
        cleared << QStringLiteral("THUE_") + n + QStringLiteral("_HOAN = 0") << QStringLiteral("THUE_") + n
                       + QStringLiteral("_KHONGTHU = 0");
    }
    exec(QStringLiteral("UPDATE DTLNPLTH_TH SET ") + left.join(QStringLiteral(", ")) + QStringLiteral(", ")
             + cleared.join(QStringLiteral(", ")) + kDossierRows,
         dossierKey(b));
    fromDeclarations(b, QStringLiteral("NGAY_DK = N.D"),
                     QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MIN(NGAY_DK) AS D FROM DNPLNHAP_TL_CT")
                         + kDossierRows + QStringLiteral(" GROUP BY SOTK, MA_LH, NAMDK"),
                     dossierKey(b));

    // The taxes on what was exported, in the products or re-exported, first as not collected.
    const QStringList used = taxesOn(QStringLiteral("S.LUONG_SD"), QStringLiteral("S"));
    QStringList sums;
    QStringList exported;
    for (int i = 0; i < 4; ++i) {
        sums << QStringLiteral("SUM(") + used.at(i) + QStringLiteral(") AS T") + QString::number(i);
        exported << QStringLiteral("THUE_") + QLatin1String(kTaxNames[i])
                        + QStringLiteral("_KHONGTHU = COALESCE(N.T") + QString::number(i)
                        + QStringLiteral(", 0)");
    }
    const QString exports = QStringLiteral("SELECT SOTKN, MA_LHN, NAMDKN, LUONG_SD, DGIA_TT, TS_XNK, TS_TTDB, "
                                           "TS_VAT, TS_CLGIA FROM %1")
                            + kDossierRows;
    // The allocation keeps a copy of each re-export among its rows (noted "TX"): the re-exports
    // count once, from their own table.
    fromDeclarations(b, exported.join(QStringLiteral(", ")),
                     QStringLiteral("SELECT S.SOTKN AS SOTK, S.MA_LHN AS MA_LH, S.NAMDKN AS NAMDK, ")
                         + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
                         + exports.arg(QStringLiteral("DTLNPLSD"))
                         + QStringLiteral(" AND COALESCE(GHI_CHU, '') <> ? UNION ALL ")
                         + exports.arg(QStringLiteral("DTLNPLTX"))
                         + QStringLiteral(") S GROUP BY S.SOTKN, S.MA_LHN, S.NAMDKN"),
                     dossierKey(b) + QVariantList{QStringLiteral("TX")} + dossierKey(b));

    // A declaration whose latest tax assessment gave no grace days had its tax paid on import: that
    // tax is refunded. Grace days, an empty count or no assessment: it was never collected.
    QStringList refunded;
    for (const char *name : kTaxNames) {
        const QString n = QLatin1String(name);
        refunded << QStringLiteral("THUE_") + n + QStringLiteral("_HOAN = THUE_") + n
                        + QStringLiteral("_KHONGTHU")
                 << QStringLiteral("THUE_") + n + QStringLiteral("_KHONGTHU = 0");
    }
    exec(QStringLiteral("UPDATE DTLNPLTH_TH SET ") + refunded.join(QStringLiteral(", ")) + kDossierRows
             + kPaidOnImport,
         dossierKey(b));
}

void negativeStock(const EngineBatch &b)
{
    // Per raw material, the last allocation row that served an export decides; its shortage goes
    // to the stock left of its import declaration. Each part is made once (a planner without
    // statistics of the rows just written would otherwise rescan the allocation per row); the
    // codes are grouped as written before their cases are folded, a cheaper sort.
    exec(QStringLiteral(
             "WITH L AS MATERIALIZED (SELECT UPPER(C) AS M, MAX(S) AS S FROM (SELECT MA_NPL AS C, MAX(STT) "
             "AS S "
             "FROM DTLNPLSD WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? AND SOTKX IS NOT NULL GROUP BY "
             "MA_NPL) E "
             "GROUP BY UPPER(C)), "
             "N AS MATERIALIZED (SELECT A.SOTKN, A.MA_LHN, A.NAMDKN, A.MA_NPL, A.TON FROM DTLNPLSD A "
             "INNER JOIN L ON A.STT = L.S AND UPPER(A.MA_NPL) = L.M "
             "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ? AND A.TON < 0) "
             "UPDATE DTLNPLTH SET TON = COALESCE(DTLNPLTH.TON, 0) + N.TON FROM N "
             "WHERE DTLNPLTH.MA_DV = ? AND DTLNPLTH.MA_HQ = ? AND DTLNPLTH.LAN_TL = ? "
             "AND DTLNPLTH.SOTK = N.SOTKN AND DTLNPLTH.MA_LH = N.MA_LHN AND DTLNPLTH.NAMDK = N.NAMDKN "
             "AND DTLNPLTH.MA_NPL = N.MA_NPL"),
         dossierKey(b) + dossierKey(b) + dossierKey(b));
}

QString done(const std::function<void()> &step)
{
    step();
    return {};
}

} // namespace

std::optional<double> penaltyRate()
{
    QString text = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ThanhLy"),
                                  QStringLiteral("TyLePhatChamNop"), QStringLiteral("0.05"))
                       .trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok || !std::isfinite(rate) || rate < 0) {
        return std::nullopt;
    }
    return rate;
}

void installSummaryBodies()
{
    installProcedure("TL_ThucHien_TLNPLXH_TH", [](const EngineBatch &b) {
        return done([&] { deductedTaxes(b, "DTLNPLXH", "DTLNPLXH_TH", false); });
    });
    installProcedure("TL_ThucHien_TLNPLTX_TH", [](const EngineBatch &b) {
        return done([&] {
            deductedTaxes(b, "DTLNPLTX", "DTLNPLTX_TH", true);
            rowTaxes(b, "DTLNPLTX", QStringLiteral("LUONG_SD"), "THUE_XNK", "TONG_THUE");
        });
    });
    installProcedure("TL_ThucHien_TLNPLNT_TH", [](const EngineBatch &b) {
        return done([&] { deductedTaxes(b, "DTLNPLNT", "DTLNPLNT_TH", false); });
    });
    installProcedure("TL_ThucHien_TLNPLXH_PH", destructionPenalties);
    installProcedure("TL_ThucHien_TLNPLTX_PH", reexportPenalties);
    installProcedure("TL_ThucHien_TLNPLNT_PH", taxPaidPenalties);
    installProcedure("TL_ThucHien_TLNPLSD_PH", allocationPenalties);
    installProcedure("TL_ThucHien_TLNPLTH_TH", [](const EngineBatch &b) { return done([&] { taxSummary(b); }); });
    installProcedure("TL_ThucHien_TLNPLSD_NPLAM",
            [](const EngineBatch &b) { return done([&] { negativeStock(b); }); });
}


} // namespace FirstEngine
