#include "PackageDownload.h"

#include "platform/core/Error.h"

namespace PackageDownload {

bool CopyURLToFile(const QUrl &, const Files &, const Progress &, bool, int)
{
    throw Error(5, QStringLiteral("CopyURLToFile"), QStringLiteral("not built yet"));
}

QString kilobytesText(qint64 bytes)
{
    return QString::number(bytes / 1024) + QStringLiteral(" KB");
}

} // namespace PackageDownload
