#include "FirstEngineChecks.h"

#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/SqlDialect.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

// Sums of quantities may differ from the stock by what the doubles' last digits leave.
const char *const kTolerance = "0.00000001";

// One call of a check: its parameters, the dossier they name, and the reading of rows.
struct Check
{
    Check(ProcedureCall &procedureCall, const char *procedure)
        : call(procedureCall)
        , name(QString::fromLatin1(procedure))
        , enterprise(call.value(QStringLiteral("@MADV")))
        , office(call.value(QStringLiteral("@MAHQ")))
        , number(call.value(QStringLiteral("@LANTL")))
    {}

    // The first row of a query, read by its column types; none when it has no rows.
    std::optional<QVariantList> first(const QString &sql, const QVariantList &params)
    {
        Connection &connection = call.connection();
        std::optional<QSqlQuery> q = connection.select(sql, params);
        if (!q) {
            throw connection.lastError(name);
        }
        if (!q->next()) {
            return std::nullopt;
        }
        QVariantList row;
        const int columns = q->record().count();
        for (int i = 0; i < columns; ++i) {
            row << connection.dialect().readColumn(*q, i);
        }
        return row;
    }

    // Finds the dossier's row key; false when the enterprise has no such dossier at the office.
    bool findDossier()
    {
        const std::optional<QVariantList> row
            = first(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                                   "AND LAN_TL = ?"),
                    {enterprise, office, number});
        if (row) {
            key = row->first();
        }
        return row.has_value();
    }

    QString dossierText() const { return number.toString(); }

    ProcedureCall &call;
    QString name;
    QVariant enterprise;
    QVariant office;
    QVariant number;
    QVariant key;
};

QString text(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double) {
        return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

// A declaration as the clerk knows it: number/type/year.
QString declaration(const QVariantList &row, int first)
{
    return text(row.at(first)) + QLatin1Char('/') + text(row.at(first + 1)) + QLatin1Char('/')
           + text(row.at(first + 2));
}

QString notFound(const Check &check)
{
    return QStringLiteral("Kh«ng t×m thÊy lÇn thanh lý ") + check.dossierText();
}

QString material()
{
    return QStringLiteral("nguyªn phô liÖu ");
}

QString importDeclaration()
{
    return QStringLiteral("tê khai nhËp ");
}

// Installs a check whose body answers the message; the dossier is found first.
void install(const char *name, QString (*body)(Check &))
{
    ProcedureRegistry::setBody(QString::fromLatin1(name), [name, body](ProcedureCall &call) {
        Check check(call, name);
        call.setValue(QStringLiteral("@ERRORSTRING"), check.findDossier() ? body(check) : notFound(check));
    });
}

// ---- The dossier and its declarations ----

QString dkcan(Check &c)
{
    const std::optional<QVariantList> row = c.first(
        QStringLiteral(
            "SELECT COALESCE(L.TRANG_THAI, 0), COALESCE(L.TRANG_THAI_V2, 0), "
            "CASE WHEN L.NGAY_BD_TL IS NULL THEN 0 ELSE 1 END, "
            "CASE WHEN EXISTS (SELECT 1 FROM DDSTKNFIFO A WHERE A._DLanThanhLyID = L._DLanThanhLyID) "
            "THEN 1 ELSE 0 END, "
            "CASE WHEN EXISTS (SELECT 1 FROM DDSTKXFIFO A WHERE A._DLanThanhLyID = L._DLanThanhLyID) "
            "THEN 1 ELSE 0 END, "
            "(SELECT COUNT(*) FROM DLANTHANHLY P WHERE P.MA_DV = L.MA_DV AND P.MA_HQ = L.MA_HQ "
            "AND P.LAN_TL = L.LAN_TL - 1 AND COALESCE(P.TRANG_THAI, 0) = 0 AND COALESCE(P.TRANG_THAI_V2, 0) "
            "= 0) "
            "FROM DLANTHANHLY L WHERE L._DLanThanhLyID = ?"),
        {c.key});
    if (!row) {
        return notFound(c);
    }
    const QString head = QStringLiteral("LÇn thanh lý ") + c.dossierText();
    const int state = row->at(0).toInt();
    if (state == 401) {
        return head + QStringLiteral(" ®· ®ãng, kh«ng thÓ ch¹y thanh lý");
    }
    // A run of either engine must be deleted before this one runs.
    if (state != 0 || row->at(1).toInt() != 0) {
        return head + QStringLiteral(" ®· ch¹y, kh«ng thÓ ch¹y l¹i");
    }
    // The stock a dossier starts from is what the one before it left.
    if (row->at(5).toInt() > 0) {
        return QStringLiteral("LÇn thanh lý tr\u00adíc (") + QString::number(c.number.toInt() - 1)
               + QStringLiteral(") ch\u00ada ch¹y");
    }
    if (row->at(2).toInt() == 0) {
        return head + QStringLiteral(" ch\u00ada cã ngµy b¾t ®Çu thanh lý");
    }
    if (row->at(3).toInt() == 0) {
        return head + QStringLiteral(" ch\u00ada cã tê khai nhËp khÈu trong b¶ng kª BK01");
    }
    if (row->at(4).toInt() == 0) {
        return head + QStringLiteral(" ch\u00ada cã tê khai xuÊt khÈu trong b¶ng kª BK02");
    }
    return {};
}

QString chungTu(Check &c)
{
    // The payment document of an export is its commercial invoice (as the BK02 payment print
    // lists it); a BK09 row is paid on its payment date.
    const std::optional<QVariantList> row = c.first(
        QStringLiteral("SELECT K, SOTK, MA_LH, NAMDK, MA_NPL FROM ("
                       "SELECT 1 AS K, A.SOTKX AS SOTK, A.MA_LHX AS MA_LH, A.NAMDKX AS NAMDK, '' AS MA_NPL "
                       "FROM DDSTKXFIFO A INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = A._DToKhaiMDID "
                       "WHERE A._DLanThanhLyID = ? AND A.MA_DV = ? AND COALESCE(TRIM(D.SO_HDTM), '') = '' "
                       "UNION ALL "
                       "SELECT 2, C.SOTK, C.MA_LH, C.NAMDK, C.MA_NPL FROM DCHITIETNT C "
                       "WHERE C._DLanThanhLyID = ? AND C.MA_DV = ? AND C.NGAY_NT IS NULL) X "
                       "ORDER BY K, NAMDK, SOTK, MA_LH, MA_NPL LIMIT 1"),
        {c.key, c.enterprise, c.key, c.enterprise});
    if (!row) {
        return {};
    }
    if (row->at(0).toInt() == 1) {
        return QStringLiteral("Tê khai xuÊt ") + declaration(*row, 1)
               + QStringLiteral(" ch\u00ada cã chøng tõ thanh to¸n (sè ho¸ ®¬n th\u00ad¬ng m¹i)");
    }
    return QStringLiteral("B¶ng kª BK09: ") + material() + text(row->at(4)) + QStringLiteral(" cña ")
           + importDeclaration() + declaration(*row, 1) + QStringLiteral(" ch\u00ada cã ngµy nép thuÕ");
}

// BK01 / BK02: each declaration is the enterprise's, of the right direction, and went through
// customs on or before the dossier's start date.
QString declarationList(Check &c, const char *code, const char *schedule, const char *columns,
                        const char *direction, const QString &kind, const QString &goods)
{
    // Each declaration looked up by its key from the schedule row: joined, a server without
    // statistics on fresh tables paired every row with every declaration. The enterprise is
    // compared through COALESCE here and below so that no such server looks the declaration up
    // by its enterprise instead of by its key.
    const QStringList key = QString::fromLatin1(columns).split(QLatin1Char(','));
    const QString sql
        = QStringLiteral(
              "SELECT K1, K2, K3, CASE WHEN LISTED = 0 THEN 1 WHEN COALESCE(XORN, '') <> '%2' THEN 2 "
              "WHEN MOVED IS NULL THEN 3 ELSE 4 END FROM (SELECT A.%3 AS K1, A.%4 AS K2, A.%5 AS K3, "
              "(SELECT COUNT(*) FROM DTOKHAIMD D WHERE D._DToKhaiMDID = A._DToKhaiMDID "
              "AND COALESCE(D.MA_DV, '') = A.MA_DV) AS LISTED, "
              "(SELECT MAX(D._XorN) FROM DTOKHAIMD D WHERE D._DToKhaiMDID = A._DToKhaiMDID) AS XORN, "
              "(SELECT MAX(D.NGAY_THN_THX) FROM DTOKHAIMD D WHERE D._DToKhaiMDID = A._DToKhaiMDID) AS MOVED, "
              "(SELECT L.NGAY_BD_TL FROM DLANTHANHLY L WHERE L._DLanThanhLyID = A._DLanThanhLyID) AS OPENED "
              "FROM %1 A WHERE A._DLanThanhLyID = ? AND A.MA_DV = ?) Q "
              "WHERE LISTED = 0 OR COALESCE(XORN, '') <> '%2' OR MOVED IS NULL OR MOVED > OPENED "
              "ORDER BY 3, 1, 2 LIMIT 1")
              .arg(QString::fromLatin1(schedule), QString::fromLatin1(direction), key.at(0), key.at(1),
                   key.at(2));
    const std::optional<QVariantList> row = c.first(sql, {c.key, c.enterprise});
    if (!row) {
        return {};
    }
    const QString head = kind + declaration(*row, 0) + QStringLiteral(" (b¶ng kª ") + QLatin1String(code)
                         + QStringLiteral(") ");
    switch (row->at(3).toInt()) {
    case 1:
        return head + QStringLiteral("kh«ng cã trong danh s¸ch tê khai cña doanh nghiÖp");
    case 2:
        return head + QStringLiteral("kh«ng ph¶i tê khai ") + goods + QStringLiteral(" khÈu");
    case 3:
        return head + QStringLiteral("ch\u00ada cã ngµy thùc ") + goods;
    default:
        return head + QStringLiteral("cã ngµy thùc ") + goods + QStringLiteral(" sau ngµy b¾t ®Çu thanh lý");
    }
}

QString dstkn(Check &c)
{
    return declarationList(c, "BK01", "DDSTKNFIFO", "SOTK,MA_LH,NAMDK", "N", QStringLiteral("Tê khai nhËp "),
                           QStringLiteral("nhËp"));
}

QString dstkx(Check &c)
{
    return declarationList(c, "BK02", "DDSTKXFIFO", "SOTKX,MA_LHX,NAMDKX", "X",
                           QStringLiteral("Tê khai xuÊt "), QStringLiteral("xuÊt"));
}

// ---- What was declared to customs ----

struct Schedule
{
    const char *code;
    const char *table;
    QString name;
};

// A schedule that holds rows is declared (KBTL state 1) or approved (2).
QString declaredSchedules(Check &c, const QList<Schedule> &schedules)
{
    QStringList parts;
    QVariantList params;
    for (int i = 0; i < schedules.size(); ++i) {
        parts << QStringLiteral("SELECT '%1' AS MaBK, %2 AS N WHERE EXISTS (SELECT 1 FROM %3 "
                                "WHERE _DLanThanhLyID = ?)")
                     .arg(QLatin1String(schedules.at(i).code))
                     .arg(i)
                     .arg(QLatin1String(schedules.at(i).table));
        params << c.key;
    }
    params << c.key;
    const std::optional<QVariantList> row = c.first(
        QStringLiteral("SELECT X.N FROM (") + parts.join(QStringLiteral(" UNION ALL "))
            + QStringLiteral(") X WHERE NOT EXISTS (SELECT 1 FROM KBTL K WHERE K._DLanThanhLyID = ? "
                             "AND K.MaBK = X.MaBK AND K.TrangThai IN (1, 2)) ORDER BY X.N LIMIT 1"),
        params);
    if (!row) {
        return {};
    }
    const Schedule &s = schedules.at(row->first().toInt());
    return QStringLiteral("B¶ng kª ") + QLatin1String(s.code) + QStringLiteral(" (") + s.name
           + QStringLiteral(") cña lÇn thanh lý ") + c.dossierText()
           + QStringLiteral(" ch\u00ada khai b¸o víi h¶i quan");
}

QString khaiDSTKNX(Check &c)
{
    return declaredSchedules(c, {{"BK01", "DDSTKNFIFO", QStringLiteral("danh s¸ch tê khai nhËp khÈu")},
                                 {"BK02", "DDSTKXFIFO", QStringLiteral("danh s¸ch tê khai xuÊt khÈu")}});
}

QString khaiDSTKTX(Check &c)
{
    return declaredSchedules(c, {{"BK05", "DNPLTXMAN", QStringLiteral("nguyªn phô liÖu t¸i xuÊt")}});
}

QString khaiDSTKNKD(Check &c)
{
    return declaredSchedules(
        c, {{"BK06", "DNPLSDMAN", QStringLiteral("nguyªn phô liÖu cña tê khai nhËp kinh doanh")}});
}

// The goods lines are those of the schedule's set of declarations (see declarationList).
// A goods code of the dossier's declarations of one list is an item of the enterprise's catalogue
// at the office whose list customs has accepted (the item and its list both declared or approved).
QString catalogue(Check &c, const QString &goods, const QString &declared, const QString &head,
                  const QString &kind, const QString &list)
{
    const QString sql = goods + QStringLiteral(" AND UPPER(COALESCE(H.MA_NPL_SP, '')) NOT IN (") + declared
                        + QStringLiteral(") ORDER BY H.NAMDK, H.SOTK, H.MA_LH, H.MA_NPL_SP LIMIT 1");
    const std::optional<QVariantList> row = c.first(sql, {c.key, c.enterprise, c.enterprise, c.office});
    if (!row) {
        return {};
    }
    return head + text(row->at(3)) + QStringLiteral(" cña ") + kind + declaration(*row, 0)
           + QStringLiteral(" ch\u00ada cã trong danh môc ") + list
           + QStringLiteral(" ®· khai b¸o víi h¶i quan");
}

QString dsnpl(Check &c)
{
    return catalogue(c,
                     QStringLiteral("SELECT H.SOTK, H.MA_LH, H.NAMDK, H.MA_NPL_SP FROM DHANGMDTH H "
                                    "WHERE H._DToKhaiMDID IN (SELECT A._DToKhaiMDID FROM DDSTKNFIFO A "
                                    "WHERE A._DLanThanhLyID = ? AND A.MA_DV = ?)"),
                     QStringLiteral("SELECT UPPER(S.MA_NPL) FROM SNPL S INNER JOIN KBNPL K ON K.KBNPLID = "
                                    "S.KBNPLID WHERE S.MA_DV = ? AND S.MA_HQ = ? AND S.MA_NPL IS NOT NULL "
                                    "AND S.TrangThai IN (1, 2) AND K.TrangThai IN (1, 2)"),
                     QStringLiteral("Nguyªn phô liÖu "), importDeclaration(),
                     QStringLiteral("nguyªn phô liÖu"));
}

QString dssp(Check &c)
{
    return catalogue(c,
                     // The declaration joined by its key: tested by a subquery per schedule row, the planner
                     // guessed a handful of rows and scanned them again for every goods line (21 s a year).
                     QStringLiteral("SELECT H.SOTK, H.MA_LH, H.NAMDK, H.MA_NPL_SP FROM DHANGMDTH H "
                                    "WHERE H._DToKhaiMDID IN (SELECT A._DToKhaiMDID FROM DDSTKXFIFO A "
                                    "INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = A._DToKhaiMDID "
                                    "WHERE A._DLanThanhLyID = ? AND A.MA_DV = ? AND D.XUAT_NPL_SP = 'S')"),
                     QStringLiteral("SELECT UPPER(S.MA_SP) FROM SSP S INNER JOIN KBSP K ON K.KBSPID = "
                                    "S.KBSPID WHERE S.MA_DV = ? AND S.MA_HQ = ? AND S.MA_SP IS NOT NULL "
                                    "AND S.TrangThai IN (1, 2) AND K.TrangThai IN (1, 2)"),
                     QStringLiteral("S¶n phÈm "), QStringLiteral("tê khai xuÊt "),
                     QStringLiteral("s¶n phÈm"));
}

// ---- BK06 and the dates of BK04, BK05, BK06 and BK08 ----

QString nplnkdLogic(Check &c)
{
    // Rows: import key, raw material, export key, product, fault. The import is a business import
    // of the enterprise carrying the raw material, the export one of the dossier's BK02 carrying
    // the product, whose norm uses the raw material.
    const std::optional<QVariantList> row = c.first(
        QStringLiteral(
            "SELECT * FROM (SELECT R.SOTK, R.MA_LH, R.NAMDK, R.MA_NPL, R.SOTKX, R.MA_LHX, R.NAMDKX, R.MA_SP, "
            "CASE WHEN NOT EXISTS (SELECT 1 FROM DTOKHAIMD D WHERE D.SOTK = R.SOTK AND D.MA_LH = R.MA_LH "
            "AND D.NAMDK = R.NAMDK AND D.MA_HQ = R.MA_HQ AND COALESCE(D.MA_DV, '') = R.MA_DV "
            "AND D._XorN = 'N') THEN 1 "
            "WHEN UPPER(R.MA_LH) NOT LIKE 'NKD%' THEN 2 "
            "WHEN NOT EXISTS (SELECT 1 FROM DHANGMDTH H WHERE H.SOTK = R.SOTK AND H.MA_LH = R.MA_LH "
            "AND H.NAMDK = R.NAMDK AND H.MA_HQ = R.MA_HQ AND UPPER(H.MA_NPL_SP) = UPPER(R.MA_NPL)) THEN 3 "
            "WHEN NOT EXISTS (SELECT 1 FROM DDSTKXFIFO X WHERE X._DLanThanhLyID = R._DLanThanhLyID "
            "AND X.SOTKX = R.SOTKX AND X.MA_LHX = R.MA_LHX AND X.NAMDKX = R.NAMDKX AND X.MA_HQX = R.MA_HQX) "
            "THEN 4 "
            "WHEN NOT EXISTS (SELECT 1 FROM DHANGMDTH H WHERE H.SOTK = R.SOTKX AND H.MA_LH = R.MA_LHX "
            "AND H.NAMDK = R.NAMDKX AND H.MA_HQ = R.MA_HQX AND UPPER(H.MA_NPL_SP) = UPPER(R.MA_SP)) THEN 5 "
            "WHEN NOT EXISTS (SELECT 1 FROM DDINHMUC M WHERE M.MA_DV = R.MA_DV AND M.MA_HQ = ? "
            "AND UPPER(M.MA_SP) = UPPER(R.MA_SP) AND UPPER(M.MA_NPL) = UPPER(R.MA_NPL)) THEN 6 "
            "WHEN R.LUONG_SD IS NULL OR R.LUONG_SD <= 0 THEN 7 ELSE 0 END AS FAULT "
            "FROM DNPLSDMAN R WHERE R._DLanThanhLyID = ? AND R.MA_DV = ?) Q "
            "WHERE Q.FAULT > 0 ORDER BY Q.NAMDK, Q.SOTK, Q.MA_LH, Q.MA_NPL, Q.NAMDKX, Q.SOTKX LIMIT 1"),
        {c.office, c.key, c.enterprise});
    if (!row) {
        return {};
    }
    const QString head = QStringLiteral("B¶ng kª BK06: ");
    const QString import = importDeclaration() + declaration(*row, 0);
    const QString npl = material() + text(row->at(3));
    const QString exported = QStringLiteral("tê khai xuÊt ") + declaration(*row, 4);
    const QString product = QStringLiteral("s¶n phÈm ") + text(row->at(7));
    switch (row->at(8).toInt()) {
    case 1:
        return head + import + QStringLiteral(" cña ") + npl
               + QStringLiteral(" kh«ng cã trong danh s¸ch tê khai nhËp cña doanh nghiÖp");
    case 2:
        return head + import + QStringLiteral(" cña ") + npl
               + QStringLiteral(" kh«ng ph¶i tê khai nhËp kinh doanh");
    case 3:
        return head + npl + QStringLiteral(" kh«ng cã trªn ") + import;
    case 4:
        return head + exported + QStringLiteral(" (") + npl + QStringLiteral(", ") + import
               + QStringLiteral(") kh«ng cã trong b¶ng kª BK02");
    case 5:
        return head + product + QStringLiteral(" kh«ng xuÊt trªn ") + exported + QStringLiteral(" (") + npl
               + QStringLiteral(", ") + import + QLatin1Char(')');
    case 6:
        return head + npl + QStringLiteral(" cña ") + import + QStringLiteral(" kh«ng cã trong ®Þnh møc cña ")
               + product;
    default:
        return head + npl + QStringLiteral(" cña ") + import + QStringLiteral(" dïng cho ") + product
               + QStringLiteral(" trªn ") + exported + QStringLiteral(" ch\u00ada cã sè l\u00adîng sö dông");
    }
}

// A schedule's date: given, not before the import went through customs, not after the dossier's
// start date. The date is the row's own or the actual date of the export declaration it names.
struct DatedSchedule
{
    const char *code;
    const char *table;
    const char *date;  // the row's own date column, when the date is not an export's
    const char *other; // else the export's key columns in R: number, type, year, office
    QString otherKind; // the export declaration as the message names it
    QString dateName;  // the date as the message names it
};

QString scheduleDates(Check &c, const DatedSchedule &s)
{
    // The declarations are looked up by key from each row (see declarationList).
    const QString import
        = QStringLiteral("FROM DTOKHAIMD I WHERE I.SOTK = R.SOTK AND I.MA_LH = R.MA_LH AND I.NAMDK = R.NAMDK "
                         "AND I.MA_HQ = R.MA_HQ AND COALESCE(I.MA_DV, '') = R.MA_DV AND I._XorN = 'N'");
    QString otherColumns = QStringLiteral("NULL AS X1, NULL AS X2, NULL AS X3, 1 AS XLISTED, ");
    QString date = QString::fromLatin1(s.date ? s.date : "NULL");
    if (s.other) {
        const QStringList key = QString::fromLatin1(s.other).split(QLatin1Char(','));
        const QString other
            = QStringLiteral("FROM DTOKHAIMD E WHERE E.SOTK = R.%1 AND E.MA_LH = R.%2 "
                             "AND E.NAMDK = R.%3 AND E.MA_HQ = R.%4 AND COALESCE(E.MA_DV, '') = R.MA_DV "
                             "AND E._XorN = 'X'")
                  .arg(key.at(0), key.at(1), key.at(2), key.at(3));
        otherColumns = QStringLiteral("R.%1 AS X1, R.%2 AS X2, R.%3 AS X3, (SELECT COUNT(*) ")
                           .arg(key.at(0), key.at(1), key.at(2))
                       + other + QStringLiteral(") AS XLISTED, ");
        date = QStringLiteral("(SELECT MAX(E.NGAY_THN_THX) ") + other + QLatin1Char(')');
    }
    const QString sql
        = QStringLiteral(
              "SELECT SOTK, MA_LH, NAMDK, MA_NPL, X1, X2, X3, CASE WHEN XDATE IS NULL THEN 1 "
              "WHEN XDATE < IMPORTED THEN 2 ELSE 3 END FROM (SELECT R.SOTK, R.MA_LH, R.NAMDK, R.MA_NPL, ")
          + otherColumns + QStringLiteral("(SELECT COUNT(*) ") + import + QStringLiteral(") AS ILISTED, ")
          + QStringLiteral("(SELECT MAX(I.NGAY_THN_THX) ") + import + QStringLiteral(") AS IMPORTED, ") + date
          + QStringLiteral(" AS XDATE, (SELECT L.NGAY_BD_TL FROM DLANTHANHLY L "
                           "WHERE L._DLanThanhLyID = R._DLanThanhLyID) AS OPENED FROM ")
          + QLatin1String(s.table)
          + QStringLiteral(
              " R WHERE R._DLanThanhLyID = ? AND R.MA_DV = ?) Q "
              "WHERE ILISTED > 0 AND XLISTED > 0 AND (XDATE IS NULL OR XDATE < IMPORTED OR XDATE > OPENED) "
              "ORDER BY 3, 1, 2, 4, 7, 5 LIMIT 1");
    const std::optional<QVariantList> row = c.first(sql, {c.key, c.enterprise});
    if (!row) {
        return {};
    }
    const QString npl = material() + text(row->at(3)) + QStringLiteral(" cña ") + importDeclaration()
                        + declaration(*row, 0);
    const QString subject = s.other ? QString(s.otherKind + declaration(*row, 4) + QStringLiteral(" (") + npl
                                              + QStringLiteral(") "))
                                    : QString(npl + QLatin1Char(' '));
    const QString head = QStringLiteral("B¶ng kª ") + QLatin1String(s.code) + QStringLiteral(": ") + subject;
    switch (row->at(7).toInt()) {
    case 1:
        return head + QStringLiteral("ch\u00ada cã ") + s.dateName;
    case 2:
        return head + QStringLiteral("cã ") + s.dateName + QStringLiteral(" tr\u00adíc ngµy thùc nhËp cña ")
               + importDeclaration().trimmed();
    default:
        return head + QStringLiteral("cã ") + s.dateName + QStringLiteral(" sau ngµy b¾t ®Çu thanh lý");
    }
}

QString nplnkdNgayXN(Check &c)
{
    return scheduleDates(c, {"BK06", "DNPLSDMAN", nullptr, "SOTKX,MA_LHX,NAMDKX,MA_HQX",
                             QStringLiteral("tê khai xuÊt "), QStringLiteral("ngµy thùc xuÊt")});
}

QString npltxNgayXN(Check &c)
{
    return scheduleDates(c, {"BK05", "DNPLTXMAN", nullptr, "SOTKTX,MA_LHTX,NAMDKTX,MA_HQTX",
                             QStringLiteral("tê khai t¸i xuÊt "), QStringLiteral("ngµy thùc xuÊt")});
}

QString nplxgcNgayXN(Check &c)
{
    return scheduleDates(c, {"BK08", "DNPLXGC", nullptr, "SOTKX,MA_LHX,NAMDKX,MA_HQX",
                             QStringLiteral("tê khai xuÊt gia c«ng "), QStringLiteral("ngµy thùc xuÊt")});
}

QString nplxhNgayHN(Check &c)
{
    return scheduleDates(c, {"BK04", "DNPLXHMAN", "R.NGAY_HUY", nullptr, {}, QStringLiteral("ngµy huû")});
}

// ---- Quantities against the dossier's stock ----

// The dossier's stock of the declaration and raw material of row R (codes differing only in case
// are one raw material), looked up by the declaration rather than summed for the whole dossier:
// a schedule names few of its declarations. Parameters: enterprise, office, number.
const char *const kStock = "COALESCE((SELECT SUM(S.TON) FROM DNPLNHAP_TL S WHERE S.MA_DV = ? AND S.MA_HQ = ? "
                           "AND S.LAN_TL = ? AND S.SOTK = R.SOTK AND S.MA_LH = R.MA_LH AND S.NAMDK = R.NAMDK "
                           "AND S.MA_HQ = R.MA_HQ AND UPPER(S.MA_NPL) = R.NPL), 0)";

QString quantityMessage(const QString &what, const QString &schedule, const QVariantList &row)
{
    return what + QStringLiteral(" (b¶ng kª ") + schedule + QStringLiteral(") cña ") + material()
           + text(row.at(3)) + QStringLiteral(" trªn ") + importDeclaration() + declaration(row, 0)
           + QStringLiteral(" lín h¬n sè cßn tån (L\u00adîng: ") + text(row.at(4)) + QStringLiteral(", Tån: ")
           + text(row.at(5)) + QLatin1Char(')');
}

struct QuantitySchedule
{
    const char *code;
    const char *table;
    const char *quantity;
    QString what;
};

// What a schedule takes of a declaration's raw material, summed over its rows, is in the stock.
QString quantities(Check &c, const QuantitySchedule &s)
{
    const QString sql
        = QStringLiteral(
              "SELECT SOTK, MA_LH, NAMDK, MA_NPL, Q, TON, BAD FROM (SELECT R.SOTK, R.MA_LH, R.NAMDK, R.NPL, "
              "R.MA_NPL, R.Q, R.BAD, ")
          + QLatin1String(kStock)
          + QStringLiteral(
                " AS TON FROM (SELECT SOTK, MA_LH, NAMDK, MA_HQ, UPPER(MA_NPL) AS NPL, MIN(MA_NPL) AS "
                "MA_NPL, "
                "SUM(%2) AS Q, SUM(CASE WHEN %2 IS NULL OR %2 < 0 THEN 1 ELSE 0 END) AS BAD FROM %1 "
                "WHERE _DLanThanhLyID = ? AND MA_DV = ? GROUP BY SOTK, MA_LH, NAMDK, MA_HQ, UPPER(MA_NPL)) "
                "R) T "
                "WHERE BAD > 0 OR Q > TON + ")
                .arg(QLatin1String(s.table), QLatin1String(s.quantity))
          + QLatin1String(kTolerance) + QStringLiteral(" ORDER BY NAMDK, SOTK, MA_LH, NPL LIMIT 1");
    const std::optional<QVariantList> row
        = c.first(sql, {c.enterprise, c.office, c.number, c.key, c.enterprise});
    if (!row) {
        return {};
    }
    if (row->at(6).toInt() > 0) {
        return QStringLiteral("B¶ng kª ") + QLatin1String(s.code) + QStringLiteral(": ") + material()
               + text(row->at(3)) + QStringLiteral(" trªn ") + importDeclaration() + declaration(*row, 0)
               + QStringLiteral(" cã dßng kh«ng cã sè l\u00adîng hoÆc sè l\u00adîng ©m");
    }
    return quantityMessage(s.what, QLatin1String(s.code), *row);
}

QString nplnkd(Check &c)
{
    return quantities(c, {"BK06", "DNPLSDMAN", "LUONG_SD", QStringLiteral("Sè l\u00adîng sö dông")});
}

QString nplctl(Check &c)
{
    return quantities(c, {"BK03", "DNPLCHUATL", "LUONG", QStringLiteral("Sè l\u00adîng ch\u00ada thanh lý")});
}

QString nplxh(Check &c)
{
    return quantities(c, {"BK04", "DNPLXHMAN", "LUONG_HUY", QStringLiteral("Sè l\u00adîng huû")});
}

QString npltx(Check &c)
{
    return quantities(c, {"BK05", "DNPLTXMAN", "LUONG_TX", QStringLiteral("Sè l\u00adîng t¸i xuÊt")});
}

QString nplnt(Check &c)
{
    return quantities(c, {"BK07", "DNPLNTMAN", "LUONG_NT", QStringLiteral("Sè l\u00adîng nép thuÕ")});
}

QString nplxgc(Check &c)
{
    return quantities(c, {"BK08", "DNPLXGC", "LUONG_XGC", QStringLiteral("Sè l\u00adîng xuÊt gia c«ng")});
}

QString npltxTKTX(Check &c)
{
    const std::optional<QVariantList> row = c.first(
        QStringLiteral(
            "SELECT * FROM (SELECT R.SOTK, R.MA_LH, R.NAMDK, R.MA_NPL, R.SOTKTX, R.MA_LHTX, R.NAMDKTX, "
            "CASE WHEN NOT EXISTS (SELECT 1 FROM DTOKHAIMD E WHERE E.SOTK = R.SOTKTX AND E.MA_LH = R.MA_LHTX "
            "AND E.NAMDK = R.NAMDKTX AND E.MA_HQ = R.MA_HQTX AND COALESCE(E.MA_DV, '') = R.MA_DV) THEN 1 "
            "WHEN NOT EXISTS (SELECT 1 FROM DTOKHAIMD E WHERE E.SOTK = R.SOTKTX AND E.MA_LH = R.MA_LHTX "
            "AND E.NAMDK = R.NAMDKTX AND E.MA_HQ = R.MA_HQTX AND COALESCE(E.MA_DV, '') = R.MA_DV "
            "AND E._XorN = 'X') THEN 2 ELSE 0 END AS FAULT "
            "FROM DNPLTXMAN R WHERE R._DLanThanhLyID = ? AND R.MA_DV = ?) Q "
            "WHERE Q.FAULT > 0 ORDER BY Q.NAMDKTX, Q.SOTKTX, Q.MA_LHTX, Q.NAMDK, Q.SOTK, Q.MA_NPL LIMIT 1"),
        {c.key, c.enterprise});
    if (!row) {
        return {};
    }
    return QStringLiteral("B¶ng kª BK05: tê khai t¸i xuÊt ") + declaration(*row, 4) + QStringLiteral(" (")
           + material() + text(row->at(3)) + QStringLiteral(" cña ") + importDeclaration()
           + declaration(*row, 0) + QStringLiteral(") ")
           + (row->at(7).toInt() == 1 ? QStringLiteral("kh«ng cã trong danh s¸ch tê khai cña doanh nghiÖp")
                                      : QStringLiteral("kh«ng ph¶i tê khai xuÊt khÈu"));
}

QString nplth(Check &c)
{
    // The stock per declaration and raw material is the sum of its goods lines' stock, and none
    // is below zero. Both sides are summed in one pass over their rows.
    const QString groups = QStringLiteral("GROUP BY SOTK, MA_LH, NAMDK, MA_HQ, UPPER(MA_NPL)");
    const QString scope = QStringLiteral("WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? ");
    const QString side = QStringLiteral("COALESCE(SUM(CASE WHEN W = %1 THEN %2 END), 0) AS %3");
    const QVariantList dossier{c.enterprise, c.office, c.number};
    const std::optional<QVariantList> line = c.first(
        QStringLiteral(
            "SELECT SOTK, MA_LH, NAMDK, MA_NPL, T, G, CASE WHEN T < 0 OR G < 0 THEN 2 ELSE 1 END FROM "
            "(SELECT SOTK, MA_LH, NAMDK, UPPER(MA_NPL) AS NPL, MIN(MA_NPL) AS MA_NPL, ")
            + QStringList{side.arg(QStringLiteral("1"), QStringLiteral("TON"), QStringLiteral("T")),
                          side.arg(QStringLiteral("2"), QStringLiteral("TON"), QStringLiteral("G")),
                          side.arg(QStringLiteral("1"), QStringLiteral("TON_DAU"), QStringLiteral("TD")),
                          side.arg(QStringLiteral("2"), QStringLiteral("TON_DAU"), QStringLiteral("GD"))}
                  .join(QStringLiteral(", "))
            + QStringLiteral(
                " FROM (SELECT 1 AS W, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, TON, TON_DAU FROM DNPLNHAP_TL ")
            + scope
            + QStringLiteral(
                "UNION ALL SELECT 2, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, TON, TON_DAU FROM DNPLNHAP_TL_CT ")
            + scope + QStringLiteral(") U ") + groups
            + QStringLiteral(") K WHERE ABS(T - G) > %1 OR ABS(TD - GD) > %1 OR T < 0 OR G < 0 "
                             "ORDER BY NAMDK, SOTK, MA_LH, NPL LIMIT 1")
                  .arg(QLatin1String(kTolerance)),
        dossier + dossier);
    if (line) {
        const QString head = QStringLiteral("Tån cña ") + material() + text(line->at(3))
                             + QStringLiteral(" trªn ") + importDeclaration() + declaration(*line, 0);
        if (line->at(6).toInt() == 2) {
            return head + QStringLiteral(" bÞ ©m");
        }
        return head + QStringLiteral(" kh«ng khíp víi tæng tån c¸c dßng hµng (Tån: ") + text(line->at(4))
               + QStringLiteral(", Tæng c¸c dßng hµng: ") + text(line->at(5)) + QLatin1Char(')');
    }

    // What BK03 to BK08 take of a declaration's raw material together is in its stock.
    QStringList parts;
    QVariantList params;
    for (const auto &[table, quantity] :
         {std::pair{"DNPLCHUATL", "LUONG"}, std::pair{"DNPLXHMAN", "LUONG_HUY"},
          std::pair{"DNPLTXMAN", "LUONG_TX"}, std::pair{"DNPLSDMAN", "LUONG_SD"},
          std::pair{"DNPLNTMAN", "LUONG_NT"}, std::pair{"DNPLXGC", "LUONG_XGC"}}) {
        parts << QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, %2 AS Q FROM %1 "
                                "WHERE _DLanThanhLyID = ? AND MA_DV = ?")
                     .arg(QLatin1String(table), QLatin1String(quantity));
        params << c.key << c.enterprise;
    }
    const std::optional<QVariantList> total = c.first(
        QStringLiteral(
            "SELECT SOTK, MA_LH, NAMDK, MA_NPL, Q, TON FROM (SELECT R.SOTK, R.MA_LH, R.NAMDK, R.NPL, "
            "R.MA_NPL, R.Q, ")
            + QLatin1String(kStock)
            + QStringLiteral(" AS TON FROM (SELECT SOTK, MA_LH, NAMDK, MA_HQ, UPPER(MA_NPL) AS NPL, "
                             "MIN(MA_NPL) AS MA_NPL, SUM(Q) AS Q FROM (")
            + parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") U ") + groups
            + QStringLiteral(") R) T WHERE Q > TON + ") + QLatin1String(kTolerance)
            + QStringLiteral(" ORDER BY NAMDK, SOTK, MA_LH, NPL LIMIT 1"),
        dossier + params);
    if (!total) {
        return {};
    }
    return quantityMessage(QStringLiteral("Tæng sè l\u00adîng"), QStringLiteral("BK03-BK08"), *total);
}

} // namespace

void FirstEngineChecks::installBodies()
{
    install("TL_KiemTra_DKCAN", dkcan);
    install("TL_KiemTra_CHUNGTU", chungTu);
    install("TL_KiemTra_DSTKN", dstkn);
    install("TL_KiemTra_DSTKX", dstkx);
    install("TL_KiemTra_KhaiDSTKNX", khaiDSTKNX);
    install("TL_KiemTra_KhaiDSTKTX", khaiDSTKTX);
    install("TL_KiemTra_KhaiDSTKNKD", khaiDSTKNKD);
    install("TL_KiemTra_DSNPL", dsnpl);
    install("TL_KiemTra_DSSP", dssp);
    install("TL_KiemTra_NPLNKD_LOGIC", nplnkdLogic);
    install("TL_KiemTra_NPLNKD_NGAYXN", nplnkdNgayXN);
    install("TL_KiemTra_NPLTX_NGAYXN", npltxNgayXN);
    install("TL_KiemTra_NPLXGC_NGAYXN", nplxgcNgayXN);
    install("TL_KiemTra_NPLXH_NGAYHN", nplxhNgayHN);
    install("TL_KiemTra_NPLNKD", nplnkd);
    install("TL_KiemTra_NPLCTL", nplctl);
    install("TL_KiemTra_NPLXH", nplxh);
    install("TL_KiemTra_NPLTX", npltx);
    install("TL_KiemTra_NPLTX_TKTX", npltxTKTX);
    install("TL_KiemTra_NPLNT", nplnt);
    install("TL_KiemTra_NPLXGC", nplxgc);
    install("TL_KiemTra_NPLTH", nplth);
}
