// The per-declaration look-ups of the report set for customs offices without machine settlement.
#include "ThanhLyE_BC_DT.h"

#include "reports/frame/SecondEngineLeft.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/ProgramConnections.h"
#include "common/core/ValueText.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QSqlQuery>

namespace ThanhLyE_BC_DT {

namespace {

enum class Result { Number, Text };

// The first row's only column as the look-ups hand it back; a Null number is an error, reported
// with the look-up's own location.
QString lookUp(const char *function, const QString &sql, const QString &enterprise, QVariantList params,
               Result result = Result::Number)
{
    Connection &c = gConn();
    try {
        params.prepend(enterprise);
        std::optional<QSqlQuery> q = c.select(sql, params);
        if (!q) {
            throw c.lastError(QLatin1String(function));
        }
        if (!q->next()) {
            return {};
        }
        const QVariant value = q->value(0);
        if (result == Result::Text) {
            return value.isNull() ? QString() : value.toString();
        }
        if (value.isNull()) {
            throw Error(94, QLatin1String(function), QStringLiteral("Invalid use of Null"));
        }
        return checkNull(QVariant(value.toDouble()));
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, QStringLiteral("Module:ThanhLyE_BC_DT\\Sub:") + QLatin1String(function)
                               + QStringLiteral("()\\"));
    }
    return {};
}

// ENPLNHAP_TL's lines of the declaration in the batch, of the dossier's enterprise (first parameter).
const QString kStockLines = QStringLiteral(" FROM ENPLNHAP_TL WHERE MA_DV = ? AND LAN_TL = ? AND SOTK = ? "
                                           "AND MA_LH = ? AND NAMDK = ? AND MA_HQ = ? ");
const QString kStockGroups = QStringLiteral("GROUP BY MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK");

QVariantList keyOf(const DossierKey &dossier, qint32 SOTK, const QString &MA_LH, qint32 NAMDK,
                   const QString &MA_HQ)
{
    return {dossier.number, SOTK, MA_LH, NAMDK, MA_HQ};
}

} // namespace

QString GetNPLTonTKN(const QString &MA_NPL, qint32 SOTK, const QString &MA_LH, qint32 NAMDK,
                     const QString &MA_HQ, const DossierKey &dossier)
{
    return lookUp("GetNPLTonTKN",
                  QStringLiteral("SELECT SUM(TON) AS NPLTON") + kStockLines
                      + QStringLiteral("AND MA_NPL = ? GROUP BY LAN_TL, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL"),
                  dossier.enterprise, keyOf(dossier, SOTK, MA_LH, NAMDK, MA_HQ) << MA_NPL);
}

QString GetThueTonTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                      const DossierKey &dossier)
{
    // The same value the circular-79 reports show, read the same way.
    return ThanhLyE_BC::GetThueTonTKN(SOTK, MA_LH, NAMDK, MA_HQ, dossier);
}

QString GetThueTonDauTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                         const DossierKey &dossier)
{
    return lookUp("GetThueTonDauTKN",
                  QStringLiteral("SELECT THUE_TONG_TON_DAU FROM ETHUE_TL WHERE MA_DV = ? AND LAN_TL = ? "
                                 "AND SOTK = ? AND MA_LH = ? AND NAMDK = ? AND MA_HQ = ?"),
                  dossier.enterprise, keyOf(dossier, SOTK, MA_LH, NAMDK, MA_HQ));
}

QString GetThueHKTTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                      const DossierKey &dossier)
{
    return lookUp("GetThueHKTTKN",
                  QStringLiteral("SELECT SUM(THUE_XNK) AS THUE_TONG FROM ETLNPLSD_TH WHERE MA_DV = ? "
                                 "AND LAN_TL = ? AND SOTKN = ? AND MA_LHN = ? AND NAMDKN = ? AND MA_HQ = ? "
                                 "AND LUONG_SD > 0 GROUP BY SOTKN, MA_LHN, MA_HQ, NAMDKN"),
                  dossier.enterprise, keyOf(dossier, SOTK, MA_LH, NAMDK, MA_HQ));
}

QString GetThueBanDauTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                         const DossierKey &dossier)
{
    return lookUp(
        "GetThueBanDauTKN",
        QStringLiteral(
            "SELECT SUM(LUONG*DGIA_TT*COALESCE(TS_XNK,0)/100) "
            "+ SUM(LUONG*DGIA_TT*(100+COALESCE(TS_XNK,0))*COALESCE(TS_TTDB,0)/10000) "
            "+ SUM(LUONG*DGIA_TT*(10000+100*COALESCE(TS_XNK,0)+(100+COALESCE(TS_XNK,0))*COALESCE(TS_TTDB,0))"
            "*COALESCE(TS_VAT,0)/1000000) "
            "+ SUM(LUONG*DGIA_TT*COALESCE(TYLE_THUKHAC,0)/100) AS THUE_BD")
            + kStockLines + kStockGroups,
        dossier.enterprise, keyOf(dossier, SOTK, MA_LH, NAMDK, MA_HQ));
}

QString GetTGBanDauTKN_USD(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                           const DossierKey &dossier)
{
    // A rate of 0 is no rate: the line adds nothing rather than failing the division.
    return lookUp("GetTGBanDauTKN_USD",
                  QStringLiteral("SELECT SUM(LUONG*DGIA_TT/NULLIF(TYGIA_VND,0)) AS TG") + kStockLines
                      + kStockGroups,
                  dossier.enterprise, keyOf(dossier, SOTK, MA_LH, NAMDK, MA_HQ));
}

QString GetTGNPLSDNayTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                         const DossierKey &dossier)
{
    return lookUp("GetTGNPLSDNayTKN",
                  QStringLiteral("SELECT SUM(TON_DAU*DGIA_TT) AS TG") + kStockLines + kStockGroups,
                  dossier.enterprise, keyOf(dossier, SOTK, MA_LH, NAMDK, MA_HQ));
}

QString GetHDTMTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                   const DossierKey &dossier)
{
    return lookUp("GetHDTMTKN",
                  QStringLiteral("SELECT SO_HD FROM DTOKHAIMD WHERE MA_DV = ? AND SOTK = ? AND MA_LH = ? "
                                 "AND NAMDK = ? AND MA_HQ = ? ORDER BY _DToKhaiMDID"),
                  dossier.enterprise, {SOTK, MA_LH, NAMDK, MA_HQ}, Result::Text);
}

} // namespace ThanhLyE_BC_DT
