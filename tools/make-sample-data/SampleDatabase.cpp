#include "SampleDatabase.h"

#include <QStringList>

namespace SampleDatabase {

std::optional<ConnectionSettings> settings(const QString &argument, QString *error)
{
    if (!argument.contains(QLatin1Char('='))) {
        ConnectionSettings s;
        s.file = argument;
        return s;
    }
    QString wrongKey;
    std::optional<ConnectionSettings> s = ConnectionSettings::fromConnectionText(argument, &wrongKey);
    if (!s) {
        *error = QStringLiteral("The connection text has an unknown or wrong part \"%1=...\".").arg(wrongKey);
        return std::nullopt;
    }
    if (s->database.isEmpty()) {
        *error = QStringLiteral("The connection text names no database (dbname=...).");
        return std::nullopt;
    }
    if (s->password.isEmpty()) {
        s->password = qEnvironmentVariable("PGPASSWORD");
    }
    return s;
}

QString errorsOf(const Connection &connection)
{
    QStringList lines;
    for (const ProviderError &e : connection.errors()) {
        lines.append(e.description);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace SampleDatabase
