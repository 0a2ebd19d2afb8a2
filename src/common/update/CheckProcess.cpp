#include "CheckProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#ifdef Q_OS_WIN
#include <tlhelp32.h>
#include <windows.h>
#else
#include <csignal>
#include <sys/types.h>
#endif

namespace CheckProcess {

namespace {

#ifndef Q_OS_WIN
// The image name of a process: the file its executable link points at, else the first word of
// its command line (a process of another user hides its link).
QString imageName(const QString &pid)
{
    const QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!target.isEmpty()) {
        // A replaced executable reads "name (deleted)".
        QString name = QFileInfo(target).fileName();
        if (name.endsWith(QLatin1String(" (deleted)"))) {
            name.chop(10);
        }
        return name;
    }
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray first = cmdline.readAll().split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(first)).fileName();
}
#endif

} // namespace

QList<qint64> processesNamed(const QString &name)
{
    QList<qint64> ids;
    if (name.isEmpty()) {
        return ids;
    }
#ifdef Q_OS_WIN
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return ids;
    }
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (QString::fromWCharArray(entry.szExeFile).compare(name, Qt::CaseInsensitive) == 0) {
            ids.append(qint64(entry.th32ProcessID));
        }
    }
    CloseHandle(snapshot);
#else
    const QDir proc(QStringLiteral("/proc"));
    QList<qint64> all;
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && imageName(entry) == name) {
            all.append(pid);
        }
    }
    std::sort(all.begin(), all.end());
    ids = all;
#endif
    return ids;
}

bool KillProcessByID(qint64 &processId, qint64 &windowHandle)
{
    Q_UNUSED(windowHandle);
    if (processId <= 0) {
        return false;
    }
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(processId));
    if (!process) {
        return false;
    }
    const bool ended = TerminateProcess(process, 0) != 0;
    CloseHandle(process);
    return ended;
#else
    return ::kill(pid_t(processId), SIGTERM) == 0;
#endif
}

void KillProcessByName(const QString &name)
{
    const QList<qint64> ids = processesNamed(name);
    qint64 id = ids.isEmpty() ? 0 : ids.constLast();
    qint64 window = 0;
    KillProcessByID(id, window);
}

bool IsProcessRunning(const QString &name)
{
    return !processesNamed(name).isEmpty();
}

bool IsProcessRunningMoreThanOnce(const QString &name)
{
    return processesNamed(name).size() > 1;
}

} // namespace CheckProcess
