#include "HsCodeReplacement.h"

#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <array>

namespace {

struct Target
{
    const char *kind;
    bool contracts; // under the processing-contract regime
    const char *table;
    const char *keyColumn;
};

// The only tables and columns that reach the statement's text.
constexpr std::array targets{
    Target{"NPL", false, "SNPL", "MA_NPL"},  Target{"SP", false, "SSP", "MA_SP"},
    Target{"NPL", true, "NPL_HD", "MA_NPL"}, Target{"SP", true, "SP_HD", "MA_SP"},
    Target{"TB", true, "TB_HD", "MA_TB"},    Target{"HM", true, "HM_HD", "MA_HM"},
};

// The target a table and key column name, if they are one of the fixed list.
const Target *targetOf(const QString &table, const QString &keyColumn)
{
    for (const Target &t : targets) {
        if (table == QLatin1String(t.table) && keyColumn == QLatin1String(t.keyColumn)) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

void HsCodeReplacement::chooseTable(const QString &kind, const QString &regime, QString &table,
                                    QString &keyColumn)
{
    const bool contracts = regime == QLatin1String("GC");
    for (const Target &t : targets) {
        if (t.contracts == contracts && kind == QLatin1String(t.kind)) {
            table = QLatin1String(t.table);
            keyColumn = QLatin1String(t.keyColumn);
            return;
        }
    }
}

bool HsCodeReplacement::apply(const QString &table, const QString &keyColumn, qint32 contractKey,
                              const QList<Row> &rows)
{
    const Target *target = targetOf(table, keyColumn);
    if (!target) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("HsCodeReplacement"),
                    QStringLiteral("Not a goods table: ") + table + QLatin1Char('.') + keyColumn);
    }
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MA_HS = ? WHERE MA_DV = ? AND ")
                  + keyColumn + QStringLiteral(" = ?");
    // The catalogues are kept per office: the current office's items only.
    const bool perOffice = !target->contracts;
    if (perOffice) {
        sql += QStringLiteral(" AND MA_HQ = ?");
    }
    if (contractKey > 0) {
        sql += QStringLiteral(" AND HDGCID = ?");
    }
    const QString enterprise = Global::state().Key_MADNCurr;

    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        throw gConn().lastError(QStringLiteral("Beginning the HS code replacement"));
    }
    for (const Row &row : rows) {
        QVariantList params{row.hsCode.isNull() ? QStringLiteral("") : row.hsCode, enterprise, row.code};
        if (perOffice) {
            params << Global::state().MaHQ;
        }
        if (contractKey > 0) {
            params << contractKey;
        }
        if (!ExecuteSQL(sql, params)) {
            return false;
        }
    }
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Committing the HS code replacement"));
    }
    return true;
}
