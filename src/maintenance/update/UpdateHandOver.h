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

/// How a hand-over ended.
enum class HandOver {
    /// The package started and the program is ending.
    Ending,
    /// The package's signature did not check out; the user has been told.
    Refused,
    /// A window kept its unsaved changes: the program goes on, nothing started.
    WindowKept,
};

/// Hands over to a package: its checked copy is made first (PackageSignature::verifiedCopy;
/// the user is told when it does not check out), then the orderly exit (every other open window
/// closes through its own closing, so unsaved changes ask; the first that stays keeps the
/// program running and nothing is started), then the updater is ended, the copy started and the
/// program ends.
HandOver handOver(const QString &package, QWidget *window);

/// Starts the checked copy of a downloaded program without waiting for it. Tells the user
/// when its signature does not check out or it cannot start.
bool startDownloaded(const QString &file);

/// Tests: ends a process by its image name instead of ending it (empty: ends it).
std::function<void(const QString &imageName)> &endProcess();

} // namespace UpdateHandOver
