#include "UpdateCheck.h"

#include "platform/core/Error.h"

namespace UpdateCheck {

bool isDownloadDue(const QDate &latest, const QDate &installed, const QDate &downloaded)
{
    const QDate last = downloaded.isValid() ? downloaded : installed;
    return latest.isValid() && installed.isValid() && latest > installed && latest > last;
}

QDate readDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Fixed forms, not the regional ones: both programs write "dd/mm/yyyy" whatever the desktop says.
    QDate date = QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        date = QDate::fromString(trimmed, QStringLiteral("d/M/yyyy"));
    }
    if (!date.isValid()) {
        throw Error(13, QStringLiteral("UpdateCheck"),
                    QStringLiteral("Type mismatch: \"%1\" is not a date dd/mm/yyyy.").arg(text));
    }
    return date;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace UpdateCheck
