#include "NplCorrections.h"

#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QHash>
#include <QSet>

namespace {

const QString source = QStringLiteral("NplCorrections");

// Unit names to codes, the first row of a name as a look-up by name finds it.
QHash<QString, QString> unitCodes()
{
    RecordsetPtr rs = OpenRs(QStringLiteral("SELECT Ten_DVT, Ma_DVT FROM SDVT ORDER BY Ma_DVT"));
    if (!rs) {
        throw Error(ErrorNumber::DatabaseFailure, source, QStringLiteral("Reading the units failed."));
    }
    QHash<QString, QString> codes;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant name = rs->value(QStringLiteral("Ten_DVT"));
        if (!name.isNull() && !codes.contains(name.toString())) {
            codes.insert(name.toString(), rs->value(QStringLiteral("Ma_DVT")).toString());
        }
    }
    return codes;
}

// The raw-material codes of the current enterprise at the current office.
QSet<QString> materialCodes(const QString &enterprise, const QString &office)
{
    RecordsetPtr rs = OpenRs(QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND MA_HQ = ?"),
                             {enterprise, office});
    if (!rs) {
        throw Error(ErrorNumber::DatabaseFailure, source,
                    QStringLiteral("Reading the raw materials failed."));
    }
    QSet<QString> codes;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant code = rs->value(QStringLiteral("MA_NPL"));
        if (!code.isNull()) {
            codes.insert(code.toString());
        }
    }
    return codes;
}

// A text bound as a text: an empty cell writes the empty text, not Null.
QString bound(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

NplCorrections::Result NplCorrections::apply(const QList<Row> &rows)
{
    const GlobalState &g = Global::state();
    const QString enterprise = g.Key_MADNCurr;
    const QString office = g.MaHQ;

    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        throw gConn().lastError(QStringLiteral("Beginning the raw-material corrections"));
    }
    // Read inside the transaction, so the codes checked are the codes written.
    const QHash<QString, QString> units = unitCodes();
    const QSet<QString> codes = materialCodes(enterprise, office);

    for (const Row &row : rows) {
        if (!codes.contains(row.code) || row.code.trimmed().isEmpty()) {
            return {Result::End::UnknownCode, row.row};
        }
        if (units.value(row.unitName).trimmed().isEmpty()) {
            return {Result::End::UnknownUnit, row.row};
        }
        if (!ExecuteSQL(QStringLiteral("UPDATE SNPL SET Ten_NPL = ?, Ma_HS = ?, TEN_NPL1 = TCVN2Unicode(?) "
                                       "WHERE MA_NPL = ? AND MA_DV = ? AND MA_HQ = ?"),
                        {bound(row.name), bound(row.hsCode), bound(row.name), row.code, enterprise, office})
            || !ExecuteSQL(QStringLiteral("UPDATE DDINHMUC SET Ten_NPL = ? "
                                          "WHERE MA_NPL = ? AND MA_DV = ? AND MA_HQ = ?"),
                           {bound(row.name), row.code, enterprise, office})) {
            return {Result::End::Failed, row.row};
        }
    }
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Committing the raw-material corrections"));
    }
    return {Result::End::Done, 0};
}
