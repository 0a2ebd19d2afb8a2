#include "PackageDownload.h"

#include "MakerSite.h"
#include "PackageSignature.h"

#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/settings/AppPaths.h"
#include "platform/web/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace PackageDownload {

namespace {

const QString Source = QStringLiteral("CopyURLToFile");

// The temporary file, replaced only once the server has begun to send the file itself: an
// address that cannot be opened leaves the bytes of an earlier attempt where they are.
class TemporaryFile : public QIODevice
{
public:
    explicit TemporaryFile(const QString &path)
        : m_file(path)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Opens (emptied) when no byte came: a complete transfer of nothing is an empty file.
    bool begin()
    {
        if (m_file.isOpen()) {
            return true;
        }
        QFile::remove(m_file.fileName());
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_failure = m_file.errorString();
            return false;
        }
        return true;
    }
    bool finish()
    {
        if (!m_file.isOpen()) {
            return true;
        }
        const bool flushed = m_file.flush();
        m_file.close();
        if (!flushed || m_file.error() != QFileDevice::NoError) {
            m_failure = m_file.errorString();
            return false;
        }
        return true;
    }
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (!begin()) {
            return -1;
        }
        const qint64 written = m_file.write(data, size);
        if (written != size) {
            m_failure = m_file.errorString();
        }
        return written;
    }

private:
    QFile m_file;
    QString m_failure;
};

[[noreturn]] void fileError(long number, const QString &path, const QString &why)
{
    throw Error(number, Source, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why));
}

ReplaceCut &replaceCut()
{
    static ReplaceCut cut;
    return cut;
}

void reached(ReplaceStep step)
{
    if (const ReplaceCut &cut = replaceCut()) {
        cut(step);
    }
}

// Copies the temporary file beside the final one ("<final>.part"), on disk before it is moved:
// the temporary file stays as it is. Large blocks: the file was just written and is read back
// from the cache.
bool copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        return false;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0) {
            return false;
        }
        if (read == 0) {
            break;
        }
        if (out.write(block.constData(), read) != read) {
            return false;
        }
    }
#ifdef Q_OS_UNIX
    if (::fsync(out.handle()) != 0) {
        return false;
    }
#endif
    out.close();
    return out.error() == QFileDevice::NoError;
}

QString copyBeside(const Files &files)
{
    const QString fresh = files.final + QStringLiteral(".part");
    QFile::remove(fresh);
    if (!copyFile(files.temporary, fresh)) {
        QFile::remove(fresh);
        fileError(75, files.final, QStringLiteral("the downloaded file could not be copied"));
    }
    return fresh;
}

// One rename over the final file (MoveFileEx with MOVEFILE_REPLACE_EXISTING on Windows): at
// every moment the final name holds the older file or the new one, never neither. What failed to
// move stays: a signature left waiting is still the one its package checks out with.
void moveOver(const QString &fresh, const QString &final)
{
    std::error_code failed;
    std::filesystem::rename(QFileInfo(fresh).filesystemFilePath(), QFileInfo(final).filesystemFilePath(),
                            failed);
    if (failed) {
        fileError(75, final, QStringLiteral("the downloaded file could not be put in place"));
    }
}

void replaceFinal(const Files &files)
{
    moveOver(copyBeside(files), files.final);
}

// Reads the address into the temporary file; answers whether the transfer was complete.
bool fetch(const QUrl &address, const QString &temporaryPath, const Progress &progress, bool yieldEachRead,
           int timeoutMs)
{
    HttpClient client;
    client.setTimeout(timeoutMs > 0 ? timeoutMs : MakerSite::timeoutMs());
    client.setMaxReplyBytes(MakerSite::maxDownloadBytes());
    TemporaryFile temporary(temporaryPath);
    int reads = 0;
    HttpClient::DownloadResult result;
    try {
        result = client.download(
            address, temporary,
            [&](qint64 total, qint64) {
                ++reads;
                return !progress || progress(total, reads);
            },
            ReadSize, yieldEachRead);
    } catch (const Error &) {
        throw Error(OpenFailed, Source, QStringLiteral("An error occurred calling InternetOpenUrl function"));
    }
    if (!temporary.failure().isEmpty()) {
        temporary.finish();
        fileError(75, temporaryPath, temporary.failure());
    }
    if (!result.complete) {
        temporary.finish();
        return false;
    }
    if (!temporary.begin() || !temporary.finish()) {
        fileError(75, temporaryPath, temporary.failure());
    }
    return true;
}

void checkArguments(const QUrl &address, const Files &files)
{
    if (address.isEmpty() || files.temporary.isEmpty() || files.final.isEmpty()) {
        throw Error(5, Source, QStringLiteral("Invalid procedure call or argument"));
    }
    for (const QString &path : {files.temporary, files.final}) {
        if (!QFileInfo(path).absoluteDir().exists()) {
            fileError(76, path, QStringLiteral("Path not found"));
        }
    }
}

QUrl signatureAddress(const QUrl &address)
{
    QUrl beside = address;
    beside.setPath(address.path() + QStringLiteral(".sig"));
    return beside;
}

} // namespace

bool CopyURLToFile(const QUrl &address, const Files &files, const Progress &progress, bool yieldEachRead,
                   int timeoutMs)
{
    checkArguments(address, files);
    if (!fetch(address, files.temporary, progress, yieldEachRead, timeoutMs)) {
        return false;
    }
    replaceFinal(files);
    return true;
}

bool CopySignature(const QUrl &address, const Files &files, bool yieldEachRead, int timeoutMs)
{
    if (address.isEmpty() || files.temporary.isEmpty() || files.final.isEmpty()) {
        throw Error(5, Source, QStringLiteral("Invalid procedure call or argument"));
    }
    const QString signature = files.final + QStringLiteral(".sig");
    if (QFileInfo::exists(signature) && !QFile::remove(signature)) {
        fileError(75, signature, QStringLiteral("the older signature could not be removed"));
    }
    return CopyURLToFile(signatureAddress(address), {files.temporary + QStringLiteral(".sig"), signature}, {},
                         yieldEachRead, timeoutMs);
}

void setReplaceCut(ReplaceCut cut)
{
    replaceCut() = std::move(cut);
}

Download downloadSigned(const QUrl &address, const Files &files, const Progress &progress, bool yieldEachRead,
                        int timeoutMs)
{
    checkArguments(address, files);
    Download download;
    const QString temporarySignature = PackageSignature::signatureFile(files.temporary);
    // What an earlier attempt left must not stand in for the signature of this one.
    if (QFileInfo::exists(temporarySignature) && !QFile::remove(temporarySignature)) {
        fileError(75, temporarySignature, QStringLiteral("the older signature could not be removed"));
    }
    // An empty answer is no package, whatever its status said.
    if (!fetch(address, files.temporary, progress, yieldEachRead, timeoutMs)
        || QFileInfo(files.temporary).size() == 0) {
        return download;
    }
    fetch(signatureAddress(address), temporarySignature, {}, yieldEachRead, timeoutMs);
    download.signature = PackageSignature::verify(files.temporary);
    if (download.signature != PackageSignature::Result::Valid) {
        download.outcome = Download::Outcome::Refused;
        return download;
    }
    // Both are copied beside the older pair before either moves. The package moves first: until
    // its signature follows, the signature waiting as "<final>.sig.part" is the one it checks
    // out with, so the final name holds a verified package whenever the work stops.
    const QString finalSignature = PackageSignature::signatureFile(files.final);
    const QString package = copyBeside(files);
    reached(ReplaceStep::PackageBeside);
    const QString signature = copyBeside({temporarySignature, finalSignature});
    reached(ReplaceStep::SignatureBeside);
    moveOver(package, files.final);
    reached(ReplaceStep::PackageMoved);
    moveOver(signature, finalSignature);
    reached(ReplaceStep::SignatureMoved);
    download.outcome = Download::Outcome::Replaced;
    return download;
}

QString pendingPackagePath()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("ORIMXUpdateAuto.exe");
#else
    const QString name = QStringLiteral("ORIMXUpdateAuto");
#endif
    return QDir(AppPaths::folder(AppPaths::Folder::Update)).filePath(name);
}

QString kilobytesText(qint64 bytes)
{
    const double kilobytes = Rounding::round(double(bytes) / 1024.0, 0, Rounding::Mode::HalfToEven);
    if (kilobytes == 0 && bytes > 0) {
        // A small package would read "0 KB" all through its transfer.
        return QString::number(bytes) + QStringLiteral(" byte");
    }
    return QString::number(qint64(kilobytes)) + QStringLiteral(" KB");
}

float advanceProgress(float value, int maximum)
{
    // The step is added in double and the sum kept in single precision.
    if (double(maximum) > double(value) + 4.1) {
        value = float(double(value) + 4.1);
    }
    return value;
}

} // namespace PackageDownload
