#include "Tcvn3.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <array>
#include <filesystem>
#include <memory>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

const QString tcvnTableFile = QStringLiteral("TCVNVowels.txt");
const QString unicodeTableFile = QStringLiteral("UnicodeVowels.xml");
const QString errorSource = QStringLiteral("Module:Tcvn3");
// The runtime's numbers for a missing file and for a file that cannot be used.
constexpr long fileNotFound = 53;
constexpr long fileAccessError = 75;

struct FileStamp
{
    std::filesystem::file_time_type modified{};
    qint64 size = -1;
    bool operator==(const FileStamp &) const = default;
};

// Looked at on every conversion: the file's own time, never turned into local time (that read
// the time-zone rules each time and made a long workbook's texts cost seconds).
FileStamp stampOf(const QString &path)
{
    std::error_code error;
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) {
        return {};
    }
    const auto size = std::filesystem::file_size(file, error);
    return {modified, error ? -1 : qint64(size)};
}

// Tells whether the table files may have changed since they were last looked at, without looking
// at them: the kernel notes each change of the files (through a link too) or of the folder's
// entries, so a conversion costs one read that finds nothing instead of the files' stamps. Where
// the files cannot be watched, every conversion looks at their stamps.
class TableWatch
{
public:
    TableWatch() = default;
    TableWatch(const TableWatch &) = delete;
    TableWatch &operator=(const TableWatch &) = delete;
    ~TableWatch()
    {
#ifdef Q_OS_LINUX
        if (m_fd >= 0) {
            ::close(m_fd);
        }
#endif
    }

    // Watches `folder` and its two files from now on, before they are looked at, so that a change
    // made while they are read is told the next time.
    void arm(const QString &folder)
    {
#ifdef Q_OS_LINUX
        if (m_fd < 0 && !m_failed) {
            m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            m_failed = m_fd < 0;
        }
        if (m_fd < 0) {
            return;
        }
        if (folder != m_folder) {
            for (const int wd : m_watches) {
                inotify_rm_watch(m_fd, wd);
            }
            m_watches.clear();
            drain();
        }
        m_folder = folder;
        const QByteArray path = QFile::encodeName(folder);
        const int dir = inotify_add_watch(m_fd, path.constData(),
                                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
                                              | IN_MOVE_SELF | IN_ONLYDIR);
        m_armed = dir >= 0;
        if (dir >= 0 && !m_watches.contains(dir)) {
            m_watches.append(dir);
        }
        for (const QString &name : {tcvnTableFile, unicodeTableFile}) {
            // A missing file is seen coming by the folder's watch.
            const int file
                = inotify_add_watch(m_fd, QFile::encodeName(QDir(folder).filePath(name)).constData(),
                                    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF);
            if (file >= 0 && !m_watches.contains(file)) {
                m_watches.append(file);
            }
        }
#else
        Q_UNUSED(folder)
#endif
    }

    // True when the files of `folder` may have changed since arm(), or cannot be watched.
    bool changed(const QString &folder)
    {
#ifdef Q_OS_LINUX
        if (!m_armed || folder != m_folder) {
            return true;
        }
        return drain();
#else
        Q_UNUSED(folder)
        return true;
#endif
    }

private:
#ifdef Q_OS_LINUX
    // Reads every event waiting; true when one concerns the tables.
    bool drain()
    {
        bool tables = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0) {
                if (length < 0 && errno == EINTR) {
                    continue;
                }
                // EAGAIN: nothing more. Any other failure: look every time from now on.
                if (length == 0 || errno != EAGAIN) {
                    m_armed = false;
                    tables = true;
                }
                return tables;
            }
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                // A file's own watch, the folder's, a lost watch or lost events: nameless.
                const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
                tables = tables || name.isEmpty() || name == tcvnTableFile || name == unicodeTableFile;
            }
        }
    }

    int m_fd = -1;
    bool m_failed = false;
    bool m_armed = false;
    QString m_folder;
    QList<int> m_watches;
#endif
};

/// Both directions of the table, built once per version of the two files.
struct Tables
{
    QString folder;
    FileStamp tcvnStamp;
    FileStamp unicodeStamp;
    std::array<char16_t, 256> toUnicode{}; // 0: not in the table
    QHash<char16_t, char16_t> fromUnicode;
};

QMutex mutex;
QString folderSetting;
std::shared_ptr<const Tables> cached;
int pins = 0;
TableWatch watch;

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        throw Error(fileNotFound, errorSource,
                    QStringLiteral("The character table %1 is missing.").arg(QDir::toNativeSeparators(path)));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(fileAccessError, errorSource,
                    QStringLiteral("The character table %1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return file.readAll();
}

std::shared_ptr<const Tables> load(const QString &folder, const FileStamp &tcvnStamp,
                                   const FileStamp &unicodeStamp)
{
    const QString tcvnPath = QDir(folder).filePath(tcvnTableFile);
    const QString unicodePath = QDir(folder).filePath(unicodeTableFile);
    // The TCVN3 table is single-byte text: one character per byte.
    const QString tcvn = QString::fromLatin1(readWhole(tcvnPath));

    QDomDocument document;
    QString parseError;
    int line = 0;
    if (!document.setContent(readWhole(unicodePath), &parseError, &line)
        || document.documentElement().isNull()) {
        throw Error(fileAccessError, errorSource,
                    QStringLiteral("The character table %1 is not a readable XML document (line %2: %3).")
                        .arg(QDir::toNativeSeparators(unicodePath))
                        .arg(line)
                        .arg(parseError));
    }
    const QString unicode = document.documentElement().text();
    // Tables of different lengths would drop or shift letters; better to stop than to store
    // wrong text.
    if (tcvn.size() != unicode.size()) {
        throw Error(fileAccessError, errorSource,
                    QStringLiteral("The character tables %1 (%2 characters) and %3 (%4 characters) are "
                                   "not parallel.")
                        .arg(QDir::toNativeSeparators(tcvnPath))
                        .arg(tcvn.size())
                        .arg(QDir::toNativeSeparators(unicodePath))
                        .arg(unicode.size()));
    }

    auto tables = std::make_shared<Tables>();
    tables->folder = folder;
    tables->tcvnStamp = tcvnStamp;
    tables->unicodeStamp = unicodeStamp;
    for (qsizetype i = 0; i < tcvn.size(); ++i) {
        const char16_t from = tcvn.at(i).unicode();
        const char16_t to = unicode.at(i).unicode();
        // The first place a character occurs decides, in both directions.
        if (tables->toUnicode[from] == 0) {
            tables->toUnicode[from] = to;
        }
        if (!tables->fromUnicode.contains(to)) {
            tables->fromUnicode.insert(to, from);
        }
    }
    return tables;
}

QString folderLocked()
{
    return folderSetting.isEmpty() ? QCoreApplication::applicationDirPath() : folderSetting;
}

/// The tables of the current folder, read again when either file has changed.
std::shared_ptr<const Tables> tables()
{
    QMutexLocker lock(&mutex);
    const QString folder = folderLocked();
    if (pins > 0 && cached && cached->folder == folder) {
        return cached;
    }
    if (cached && cached->folder == folder && !watch.changed(folder)) {
        return cached;
    }
    watch.arm(folder);
    const FileStamp tcvnStamp = stampOf(QDir(folder).filePath(tcvnTableFile));
    const FileStamp unicodeStamp = stampOf(QDir(folder).filePath(unicodeTableFile));
    if (!cached || cached->folder != folder || !(cached->tcvnStamp == tcvnStamp)
        || !(cached->unicodeStamp == unicodeStamp)) {
        cached.reset();
        cached = load(folder, tcvnStamp, unicodeStamp);
    }
    return cached;
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

namespace Tcvn3 {

TablesPinned::TablesPinned()
{
    QMutexLocker lock(&mutex);
    ++pins;
}

TablesPinned::~TablesPinned()
{
    QMutexLocker lock(&mutex);
    --pins;
}

QString toUnicode(const QString &tcvn3)
{
    const auto t = tables();
    QString result = tcvn3;
    for (QChar &c : result) {
        const char16_t code = c.unicode();
        if (code < 256 && !isLineBreak(c) && t->toUnicode[code] != 0) {
            c = QChar(t->toUnicode[code]);
        }
    }
    return result;
}

QString fromUnicode(const QString &unicode)
{
    const auto t = tables();
    QString result = unicode;
    for (QChar &c : result) {
        if (isLineBreak(c)) {
            continue;
        }
        const auto found = t->fromUnicode.constFind(c.unicode());
        if (found != t->fromUnicode.constEnd()) {
            c = QChar(*found);
        }
    }
    return result;
}

QString unheld(const QString &unicode)
{
    const auto t = tables();
    QString found;
    for (const QChar c : unicode) {
        const char16_t code = c.unicode();
        // A byte outside the table shows as itself, so its Latin-1 sign comes back unchanged.
        const bool held
            = code < 0x80 || t->fromUnicode.contains(code) || (code < 256 && t->toUnicode[code] == 0);
        if (!held && !found.contains(c)) {
            found += c;
        }
    }
    return found;
}

bool looksLikeTcvn3(const QString &text)
{
    // The Latin-1 letters that Vietnamese written in Unicode uses; any other character of
    // U+0080-U+00FF comes from a TCVN3 byte shown as it is.
    static const QString vietnamese = QStringLiteral("ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúý");
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 0x80 && code <= 0xFF && !vietnamese.contains(c)) {
            return true;
        }
    }
    return false;
}

QString tableFolder()
{
    QMutexLocker lock(&mutex);
    return folderLocked();
}

void setTableFolder(const QString &folder)
{
    QMutexLocker lock(&mutex);
    folderSetting = folder;
    cached.reset();
}

} // namespace Tcvn3
