#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/// Where a new export declaration takes the user's profile defaults from: the logged-on user's
/// profile (Profile by NguoiDung, its ProfileValue rows).
namespace ExportDefaultsSource {

/// The profile's values for these keys (a key the profile lacks gives the empty text); an empty
/// table when the user has no profile or the profile no values. Failures are reported through
/// the common error reporter and give no defaults.
QHash<QString, QString> values(const QString &userName, const QStringList &keys);

} // namespace ExportDefaultsSource
