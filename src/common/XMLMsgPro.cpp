#include "XMLMsgPro.h"

#include "Convert2Unicode.h"
#include "STRPro.h"
#include "platform/core/Error.h"
#include "platform/core/PrivateFile.h"
#include "platform/settings/AppPaths.h"

#include <QDir>
#include <QSaveFile>

namespace {
// The runtime's number for a file that cannot be written.
constexpr long FileAccessError = 75;
} // namespace

QString apostrophePlaceholder()
{
    return QStringLiteral("morvane123456789");
}

QString EncodeXMLText(const QString &text)
{
    QString escaped = trimBlanks(text);
    // The ampersand first, so the entities put in below are not escaped again.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\''), apostrophePlaceholder());
    return TCVN3ToUnicodeTrim(escaped);
}

QString errorHtmlPath()
{
    return QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(QStringLiteral("Error.HTML"));
}

void WriteErrorHTML(const QString &text)
{
    const QString path = errorHtmlPath();
    QSaveFile file(path);
    const PrivateFile::CreationScope privately;
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8() + "\r\n") < 0 || !file.commit()
        || !PrivateFile::restrict(path)) {
        throw Error(FileAccessError, QStringLiteral("Module:XMLMsgPro\\Sub:WriteErrorHTML()\\"),
                    QStringLiteral("%1 cannot be written: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}
