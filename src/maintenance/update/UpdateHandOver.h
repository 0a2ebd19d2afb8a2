#pragma once

#include <QString>
#include <functional>

class QWidget;

/// Starting what was downloaded: only a file whose signature by the maker checks out runs, and
/// a package runs only once the program has ended in order.
namespace UpdateHandOver {

/// Whether the file's signature checks out; when it does not, the user is told why and
/// nothing runs.
bool verifyOrTell(const QString &file);

/// Hands over to a package: first the orderly exit (every other open window closes through
/// its own closing, so unsaved changes ask; the first that stays keeps the program running
/// and nothing is started), then the updater is ended, the package started and the program
/// ends. Answers whether the program is ending.
bool handOver(const QString &package, QWidget *window);

/// Starts a downloaded program without waiting for it (made executable for its owner first
/// where the platform asks for that). Tells the user when it cannot start.
bool startDownloaded(const QString &file);

/// Tests: ends a process by its image name instead of ending it (empty: ends it).
std::function<void(const QString &imageName)> &endProcess();

} // namespace UpdateHandOver
