#include "ProductNames.h"

#include "common/ErrorReport.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"

namespace ThanhLyBCTT59 {

namespace {

QString location(const char *member)
{
    return QStringLiteral("Class:ThanhLyBCTT59\\Sub:") + QLatin1String(member) + QStringLiteral("()\\");
}

Error nullValue(const QString &column)
{
    return Error(94, QStringLiteral("ThanhLyBCTT59"), QStringLiteral("Invalid use of Null: ") + column);
}

// The first product row of the code at the dossier's office and enterprise.
RecordsetPtr productRows(const QString &sql, const DossierKey &dossier, const QString &code)
{
    return Recordset::open(gConn(), sql, {code, dossier.office, dossier.enterprise});
}

} // namespace

QString GetTenSPByMa(const DossierKey &dossier, const QString &MA_SP)
{
    try {
        const RecordsetPtr rows
            = productRows(QStringLiteral("SELECT TEN_SP1 AS TEN_SP, Ten_SP AS TEN_SP_TCVN3 FROM SSP "
                                         "WHERE MA_SP = ? AND MA_HQ = ? AND MA_DV = ?"),
                          dossier, MA_SP);
        if (rows->eof()) {
            return {};
        }
        const QVariant name = rows->value(QStringLiteral("TEN_SP"));
        if (!name.isNull()) {
            return name.toString();
        }
        // The Unicode name is filled from the stored one before a settlement run; until then the
        // stored one is what the product is called.
        const QVariant stored = rows->value(QStringLiteral("TEN_SP_TCVN3"));
        if (stored.isNull()) {
            throw nullValue(QStringLiteral("TEN_SP"));
        }
        return Tcvn3::toUnicode(stored.toString());
    } catch (...) {
        ReportCurrentError(location("GetTenSPByMa"));
    }
    return {};
}

QString GetTenDVTSP(const DossierKey &dossier, const QString &MA_SP)
{
    try {
        const RecordsetPtr rows = productRows(
            QStringLiteral("SELECT D.TEN_DVT FROM SSP S INNER JOIN SDVT D ON D.MA_DVT = S.MA_DVT "
                           "WHERE S.MA_SP = ? AND S.MA_HQ = ? AND S.MA_DV = ?"),
            dossier, MA_SP);
        if (rows->eof()) {
            return {};
        }
        const QVariant unit = rows->value(QStringLiteral("TEN_DVT"));
        if (unit.isNull()) {
            throw nullValue(QStringLiteral("TEN_DVT"));
        }
        return unit.toString();
    } catch (...) {
        ReportCurrentError(location("GetTenDVTSP"));
    }
    return {};
}

} // namespace ThanhLyBCTT59
