#pragma once

#include <QString>
#include <QUrl>
#include <functional>

/// The download routine of the update windows and the updater (CopyURLToFile): the address is
/// read in pieces of 4096 bytes into a temporary file, which is copied over the final file only
/// after a complete transfer. A transfer that breaks off (or an error status) leaves the final
/// file as it was and raises nothing; what cannot start at all raises Error.
namespace PackageDownload {

struct Files
{
    QString temporary; // the bytes received so far; left in place
    QString final;     // replaced by a copy of the temporary file after a complete transfer
};

/// Called after each piece written: the bytes so far and the number of reads.
using Progress = std::function<void(qint64 totalBytes, int reads)>;

/// Raises Error 5 for an empty address or path, -2147220504 ("An error occurred calling
/// InternetOpenUrl function") when the address cannot be opened, and the file errors of the
/// folder. Answers whether the transfer was complete (and the final file replaced).
/// With yieldEachRead the event loop runs before every read (the windows answer meanwhile).
bool CopyURLToFile(const QUrl &address, const Files &files, const Progress &progress = {},
                   bool yieldEachRead = true, int timeoutMs = 0);

/// The label of the bytes received: the kilobytes rounded half to even, then " KB"
/// (512 bytes give "0 KB", 1536 give "2 KB").
QString kilobytesText(qint64 bytes);

} // namespace PackageDownload
