#include "PrivateFile.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace PrivateFile {

#ifdef Q_OS_WIN
// The profile folders' access lists already keep other users out.
CreationScope::CreationScope() = default;
CreationScope::~CreationScope() = default;
bool restrict(const QString &)
{
    return true;
}
#else
CreationScope::CreationScope()
    : m_previous(::umask(S_IRWXG | S_IRWXO))
{}

CreationScope::~CreationScope()
{
    ::umask(mode_t(m_previous));
}

bool restrict(const QString &path)
{
    const QFile::Permissions rights = QFile::permissions(path);
    const QFile::Permissions shared = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (!(rights & shared)) {
        return true;
    }
    return QFile::setPermissions(path, rights & ~shared);
}
#endif

} // namespace PrivateFile
