#pragma once

#include <QString>

/// Files no one but their owner may read: the settings that keep the remembered (enciphered)
/// passwords, the program's logs and the messages exchanged with customs.
namespace PrivateFile {

/// While one lives, the files and folders this process creates are its owner's only. A file
/// written through a temporary file and renamed (QSaveFile, QSettings) is private from its first
/// byte on, which taking the rights off afterwards is not.
class CreationScope
{
public:
    CreationScope();
    ~CreationScope();
    CreationScope(const CreationScope &) = delete;
    CreationScope &operator=(const CreationScope &) = delete;

private:
    unsigned m_previous = 0;
};

/// Takes the group's and everyone's rights off `path`, for a file made before they were kept
/// private. False when the rights could not be changed.
bool restrict(const QString &path);

} // namespace PrivateFile
