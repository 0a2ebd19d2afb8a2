#include "Tt79Lookups.h"

#include "common/ErrorReport.h"
#include "common/PrintKit.h"
#include "common/TablePro.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/text/DayText.h"
#include "reports/frame/ReportSheet.h"

#include <QDate>

namespace ThanhLyBCTT79 {

namespace {

QString location(const char *member)
{
    return QStringLiteral("Class:ThanhLyBCTT79\\Sub:") + QLatin1String(member) + QStringLiteral("()\\");
}

// The batch number comes as its digits and is compared as a number.
qint32 batchNumber(const QString &digits)
{
    bool ok = false;
    const qint32 batch = digits.trimmed().toInt(&ok);
    if (!ok) {
        throw Error(13, QStringLiteral("ThanhLyBCTT79"), QStringLiteral("Type mismatch: ") + digits);
    }
    return batch;
}

QString openingQuantity(const char *member, const QString &sql, const QString &LAN_TL, const QString &MA_NPL,
                        qint32 SOTKN, const QString &MA_LHN, const QString &MA_HQ, qint32 NAMDKN)
{
    try {
        const RecordsetPtr rows = Recordset::open(
            gConn(), sql,
            {MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, batchNumber(LAN_TL), PrintKit::enterprise()});
        // A raw material the batch did not take from the declaration has no opening quantity;
        // that is no failure.
        if (rows->eof()) {
            return {};
        }
        const QVariant value = ReportSheet::numberValue(rows->value(QStringLiteral("Luong")));
        if (value.isNull()) {
            return QStringLiteral("0");
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) {
            throw Error(13, QStringLiteral("ThanhLyBCTT79"), QStringLiteral("Type mismatch: Luong"));
        }
        return QString::number(number, 'g', 15);
    } catch (...) {
        ReportCurrentError(location(member));
    }
    return {};
}

} // namespace

QString GetLuongTonDauKyBCTT79_19(const QString &LAN_TL, const QString &MA_NPL, qint32 SOTKN,
                                  const QString &MA_LHN, const QString &MA_HQ, qint32 NAMDKN)
{
    return openingQuantity("GetLuongTonDauKyBCTT79_19",
                           QStringLiteral("SELECT NHAP AS Luong FROM DTLNPLSD WHERE MA_NPL = ? AND SOTKN = ? "
                                          "AND MA_LHN = ? AND MA_HQ = ? AND NAMDKN = ? AND LAN_TL = ? "
                                          "AND MA_DV = ? ORDER BY STT, DTLNPLSDID"),
                           LAN_TL, MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN);
}

QString GetLuongTonDauKyBCTT79_19_TX(const QString &LAN_TL, const QString &MA_NPL, qint32 SOTKN,
                                     const QString &MA_LHN, const QString &MA_HQ, qint32 NAMDKN)
{
    return openingQuantity("GetLuongTonDauKyBCTT79_19_TX",
                           QStringLiteral("SELECT NHAP AS Luong FROM DTLNPLTX WHERE MA_NPL = ? AND SOTKN = ? "
                                          "AND MA_LHN = ? AND MA_HQN = ? AND NAMDKN = ? AND LAN_TL = ? "
                                          "AND MA_DV = ? ORDER BY STT, DTLNPLTXID"),
                           LAN_TL, MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN);
}

RecordsetPtr GetDG_THUE2(const QString &MA_NPL, qint32 SOTK, const QString &MA_LH, const QString &MA_HQ,
                         qint32 NAMDK, const QString &MA_PHU)
{
    return OpenRs(QStringLiteral("SELECT DGIA_KB, DGIA_TT, TS_XNK FROM DHANGMDDC WHERE MA_NPL_SP = ? "
                                 "AND SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND MA_PHU = ? AND NAMDK = ? "
                                 "AND LAN_DC = 0 ORDER BY DHangMDDCID"),
                  {MA_NPL, SOTK, MA_LH, MA_HQ, MA_PHU, NAMDK});
}

RecordsetPtr GetTokhaiByKEY(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ)
{
    // Another enterprise may hold a declaration of the same number, type, year and office.
    return OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                                 "AND MA_HQ = ? AND MA_DV = ? ORDER BY _DToKhaiMDID"),
                  {SOTK, MA_LH, NAMDK, MA_HQ, PrintKit::enterprise()});
}

QString GetNgayDangKyTK(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ)
{
    try {
        // A query that could not run has been reported by OpenRs already.
        const RecordsetPtr rows = GetTokhaiByKEY(SOTK, MA_LH, NAMDK, MA_HQ);
        if (!rows || rows->eof()) {
            return {};
        }
        const QVariant value = ReportSheet::dateValue(rows->value(QStringLiteral("NGAY_DK")));
        if (value.isNull()) {
            return {};
        }
        const QDate day = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return day.isValid() ? dayMonthYear(day) : value.toString();
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:ThanhLyBCTT79\\Function:GetNgayDangKyTK \\Err: "));
    }
    return {};
}

} // namespace ThanhLyBCTT79
