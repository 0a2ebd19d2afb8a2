#include "Tcvn3.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <array>
#include <filesystem>
#include <memory>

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
