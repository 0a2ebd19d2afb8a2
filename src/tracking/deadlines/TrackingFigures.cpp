#include "TrackingFigures.h"

#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/mdThanhLyVersion.h"
#include "platform/core/Error.h"

namespace TrackingFigures {

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ.trimmed();
}

// A query that must give rows: a failure was reported by OpenRs and ends the caller here.
RecordsetPtr rows(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("TrackingFigures"),
                    QStringLiteral("Kh\u00abng \u00aeäc \u00ae\u00adîc d\u00f7 li\u00d6u"));
    }
    return rs;
}

QString sumOf(const QStringList &columns, const QString &alias = {})
{
    QStringList terms;
    for (const QString &c : columns) {
        terms << QStringLiteral("COALESCE(") + alias + c + QStringLiteral(", 0)");
    }
    return terms.join(QStringLiteral(" + "));
}

const QStringList kFirstTax{QStringLiteral("TON_XNK"), QStringLiteral("TON_TTDB"), QStringLiteral("TON_VAT"),
                            QStringLiteral("TON_CLGIA")};

} // namespace

const Engine &currentEngine()
{
    static const Engine first{QStringLiteral("TRANG_THAI"), QStringLiteral("DTLNPLTH_TH"), kFirstTax,
                              QStringLiteral("DTLNPLTH")};
    static const Engine second{QStringLiteral("TRANG_THAI_V2"),
                               QStringLiteral("ETHUE_TL"),
                               {QStringLiteral("THUE_XNK_TON"), QStringLiteral("THUE_TTDB_TON"),
                                QStringLiteral("THUE_VAT_TON"), QStringLiteral("THUE_CLGIA_TON")},
                               QStringLiteral("ENPLNHAP_TL")};
    return GetVersionThanhLy() == 2 ? second : first;
}

namespace {

qint32 largestBatch(const QString &condition, const QString &location)
{
    try {
        const RecordsetPtr rs
            = rows(QStringLiteral("SELECT MAX(LAN_TL) AS LTL FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ?")
                       + condition,
                   {enterprise(), office()});
        rs->moveFirst();
        const QVariant ltl = rs->eof() ? QVariant() : rs->value(QStringLiteral("LTL"));
        return ltl.isNull() ? 0 : ltl.toInt();
    } catch (...) {
        ReportCurrentError(location);
        return 0;
    }
}

} // namespace

qint32 latestBatch(const QString &location)
{
    return largestBatch(QStringLiteral(" AND COALESCE(%1, 0) > 0").arg(currentEngine().stateColumn),
                        location);
}

qint32 latestBatchAnyState(const QString &location)
{
    return largestBatch({}, location);
}

RecordsetPtr openOwingTaxList(qint32 window)
{
    // The database's day read once, not on every row.
    const QString daysLeft = QStringLiteral("(274 - DATEDIFF('day', D.NGAY_DK, (SELECT GETDATE())))");
    RecordsetPtr list = OpenRs(
        // The declaration has a NGAY_TH column of its own: the deadline comes first, so its name
        // reads the deadline.
        QStringLiteral("SELECT ") + daysLeft
            + QStringLiteral(" AS SoNgay, DATEADD('day', 275, D.NGAY_DK) AS Ngay_TH, D.* FROM DTOKHAIMD D "
                             "INNER JOIN DDIEUCHINH C ON D.SOTK = C.SOTK AND D.MA_LH = C.MA_LH "
                             "AND D.MA_HQ = C.MA_HQ AND D.NAMDK = C.NAMDK WHERE C.LAN_DC = 0 "
                             "AND D.MA_HQ = ? AND D.MA_DV = ? AND D.TTTK <> 'N' AND D._XorN = 'N' AND ")
            + daysLeft + QStringLiteral(" <= ? AND ") + daysLeft
            + QStringLiteral(" > 0 AND COALESCE(D.THANH_LY, '') <> 'H' ORDER BY D.NGAY_DK"),
        {office(), enterprise(), window});
    if (list) {
        // The marks live in the list only; the declarations are not written.
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            list->setValue(QStringLiteral("IsNhanHS"), -1);
        }
        list->moveFirst();
    }
    return list;
}

Owed taxOwed(const Recordset &row, qint32 latest)
{
    Owed owed;
    const QVariant letterValue = row.value(QStringLiteral("THANH_LY"));
    const QString letter = letterValue.isNull() ? QString() : letterValue.toString().trimmed();
    const QVariantList key{row.value(QStringLiteral("SOTK")), row.value(QStringLiteral("NAMDK")),
                           row.value(QStringLiteral("MA_LH")), row.value(QStringLiteral("MA_HQ"))};
    const QString sameDeclaration = QStringLiteral("SOTK = ? AND NAMDK = ? AND MA_LH = ? AND MA_HQ = ?");
    if (letter.isEmpty()) {
        const QString lastSet = QStringLiteral(
            "LAN_DC = (SELECT MAX(LAN_DC) FROM DDIEUCHINH WHERE SOTK = ? AND NAMDK = ? AND MA_LH = ? "
            "AND MA_HQ = ?)");
        const RecordsetPtr tax
            = rows(QStringLiteral("SELECT SUM(")
                       + sumOf({QStringLiteral("THUE_XNK"), QStringLiteral("THUE_TTDB"),
                                QStringLiteral("THUE_VAT"), QStringLiteral("TRIGIA_THUKHAC")})
                       + QStringLiteral(") AS TIEN FROM DHANGMDDC WHERE ") + sameDeclaration
                       + QStringLiteral(" AND ") + lastSet,
                   key + key);
        tax->moveFirst();
        owed.tax = tax->eof() ? 0 : tax->value(QStringLiteral("TIEN")).toDouble();
        owed.owes = owed.tax > 0;
        if (!owed.owes) {
            return owed;
        }
        const RecordsetPtr lines = rows(
            QStringLiteral("SELECT A.MA_NPL_SP, A.TEN_HANG, A.LUONG, B.TEN_DVT FROM DHANGMDDC A INNER JOIN "
                           "SDVT B ON A.MA_DVT = B.MA_DVT WHERE A.SOTK = ? AND A.NAMDK = ? AND A.MA_LH = ? "
                           "AND A.MA_HQ = ? AND A.")
                + lastSet + QStringLiteral(" ORDER BY A.DHangMDDCID"),
            key + key);
        for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
            owed.lines.append({lines->value(0).toString(), lines->value(1).toString(), lines->value(2),
                               lines->value(3).toString()});
        }
        return owed;
    }
    if (letter != QLatin1String("L")) {
        return owed;
    }
    const Engine &engine = currentEngine();
    for (qint32 batch = latest; batch >= 1; --batch) {
        const QVariantList where = QVariantList{enterprise(), batch} + key;
        const RecordsetPtr tax = rows(
            QStringLiteral("SELECT ") + sumOf(engine.taxLeft) + QStringLiteral(" AS TIEN FROM ")
                + engine.taxTable + QStringLiteral(" WHERE MA_DV = ? AND LAN_TL = ? AND ") + sameDeclaration,
            where);
        tax->moveFirst();
        if (tax->eof()) {
            continue;
        }
        owed.batch = batch;
        owed.tax = tax->value(QStringLiteral("TIEN")).toDouble();
        owed.owes = owed.tax > 0;
        if (!owed.owes) {
            return owed;
        }
        const RecordsetPtr lines
            = rows(QStringLiteral("SELECT S.MA_NPL, N.TEN_NPL, SUM(S.TON) AS TON, U.TEN_DVT FROM ")
                       + engine.stockTable
                       + QStringLiteral(" S INNER JOIN SNPL N ON N.MA_NPL = S.MA_NPL AND N.MA_DV = S.MA_DV "
                                        "AND N.MA_HQ = S.MA_HQ INNER JOIN SDVT U ON U.MA_DVT = N.MA_DVT "
                                        "WHERE S.MA_DV = ? AND S.LAN_TL = ? AND S.SOTK = ? AND S.NAMDK = ? "
                                        "AND S.MA_LH = ? AND S.MA_HQ = ? AND S.TON > 0 "
                                        "GROUP BY S.MA_NPL, N.TEN_NPL, U.TEN_DVT ORDER BY S.MA_NPL"),
                   where);
        for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
            owed.lines.append({lines->value(0).toString(), lines->value(1).toString(), lines->value(2),
                               lines->value(3).toString()});
        }
        return owed;
    }
    return owed;
}

RecordsetPtr openSmallTaxList(qint32 batch, double threshold, bool secondEngine)
{
    const QVariantList params{enterprise(), batch, office(), threshold};
    if (secondEngine) {
        // One row per raw material and declaration there: summed, each declaration is listed once.
        const QString sum
            = QStringLiteral("(SUM(COALESCE(THUE_XNK_TON, 0)) + SUM(COALESCE(THUE_TTDB_TON, 0)) "
                             "+ SUM(COALESCE(THUE_VAT_TON, 0)) + SUM(COALESCE(THUE_CLGIA_TON, 0)))");
        return OpenRs(
            QStringLiteral(
                "SELECT SOTKN AS SOTK, MA_LHN AS MA_LH, MA_HQ, NAMDKN AS NAMDK, MIN(NGAY_DKN) AS NGAY_DK, ")
                + sum
                + QStringLiteral(
                    " AS Ton, SUM(COALESCE(THUE_XNK_TON, 0)) AS TON_XNK, "
                    "SUM(COALESCE(THUE_TTDB_TON, 0)) AS TON_TTDB, SUM(COALESCE(THUE_VAT_TON, 0)) "
                    "AS TON_VAT, SUM(COALESCE(THUE_CLGIA_TON, 0)) AS TON_CLGIA FROM ETLNPLSD_TH "
                    "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? "
                    "GROUP BY SOTKN, MA_LHN, MA_HQ, NAMDKN HAVING ")
                + sum + QStringLiteral(" > 0 AND ") + sum
                + QStringLiteral(" <= ? ORDER BY MIN(NGAY_DKN), SOTKN"),
            params);
    }
    // A row with an empty amount has no sum and is not listed.
    const QString sum = QStringLiteral("(TON_XNK + TON_TTDB + TON_VAT + TON_CLGIA)");
    return OpenRs(
        QStringLiteral("SELECT DTLNPLTH_TH.*, ") + sum
            + QStringLiteral(" AS Ton FROM DTLNPLTH_TH WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? "
                             "AND ")
            + sum + QStringLiteral(" > 0 AND ") + sum + QStringLiteral(" <= ? ORDER BY NGAY_DK, SOTK"),
        params);
}

RecordsetPtr openStockAfterList(qint32 batch)
{
    const Engine &engine = currentEngine();
    // The batch's stock is summed by raw material before it meets the catalogue: joined first,
    // every stock row was looked up and sorted with its names to be grouped.
    return OpenRs(QStringLiteral("SELECT N.MA_NPL AS Ma_NPL, N.TEN_NPL AS Ten_NPL, U.TEN_DVT AS Ten_DVT, "
                                 "SUM(S.TON) AS TON FROM SNPL N INNER JOIN (SELECT MA_NPL, SUM(TON) AS TON "
                                 "FROM ")
                      + engine.stockTable
                      + QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? GROUP BY MA_NPL) S "
                                       "ON N.MA_NPL = S.MA_NPL INNER JOIN SDVT U ON N.MA_DVT = U.MA_DVT "
                                       "WHERE N.MA_HQ = ? AND N.MA_DV = ? AND N.TRANGTHAI >= 1 "
                                       "GROUP BY N.MA_NPL, N.TEN_NPL, U.TEN_DVT ORDER BY N.MA_NPL"),
                  {enterprise(), office(), batch, office(), enterprise()});
}

} // namespace TrackingFigures
