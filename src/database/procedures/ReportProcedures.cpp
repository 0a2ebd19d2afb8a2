#include "ReportProcedures.h"

#include "platform/data/ProcedureRegistry.h"

#include <QStringList>

#include <tuple>

namespace {

QVariant param(const ProcedureCall &call, const char *name)
{
    return call.value(QString::fromLatin1(name));
}

// The batch's rows of a result table: the enterprise, the batch's office and its number.
QVariantList batchParams(const ProcedureCall &call)
{
    return {param(call, "@MADV"), param(call, "@MAHQ"), param(call, "@LANTL")};
}

// The allocation rows of an export's use: the allocation also copies the re-exports among its
// rows (their note the parameter), and keeps rows of stock no export took.
const char *const kUse = "SOTKX IS NOT NULL AND COALESCE(GHI_CHU, '') <> ?";
const char *const kUseOfS = "S.SOTKX IS NOT NULL AND COALESCE(S.GHI_CHU, '') <> ?";

QString reexportNote()
{
    return QStringLiteral("TX");
}

// DD/MM/YYYY of a date column; empty for none, so a joined text keeps its other parts.
QString dateText(const QString &column)
{
    return QStringLiteral("COALESCE(DMY_TEXT(%1), '')").arg(column);
}

// A declaration's number and the short name of its type ("224/NSXXK"), and with its date.
QString numberAndType(const QString &number, const QString &type)
{
    return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '') || '/' || COALESCE((SELECT MAX(V.Ten_VT) FROM "
                          "SLHINHMD V WHERE V.MA_LH = %2), '')")
        .arg(number, type);
}

QString numberAndDate(const QString &number, const QString &type, const QString &date)
{
    return numberAndType(number, type) + QStringLiteral(" || ' ' || ") + dateText(date);
}

// The same over a type row joined as `alias` (typeJoin): the catalogue keeps one row a type (its
// key), so the join gives what the look-up gave, and the server reads the catalogue once instead
// of once a row of a batch.
QString typeJoin(const QString &alias, const QString &type)
{
    return QStringLiteral(" LEFT JOIN SLHINHMD %1 ON %1.MA_LH = %2").arg(alias, type);
}

QString numberAndJoinedType(const QString &number, const QString &alias)
{
    return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '') || '/' || COALESCE(%2.Ten_VT, '')")
        .arg(number, alias);
}

// The catalogue's name and unit of the raw material of row `a` (enterprise and office
// of the row); the catalogue keeps one row a code, MAX only guards against a duplicate.
QString materialName(const QString &a)
{
    return QStringLiteral("COALESCE((SELECT MAX(N.Ten_NPL) FROM SNPL N WHERE N.MA_DV = %1.MA_DV "
                          "AND N.MA_HQ = %1.MA_HQ AND N.MA_NPL = %1.MA_NPL), '') || '/' || %1.MA_NPL")
        .arg(a);
}

QString materialUnit(const QString &a)
{
    return QStringLiteral("(SELECT MAX(U.TEN_DVT) FROM SNPL N INNER JOIN SDVT U ON U.MA_DVT = N.MA_DVT "
                          "WHERE N.MA_DV = %1.MA_DV AND N.MA_HQ = %1.MA_HQ AND N.MA_NPL = %1.MA_NPL)")
        .arg(a);
}

// The raw materials' names and units of the batch's enterprise and office (two parameters), read
// once as N (TEN_NPL, TEN_DVT) and joined on row `a`'s code instead of looked up row by row: on a
// year's batch the look-ups' cost made PostgreSQL compile the statement first, which took longer
// than running it. A left join keeps every SNPL row of a code, so MAX over it is the look-up's
// MAX, and a code without a unit still has its name.
QString materialJoin(const QString &a)
{
    return QStringLiteral(" LEFT JOIN (SELECT N.MA_NPL, MAX(N.Ten_NPL) AS TEN_NPL, MAX(U.TEN_DVT) AS "
                          "TEN_DVT FROM SNPL N LEFT JOIN SDVT U ON U.MA_DVT = N.MA_DVT WHERE "
                          "N.MA_DV = ? AND N.MA_HQ = ? GROUP BY N.MA_NPL) N ON N.MA_NPL = %1.MA_NPL")
        .arg(a);
}

QString joinedMaterialName(const QString &a)
{
    return QStringLiteral("COALESCE(N.TEN_NPL, '') || '/' || %1.MA_NPL").arg(a);
}

// A quantity of a first-engine table summed per import declaration and raw material of the batch.
QString perDeclaration(const char *table, const char *quantity)
{
    return QStringLiteral(
               "(SELECT SOTKN, MA_LHN, NAMDKN, MA_NPL, SUM(%2) AS Q FROM %1 "
               "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? GROUP BY SOTKN, MA_LHN, NAMDKN, MA_NPL)")
        .arg(QLatin1String(table), QLatin1String(quantity));
}

QString joinOnStock(const QString &alias)
{
    return QStringLiteral(" ON %1.SOTKN = T.SOTK AND %1.MA_LHN = T.MA_LH AND %1.NAMDKN = T.NAMDK "
                          "AND %1.MA_NPL = T.MA_NPL")
        .arg(alias);
}

// The batch's stock per import declaration and raw material, with what the run took off it, by
// raw material and then declaration in the order the allocation took them; `columns` over T (the
// stock row), U (allocated, with its first STT), X, XH, NT (re-exported, destroyed, tax-paid), H
// (stock left) and D (the declaration's tax summary), and over `joins` after those (their
// parameters `joinParams`).
void stockRows(ProcedureCall &call, const QString &columns, const QString &joins = {},
               const QVariantList &joinParams = {})
{
    const QVariantList batch = batchParams(call);
    call.setResult(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM DNPLNHAP_TL T LEFT JOIN ")
            + QStringLiteral("(SELECT SOTKN, MA_LHN, NAMDKN, MA_NPL, SUM(LUONG_SD) AS Q, MIN(STT) AS STT "
                             "FROM DTLNPLSD WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? AND ")
            + QLatin1String(kUse) + QStringLiteral(" GROUP BY SOTKN, MA_LHN, NAMDKN, MA_NPL) U")
            + joinOnStock(QStringLiteral("U")) + QStringLiteral(" LEFT JOIN ")
            + perDeclaration("DTLNPLTX", "XUAT") + QStringLiteral(" X") + joinOnStock(QStringLiteral("X"))
            + QStringLiteral(" LEFT JOIN ") + perDeclaration("DTLNPLXH", "LUONG_SD") + QStringLiteral(" XH")
            + joinOnStock(QStringLiteral("XH")) + QStringLiteral(" LEFT JOIN ")
            + perDeclaration("DTLNPLNT", "LUONG_SD") + QStringLiteral(" NT")
            + joinOnStock(QStringLiteral("NT"))
            + QStringLiteral(
                " LEFT JOIN DTLNPLTH H ON H.MA_DV = T.MA_DV AND H.MA_HQ = T.MA_HQ AND H.LAN_TL = T.LAN_TL "
                "AND H.SOTK = T.SOTK AND H.MA_LH = T.MA_LH AND H.NAMDK = T.NAMDK AND H.MA_NPL = T.MA_NPL "
                "LEFT JOIN DTLNPLTH_TH D ON D.MA_DV = T.MA_DV AND D.MA_HQ = T.MA_HQ AND D.LAN_TL = T.LAN_TL "
                "AND D.SOTK = T.SOTK AND D.MA_LH = T.MA_LH AND D.NAMDK = T.NAMDK")
            + joins
            + QStringLiteral(
                " WHERE T.MA_DV = ? AND T.MA_HQ = ? AND T.LAN_TL = ? "
                "ORDER BY T.MA_NPL, CASE WHEN U.STT IS NULL THEN 1 ELSE 0 END, U.STT, T.DNPLNHAP_TLID"),
        batch + QVariantList{reexportNote()} + batch + batch + batch + joinParams + batch);
}

void bc01(ProcedureCall &call)
{
    stockRows(call,
              QStringLiteral("T.TON_DAU AS NHAP, ") + joinedMaterialName(QStringLiteral("T"))
                  + QStringLiteral(" AS TEN_MA_NPL, ")
                  + numberAndJoinedType(QStringLiteral("T.SOTK"), QStringLiteral("V"))
                  + QStringLiteral(" AS SO_LH_TKN, D.NGAY_DK AS NGAY_DKN, H.NGAY_THN AS NGAY_THN, "
                                   "N.TEN_DVT AS DVT_NPL, T.MA_DV, T.LAN_TL, T.MA_NPL, T.SOTK, "
                                   "T.MA_LH AS MA_LHN, T.NAMDK AS NAMDKN, T.MA_HQ"),
              typeJoin(QStringLiteral("V"), QStringLiteral("T.MA_LH")) + materialJoin(QStringLiteral("T")),
              {param(call, "@MADV"), param(call, "@MAHQ")});
}

void bc05(ProcedureCall &call)
{
    stockRows(call,
              materialName(QStringLiteral("T"))
                  + QStringLiteral(" AS TEN_MA_NPL, T.SOTK, D.NGAY_DK, T.TON_DAU AS NHAP, ")
                  + materialUnit(QStringLiteral("T"))
                  + QStringLiteral(" AS DVT_NPL, COALESCE(U.Q, 0) AS LUONG_SD, COALESCE(X.Q, 0) AS LUONG_TX, "
                                   "H.TON, COALESCE(XH.Q, 0) AS LUONG_XH, COALESCE(NT.Q, 0) AS LUONG_NT, "
                                   "T.MA_DV, T.LAN_TL, T.MA_NPL, T.MA_LH, T.NAMDK, T.MA_HQ"));
}

// A sub-report's conditions on its rows (alias `a`) and their values: one import declaration
// and raw material, or for the whole form the batch's rows with those key values as columns.
// `keys` names the parameters in the order enterprise, batch, raw material, number, type, year,
// office; `columns` the key columns of `a` for raw material, number, type and year.
struct KeyedRows
{
    QString keyColumns; // ", A.MA_NPL AS KEY_..." for the whole form, else empty
    QString where;
    QVariantList params;
    QString order; // by STT within each call's rows
};

KeyedRows keyedRows(const ProcedureCall &call, const QString &a, const QStringList &keys, bool whole,
                    const QStringList &columns = {QStringLiteral("MA_NPL"), QStringLiteral("SOTKN"),
                                                  QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN")})
{
    KeyedRows k;
    const QVariant enterprise = call.value(keys.at(0));
    const QVariant batch = call.value(keys.at(1));
    const QVariant office = call.value(keys.at(6));
    if (whole) {
        for (int i = 0; i < columns.size(); ++i) {
            k.keyColumns += QStringLiteral(", %1.%2 AS KEY_%3").arg(a, columns.at(i), keys.at(2 + i).mid(1));
        }
        k.where = QStringLiteral("%1.MA_DV = ? AND %1.LAN_TL = ? AND %1.MA_HQ = ? AND %1.%2 IS NOT NULL")
                      .arg(a, columns.at(1));
        k.params = {enterprise, batch, office};
        // The reader only keeps each call's rows in order: by raw material first, as the batch's
        // index by raw material and STT holds them, the rows come without a sort of the whole
        // batch.
        k.order = QStringLiteral("%1.%2, %1.STT").arg(a, columns.at(0));
        return k;
    }
    k.where = QStringLiteral("%1.MA_DV = ? AND %1.LAN_TL = ? AND %1.%2 = ? AND %1.%3 = ? AND %1.%4 = ? "
                             "AND %1.%5 = ? AND %1.MA_HQ = ?")
                  .arg(a, columns.at(0), columns.at(1), columns.at(2), columns.at(3));
    k.params = {enterprise, batch};
    for (int i = 2; i < 6; ++i) {
        k.params << call.value(keys.at(i));
    }
    k.params << office;
    k.order = a + QStringLiteral(".STT");
    return k;
}

// The type of allocation row S's export declaration, as VX.
QString exportType()
{
    return typeJoin(QStringLiteral("VX"), QStringLiteral("S.MA_LHX"));
}

// The allocation rows of one import declaration and raw material (alias S), by STT.
void allocationRows(ProcedureCall &call, const QString &columns, const QStringList &keys, bool whole,
                    const QString &joins = {})
{
    KeyedRows k = keyedRows(call, QStringLiteral("S"), keys, whole);
    call.setResult(QStringLiteral("SELECT ") + columns + k.keyColumns + QStringLiteral(" FROM DTLNPLSD S")
                       + joins + QStringLiteral(" WHERE ") + k.where + QStringLiteral(" AND ")
                       + QLatin1String(kUseOfS) + QStringLiteral(" ORDER BY ") + k.order,
                   k.params << reexportNote());
}

const QStringList &bc01Keys()
{
    static const QStringList keys{QStringLiteral("@MA_DV"),  QStringLiteral("@LAN_TL"),
                                  QStringLiteral("@MA_NPL"), QStringLiteral("@SOTK"),
                                  QStringLiteral("@MA_LHN"), QStringLiteral("@NAMDKN"),
                                  QStringLiteral("@MA_HQ")};
    return keys;
}

const QStringList &bc929Keys()
{
    static const QStringList keys{QStringLiteral("@MADV"), QStringLiteral("@LANTL"), QStringLiteral("@MANPL"),
                                  QStringLiteral("@SOTK"), QStringLiteral("@MALH"),  QStringLiteral("@NAMDK"),
                                  QStringLiteral("@MAHQ")};
    return keys;
}

// The products of an enterprise at an office with their names and units (two parameters), one
// row a code (a unique key; MAX only guards against a duplicate) and its unit.
QString productCatalogue()
{
    return QStringLiteral("SELECT P.MA_SP, MAX(P.Ten_SP) AS TEN_SP, MAX(U.TEN_DVT) AS TEN_DVT FROM SSP P "
                          "LEFT JOIN SDVT U ON U.MA_DVT = P.MA_DVT WHERE P.MA_DV = ? AND P.MA_HQ = ? "
                          "GROUP BY P.MA_SP");
}

// The allocation rows of one import declaration and raw material with the norm and the 275-day
// split; `more` the further columns of S after them. With `texts` the product's name and unit
// and the export's number and type as texts, else the product code and the export's number and
// type as they are, for a caller that makes the texts from the catalogues itself.
void productRows(ProcedureCall &call, bool whole, const QString &more, bool texts = true)
{
    // One product row a code and its unit, joined once as P: on SQLite a look-up of the product
    // and then of its unit for every allocation row cost more than reading the row. The norm
    // line of the product and raw material, where the catalogue has one.
    const KeyedRows k = keyedRows(call, QStringLiteral("S"), bc01Keys(), whole);
    const QVariantList catalogue{call.value(QStringLiteral("@MA_DV")), call.value(QStringLiteral("@MA_HQ"))};
    QVariantList params = texts ? catalogue + catalogue : catalogue;
    QString norms
        = QStringLiteral("SELECT MA_NPL, MA_SP, MAX(DM_SD) AS DM_SD, MAX(TL_HH) AS TL_HH FROM DDINHMUC "
                         "WHERE MA_DV = ? AND MA_HQ = ?");
    if (!whole) {
        norms += QStringLiteral(" AND MA_NPL = ?");
        params << call.value(QStringLiteral("@MA_NPL"));
    }
    norms += QStringLiteral(" GROUP BY MA_NPL, MA_SP");
    const QString head
        = texts
              ? QStringLiteral("COALESCE(P.TEN_SP, '') || '/' || S.MA_SP AS TEN_MA_SP, ")
                    + numberAndJoinedType(QStringLiteral("S.SOTKX"), QStringLiteral("VX"))
                    + QStringLiteral(" AS SO_LH_TKX, S.NGAY_DKX, S.NGAY_THX, S.LUONG_SP, P.TEN_DVT AS DVT_SP")
              : QStringLiteral("S.MA_SP, S.SOTKX, S.MA_LHX, S.NGAY_DKX, S.NGAY_THX, S.LUONG_SP");
    const QString joins = texts ? QStringLiteral(" LEFT JOIN (") + productCatalogue()
                                      + QStringLiteral(") P ON P.MA_SP = S.MA_SP") + exportType()
                                : QString();
    call.setResult(QStringLiteral("SELECT ") + head
                       + QStringLiteral(
                           ", COALESCE(M.DM_SD, S.DM_CHUNG) AS DM_DON_VI, CASE WHEN M.DM_SD IS NULL THEN 0 "
                           "ELSE COALESCE(M.TL_HH, 0) END AS TL_HH, COALESCE(S.XUAT_TR275, 0) AS XUAT_TR275, "
                           "COALESCE(S.XUAT_NG275, 0) AS XUAT_NG275, S.TON")
                       + more + k.keyColumns + QStringLiteral(" FROM DTLNPLSD S") + joins
                       + QStringLiteral(" LEFT JOIN (") + norms
                       + QStringLiteral(") M ON M.MA_NPL = S.MA_NPL AND M.MA_SP = S.MA_SP WHERE ") + k.where
                       + QStringLiteral(" AND ") + QLatin1String(kUseOfS) + QStringLiteral(" ORDER BY ")
                       + k.order,
                   params << k.params << reexportNote());
}

void bc01Subreport(ProcedureCall &call, bool whole)
{
    productRows(call, whole,
                QStringLiteral(", S.MA_SP, S.SOTKX, S.MA_LHX, S.NAMDKX, S.MA_HQX, S.LUONG_SD, S.DM_CHUNG, "
                               "S.STT"));
}

// One row per import declaration and raw material the allocation used (alias A, with the first
// allocation row's STT), by declaration and then raw material; of the declarations `only` gives
// (SOTKN, MA_LHN, NAMDKN over `onlyParams`) alone when it is set. With `reexports` the
// allocation's copies of the re-exports count too, so a declaration and raw material only
// re-exported has its row; the dates and the first STT stay those of the use rows where there
// are any.
void usedMaterials(ProcedureCall &call, const QString &columns, const QString &joins = {},
                   const QVariantList &joinParams = {}, const QString &only = {},
                   const QVariantList &onlyParams = {}, bool reexports = false)
{
    const QString first = reexports ? QStringLiteral("COALESCE(MIN(CASE WHEN COALESCE(GHI_CHU, '') <> ? "
                                                     "THEN %1 END), MIN(%1)) AS %1")
                                    : QStringLiteral("MIN(%1) AS %1");
    QString sql = QStringLiteral(" FROM (SELECT MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, MA_NPL, ")
                  + first.arg(QStringLiteral("NGAY_DKN")) + QStringLiteral(", ")
                  + first.arg(QStringLiteral("NGAY_THN")) + QStringLiteral(", ")
                  + first.arg(QStringLiteral("STT"))
                  + QStringLiteral(" FROM DTLNPLSD WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                                   "AND SOTKN IS NOT NULL AND ")
                  + (reexports ? QStringLiteral("SOTKX IS NOT NULL") : QLatin1String(kUse));
    if (!only.isEmpty()) {
        // Before the grouping, so the batch's index finds the declarations' rows alone.
        sql += QStringLiteral(" AND (SOTKN, MA_LHN, NAMDKN) IN (") + only + QLatin1Char(')');
    }
    const QVariantList params = reexports ? QVariantList(3, reexportNote()) + batchParams(call)
                                          : batchParams(call) + QVariantList{reexportNote()};
    call.setResult(QStringLiteral("SELECT ") + columns + sql
                       + QStringLiteral(" GROUP BY MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, MA_NPL) A")
                       + joins + QStringLiteral(" ORDER BY A.NAMDKN, A.SOTKN, A.MA_LHN, A.MA_NPL"),
                   params + onlyParams + joinParams);
}

QString declarationOfA()
{
    return numberAndDate(QStringLiteral("A.SOTKN"), QStringLiteral("A.MA_LHN"), QStringLiteral("A.NGAY_DKN"));
}

void bc929(ProcedureCall &call)
{
    usedMaterials(call,
                  numberAndJoinedType(QStringLiteral("A.SOTKN"), QStringLiteral("V"))
                      + QStringLiteral(" || ' ' || ") + dateText(QStringLiteral("A.NGAY_DKN"))
                      + QStringLiteral(" AS SO_NGAY_TKN, ") + joinedMaterialName(QStringLiteral("A"))
                      + QStringLiteral(" AS TEN_MA_NPL, N.TEN_DVT AS DVT_NPL, A.MA_DV, A.LAN_TL, A.MA_NPL, "
                                       "A.SOTKN, A.MA_LHN, A.NAMDKN, A.MA_HQ, A.NGAY_DKN, A.NGAY_THN"),
                  typeJoin(QStringLiteral("V"), QStringLiteral("A.MA_LHN"))
                      + materialJoin(QStringLiteral("A")),
                  {param(call, "@MADV"), param(call, "@MAHQ")}, {}, {}, true);
}

void bctt59Rows(ProcedureCall &call, const QString &only = {}, const QVariantList &onlyParams = {})
{
    usedMaterials(call,
                  declarationOfA()
                      + QStringLiteral(" AS SO_NGAY_TKN, A.MA_LHN, A.MA_HQ, A.MA_NPL, A.MA_DV, A.LAN_TL, "
                                       "A.SOTKN, A.NAMDKN, A.NGAY_DKN, A.NGAY_THN, ")
                      + materialName(QStringLiteral("A")) + QStringLiteral(" AS TEN_MA_NPL, ")
                      + materialUnit(QStringLiteral("A")) + QStringLiteral(" AS DVT_NPL"),
                  {}, {}, only, onlyParams);
}

void bctt59(ProcedureCall &call)
{
    bctt59Rows(call);
}

// The dollar rate of an import declaration given by its number, type, year, office and
// enterprise; the declaration kind is its one parameter.
QString dollarRate(const QString &sotk, const QString &type, const QString &year, const QString &office,
                   const QString &enterprise)
{
    return QStringLiteral("(SELECT MAX(K.TyGia_USD) FROM DTOKHAIMD K WHERE K.SOTK = %1 AND K.MA_LH = %2 "
                          "AND K.NAMDK = %3 AND K.MA_HQ = %4 AND K.MA_DV = %5 AND K._XorN = ?)")
        .arg(sotk, type, year, office, enterprise);
}

void bc929Usd(ProcedureCall &call)
{
    // The price is in dong: over the dollar rate it is the CIF in dollars.
    usedMaterials(
        call,
        declarationOfA() + QStringLiteral(" AS SO_NGAY_TKN, ") + materialName(QStringLiteral("A"))
            + QStringLiteral(" AS TEN_MA_NPL, ") + materialUnit(QStringLiteral("A"))
            + QStringLiteral(" AS DVT_NPL, F.DGIA_TT / NULLIF(R.TYGIA_USD, 0) AS CIF, R.TYGIA_USD, "
                             "A.MA_DV, A.LAN_TL, A.MA_NPL, A.SOTKN, A.MA_LHN, A.NAMDKN, A.MA_HQ"),
        QStringLiteral(
            " INNER JOIN DTLNPLSD F ON F.MA_DV = A.MA_DV AND F.MA_HQ = A.MA_HQ "
            "AND F.LAN_TL = A.LAN_TL AND F.SOTKN = A.SOTKN AND F.MA_LHN = A.MA_LHN "
            "AND F.NAMDKN = A.NAMDKN AND F.MA_NPL = A.MA_NPL AND F.STT = A.STT "
            // The enterprise's import declarations' rates, grouped once: a rate asked
            // per declaration of the batch in a subquery joined back could be planned
            // as a loop over the batch's rows.
            "LEFT JOIN (SELECT SOTK, MA_LH, NAMDK, MA_HQ, MAX(TyGia_USD) AS TYGIA_USD "
            "FROM DTOKHAIMD WHERE MA_DV = ? AND _XorN = ? GROUP BY SOTK, MA_LH, NAMDK, MA_HQ) R "
            "ON R.SOTK = A.SOTKN AND R.MA_LH = A.MA_LHN AND R.NAMDK = A.NAMDKN AND R.MA_HQ = A.MA_HQ"),
        QVariantList{param(call, "@MADV"), QStringLiteral("N")}, {}, {}, true);
}

// The export declaration of allocation row S, the columns both tax sub-reports give, over its
// type joined (exportType).
QString exportTextOfS()
{
    return numberAndJoinedType(QStringLiteral("S.SOTKX"), QStringLiteral("VX"))
           + QStringLiteral(" || ' ' || ") + dateText(QStringLiteral("S.NGAY_DKX"))
           + QStringLiteral(" AS SO_NGAY_TKX, S.SOTKX, S.MA_LHX, S.NAMDKX, S.NGAY_THX AS Ngay_THX");
}

QString exportOfS()
{
    return exportTextOfS() + QStringLiteral(", S.LUONG_SD, S.TON");
}

// The same of an allocation row that may be a re-export's copy (two parameters, the note): a
// re-export's quantity is no use in production, so LUONG_SD stays empty (LUONG_TX holds it), and
// its stock is what its own line kept after it, since the copy of a raw material's last
// re-export carries the remainder over all its declarations.
QString exportOrReexportOfS()
{
    return exportTextOfS()
           + QStringLiteral(
               ", CASE WHEN COALESCE(S.GHI_CHU, '') = ? THEN NULL ELSE S.LUONG_SD END AS LUONG_SD, "
               "CASE WHEN COALESCE(S.GHI_CHU, '') = ? THEN COALESCE(S.NHAP - S.LUONG_SD, S.TON) "
               "ELSE S.TON END AS TON");
}

// The re-exported quantity of allocation row S, empty for a use (one parameter, the note).
QString reexportedOfS()
{
    return QStringLiteral("CASE WHEN COALESCE(S.GHI_CHU, '') = ? THEN S.LUONG_SD END AS LUONG_TX");
}

// The tax forms' rows of one import declaration and raw material (alias S) by STT: the uses by
// the exports and the allocation's copies of the re-exports, each a row of its own, so the tax
// per declaration is its allocation's whole; `columns` over its parameters `columnParams`.
void taxRows(ProcedureCall &call, const QString &columns, const QVariantList &columnParams, bool whole)
{
    const KeyedRows k = keyedRows(call, QStringLiteral("S"), bc929Keys(), whole);
    call.setResult(QStringLiteral("SELECT ") + columns + k.keyColumns + QStringLiteral(" FROM DTLNPLSD S")
                       + exportType() + QStringLiteral(" WHERE ") + k.where
                       + QStringLiteral(" AND S.SOTKX IS NOT NULL ORDER BY ") + k.order,
                   columnParams + k.params);
}

void bc929Subreport(ProcedureCall &call, bool whole)
{
    // The price is in dong: over the rate to the dong it is the CIF in the declaration's currency.
    allocationRows(call,
                   QStringLiteral("S.DGIA_TT / NULLIF(S.TYGIA_VND, 0) AS CIF, S.TYGIA_VND, ") + exportOfS()
                       + QStringLiteral(", S.TONG_THUE_HKT, S.TS_XNK, S.NGAY_DKX, S.THUE_PHAI_THU, "
                                        "S.MA_HQX AS MAHQ_INPUT, S.THUE_XNK, S.THUE_PHAI_THU_NK, S.MA_NPL, "
                                        "S.SOTKN, S.MA_LHN, S.NAMDKN, S.MA_HQ, S.STT"),
                   bc929Keys(), whole, exportType());
}

// BC929_05_SUBREPORT's rows with the columns form 19 (and circular 59's 05 and 05A) or, with
// `duty`, form 19A print alone: no export text, which the form makes itself, and so no type
// look-up or date texts for each row, and only the tax columns of the form's own tax.
void tt79Subreport(ProcedureCall &call, bool whole, bool duty)
{
    allocationRows(
        call,
        QStringLiteral("S.DGIA_TT / NULLIF(S.TYGIA_VND, 0) AS CIF, S.TYGIA_VND, S.SOTKX, S.MA_LHX, "
                       "S.NAMDKX, S.NGAY_DKX, S.NGAY_THX AS Ngay_THX, S.LUONG_SD, S.TON, S.TS_XNK, "
                       "S.MA_HQX AS MAHQ_INPUT, ")
            + (duty ? QStringLiteral("S.THUE_XNK, S.THUE_PHAI_THU_NK")
                    : QStringLiteral("S.TONG_THUE_HKT, S.THUE_PHAI_THU")),
        bc929Keys(), whole);
}

void tt79TotalTaxSubreport(ProcedureCall &call, bool whole)
{
    tt79Subreport(call, whole, false);
}

void tt79DutySubreport(ProcedureCall &call, bool whole)
{
    tt79Subreport(call, whole, true);
}

void bc929UsdSubreport(ProcedureCall &call, bool whole)
{
    taxRows(call,
            exportOrReexportOfS() + QStringLiteral(", S.TONG_THUE_HKT / NULLIF(")
                + dollarRate(QStringLiteral("S.SOTKN"), QStringLiteral("S.MA_LHN"),
                             QStringLiteral("S.NAMDKN"), QStringLiteral("S.MA_HQ"), QStringLiteral("S.MA_DV"))
                + QStringLiteral(", 0) AS TONG_THUE_HKT, S.STT, ") + reexportedOfS(),
            {reexportNote(), reexportNote(), QStringLiteral("N"), reexportNote()}, whole);
}

const QStringList &thueTKKeys()
{
    static const QStringList keys{QStringLiteral("@SOTK"), QStringLiteral("@MALH"), QStringLiteral("@NAMDK")};
    return keys;
}

// One declaration's row, or for the whole report the batch's rows with their keys as columns.
void thueTK(ProcedureCall &call, bool whole)
{
    const QString columns = QStringLiteral("SELECT THUE_TONG_TON AS TONGTHUETON, TON_XNK");
    const QString batch = QStringLiteral(" FROM DTLNPLTH_TH WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?");
    if (whole) {
        call.setResult(columns + QStringLiteral(", SOTK AS KEY_SOTK, MA_LH AS KEY_MALH, NAMDK AS KEY_NAMDK")
                           + batch,
                       batchParams(call));
        return;
    }
    call.setResult(columns + batch + QStringLiteral(" AND SOTK = ? AND MA_LH = ? AND NAMDK = ?"),
                   batchParams(call)
                       + QVariantList{param(call, "@SOTK"), param(call, "@MALH"), param(call, "@NAMDK")});
}

void tt59Reexports(ProcedureCall &call, bool whole)
{
    const KeyedRows k = keyedRows(call, QStringLiteral("X"), bc929Keys(), whole);
    call.setResult(
        QStringLiteral("SELECT X.SOTKN, X.MA_LHN, X.NGAY_DKN, X.NGAY_THN, ")
            + materialName(QStringLiteral("X")) + QStringLiteral(" AS TEN_MA_NPL, ")
            + materialUnit(QStringLiteral("X"))
            + QStringLiteral(
                " AS DVT_NPL, X.DGIA_TT / NULLIF(X.TYGIA_VND, 0) AS CIF, X.TYGIA_VND, X.TS_XNK, "
                "X.SOTKX, X.MA_LHX, X.NGAY_DKX, X.TONG_THUE, X.NGAY_THX, X.XUAT AS LUONG_TX, "
                "X.LAN_TL, X.MA_NPL, X.MA_HQ, X.NAMDKN, X.MA_HQX, X.NAMDKX, X.THUE_XNK, X.MA_DV, X.STT")
            + k.keyColumns + QStringLiteral(" FROM DTLNPLTX X WHERE ") + k.where
            + QStringLiteral(" ORDER BY ") + k.order,
        k.params);
}

// BC01_SUBREPORT's rows with the columns forms 03, 03B and 03B1 print alone: the allocation's
// keys, norm and export parts nothing prints stay on the server, and the forms make the
// product's and the export's texts from the catalogues (productTexts, exportTypes) read once,
// which on a year's batch cost more joined to every row than the rest of the read.
void bc929UseSubreport(ProcedureCall &call, bool whole)
{
    productRows(call, whole, {}, false);
}

void productTexts(ProcedureCall &call)
{
    call.setResult(productCatalogue(),
                   {call.value(QStringLiteral("@MA_DV")), call.value(QStringLiteral("@MA_HQ"))});
}

// SLHINHMD keeps one row a type (its key).
void exportTypes(ProcedureCall &call)
{
    call.setResult(QStringLiteral("SELECT MA_LH, Ten_VT FROM SLHINHMD"));
}

// BC929_05_SUBREPORT's columns the forms 05 and 05B print, over their uses and re-exports; the
// enterprise's layout prints the tax rate and the export's date too.
void bc929TaxSubreport(ProcedureCall &call, bool whole, bool enterpriseLayout)
{
    taxRows(call,
            QStringLiteral("S.DGIA_TT / NULLIF(S.TYGIA_VND, 0) AS CIF, S.TYGIA_VND, ") + exportOrReexportOfS()
                + QStringLiteral(", S.TONG_THUE_HKT, ") + reexportedOfS()
                + (enterpriseLayout ? QStringLiteral(", S.TS_XNK, S.NGAY_DKX") : QString()),
            {reexportNote(), reexportNote(), reexportNote()}, whole);
}

void bc929TaxSubreport(ProcedureCall &call, bool whole)
{
    bc929TaxSubreport(call, whole, false);
}

void bc929EnterpriseTaxSubreport(ProcedureCall &call, bool whole)
{
    bc929TaxSubreport(call, whole, true);
}

// BCTT59_05's rows as forms 19 and 19A print them: no declaration text, which the forms make
// themselves, and the raw materials' names and units read once for the batch's enterprise and
// office instead of looked up row by row; the rows stay narrow for the final sort.
void tt79Main(ProcedureCall &call)
{
    usedMaterials(
        call,
        QStringLiteral("A.MA_LHN, A.MA_HQ, A.MA_NPL, A.MA_DV, A.LAN_TL, A.SOTKN, A.NAMDKN, A.NGAY_DKN, "
                       "A.NGAY_THN, COALESCE(N.TEN_NPL, '') || '/' || A.MA_NPL AS TEN_MA_NPL, "
                       "N.TEN_DVT AS DVT_NPL"),
        materialJoin(QStringLiteral("A")), QVariantList{param(call, "@MADV"), param(call, "@MAHQ")});
}

// A sub-report's body for one call, and for all of a report's calls at once.
void registerSubreport(const char *name, void (*body)(ProcedureCall &, bool), const QStringList &keys)
{
    const QString procedure = QLatin1String(name);
    ProcedureRegistry::setBody(procedure, [body](ProcedureCall &call) { body(call, false); });
    ProcedureRegistry::setWholeBody(procedure, keys.mid(2, 4),
                                    [body](ProcedureCall &call) { body(call, true); });
}

} // namespace

void ReportProcedures::bctt59Of(ProcedureCall &call, const QString &declarations, const QVariantList &params)
{
    bctt59Rows(call, declarations, params);
}

void ReportProcedures::registerBodies()
{
    ProcedureRegistry::setBody(QStringLiteral("BC01"), bc01);
    registerSubreport("BC01_SUBREPORT", bc01Subreport, bc01Keys());
    ProcedureRegistry::setBody(QStringLiteral("BC05"), bc05);
    ProcedureRegistry::setBody(QStringLiteral("BC929_05"), bc929);
    registerSubreport("BC929_05_SUBREPORT", bc929Subreport, bc929Keys());
    // Form 19's narrower read takes the wide one's parameters under a name of its own.
    if (const std::optional<Procedure> wide = ProcedureRegistry::find(QStringLiteral("BC929_05_SUBREPORT"))) {
        ProcedureRegistry::add({QStringLiteral("BCTT79_19_SUB"), wide->parameters, {}});
        registerSubreport("BCTT79_19_SUB", tt79TotalTaxSubreport, bc929Keys());
    }
    ProcedureRegistry::setBody(QStringLiteral("BC929_05_USD"), bc929Usd);
    registerSubreport("BC929_05_USD_SUBREPORT", bc929UsdSubreport, bc929Keys());
    ProcedureRegistry::setBody(QStringLiteral("BC929_05_THUETK"),
                               [](ProcedureCall &call) { thueTK(call, false); });
    ProcedureRegistry::setWholeBody(QStringLiteral("BC929_05_THUETK"), thueTKKeys(),
                                    [](ProcedureCall &call) { thueTK(call, true); });
    ProcedureRegistry::setBody(QStringLiteral("BCTT59_05"), bctt59);
    registerSubreport("BCTT59_05_TX", tt59Reexports, bc929Keys());
    // The use and tax forms' narrower reads, under names of their own with the wide ones' parameters.
    const QList<std::tuple<const char *, const char *, void (*)(ProcedureCall &, bool), const QStringList *>>
        narrower{{"BC929_03_SUB", "BC01_SUBREPORT", bc929UseSubreport, &bc01Keys()},
                 {"BC929_05_SUB", "BC929_05_SUBREPORT", bc929TaxSubreport, &bc929Keys()},
                 {"BC929_05_CT_SUB", "BC929_05_SUBREPORT", bc929EnterpriseTaxSubreport, &bc929Keys()},
                 {"BCTT79_19A_SUB", "BC929_05_SUBREPORT", tt79DutySubreport, &bc929Keys()}};
    for (const auto &[name, wideName, body, keys] : narrower) {
        if (const std::optional<Procedure> wide = ProcedureRegistry::find(QLatin1String(wideName))) {
            ProcedureRegistry::add({QLatin1String(name), wide->parameters, {}});
            registerSubreport(name, body, *keys);
        }
    }
    // The catalogues forms 03's narrower read leaves to the forms, each asked once a report.
    const auto text = [](const char *name) {
        return CommandParameter{
            QLatin1String(name), ParameterDirection::Input, QMetaType::fromType<QString>(), {}};
    };
    ProcedureRegistry::add({QStringLiteral("BC929_03_SP"), {text("@MA_DV"), text("@MA_HQ")}, productTexts});
    ProcedureRegistry::add({QStringLiteral("BC929_03_LH"), {}, exportTypes});
    // Form 19's narrower main rows take BCTT59_05's parameters under a name of their own.
    if (const std::optional<Procedure> wide = ProcedureRegistry::find(QStringLiteral("BCTT59_05"))) {
        ProcedureRegistry::add({QStringLiteral("BCTT79_19_MAIN"), wide->parameters, {}});
        ProcedureRegistry::setBody(QStringLiteral("BCTT79_19_MAIN"), tt79Main);
    }
}
