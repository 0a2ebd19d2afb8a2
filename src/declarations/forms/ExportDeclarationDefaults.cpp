#include "ExportDeclarationDefaults.h"

#include "ProfileStore.h"
#include "common/ErrorReport.h"

namespace ExportDefaultsSource {

QHash<QString, QString> values(const QString &userName, const QStringList &keys)
{
    QHash<QString, QString> table;
    try {
        ProfileStore store;
        store.load(userName, false);
        if (!store.hasValues()) {
            return table;
        }
        for (const QString &key : keys) {
            table.insert(key, store.value(key));
        }
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:clsToKhaiXuatForm\\Sub:loadProfile()\\"));
        return {};
    }
    return table;
}

} // namespace ExportDefaultsSource
