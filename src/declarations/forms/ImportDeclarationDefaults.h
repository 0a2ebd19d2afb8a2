#pragma once

#include <QHash>
#include <QString>

#include <functional>

/// Where a new import declaration takes the user's profile defaults from. The profile store fills
/// the hook at start; while it is empty a new declaration gets no defaults.
namespace ImportDefaultsSource {

/// The logged-on user's default values for import declarations, by profile key ("TENCH",
/// "MA_NT", ...); an empty table when the user has none.
using Source = std::function<QHash<QString, QString>()>;

Source &hook();

/// The table of the hook, empty when no hook is set.
QHash<QString, QString> values();

} // namespace ImportDefaultsSource
