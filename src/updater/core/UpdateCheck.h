#pragma once

#include <QDate>
#include <QString>

/// The rule of the update check: a package is downloaded only when the service's date is
/// strictly later than both the installed program's build date and the last download's.
namespace UpdateCheck {

/// Whether the package of date latest is due. An empty downloaded date counts as the installed one.
bool isDownloadDue(const QDate &latest, const QDate &installed, const QDate &downloaded);
/// A registry or service date "dd/mm/yyyy" (single-digit day and month read too, blanks
/// around ignored). Raises Error 13 for a text that is not such a date.
QDate readDate(const QString &text);
/// The form the settings keep dates in: "dd/mm/yyyy".
QString dateText(const QDate &date);

} // namespace UpdateCheck
