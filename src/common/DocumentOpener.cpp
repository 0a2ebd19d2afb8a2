#include "DocumentOpener.h"

#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {

QStringList &chosenCommand()
{
    static QStringList command;
    return command;
}

QPointer<DocumentOpener> &installed()
{
    static QPointer<DocumentOpener> opener;
    return opener;
}

void tell(const QString &path, int exitCode)
{
    Dialogs::messageBox(DocumentOpener::failureText(path, exitCode), MsgStyle::OkOnly | MsgStyle::Exclamation,
                        CommonText::notice);
}

} // namespace

DocumentOpener::DocumentOpener(QObject *parent)
    : QObject(parent)
{}

DocumentOpener::~DocumentOpener()
{
    if (installed() == this) {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
}

void DocumentOpener::install()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (installed() || !QCoreApplication::instance()) {
        return;
    }
    installed() = new DocumentOpener(QCoreApplication::instance());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), installed(), "openFile");
#endif
}

DocumentOpener *DocumentOpener::instance()
{
    return installed();
}

void DocumentOpener::setCommand(const QStringList &command)
{
    chosenCommand() = command;
}

QStringList DocumentOpener::command()
{
    if (!chosenCommand().isEmpty()) {
        return chosenCommand();
    }
    if (const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !xdg.isEmpty()) {
        return {xdg};
    }
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty()) {
        return {gio, QStringLiteral("open")};
    }
    return {};
}

QString DocumentOpener::failureText(const QString &path, int exitCode)
{
    const QFileInfo file(path);
    const QString name = file.fileName().isEmpty() ? QDir::toNativeSeparators(path) : file.fileName();
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (exitCode < 0) {
        return QStringLiteral("Kh\u00abng m\u00eb \u00ae\u00ad\u00eec t\u00d6p %1 (th\u00ad m\u00f4c %2): "
                              "m\u00b8y n\u00b5y kh\u00abng c\u00e3 ch\u00ad\u00acng tr\u00d7nh m\u00eb "
                              "t\u00d6p. T\u00d6p v\u00c9n n\u00bbm trong th\u00ad m\u00f4c \u00ae\u00e3, "
                              "h\u00b7y m\u00eb n\u00e3 b\u00bbng ch\u00ad\u00acng tr\u00d7nh ph\u00ef "
                              "h\u00eep.")
            .arg(name, folder);
    }
    return QStringLiteral("Kh\u00abng m\u00eb \u00ae\u00ad\u00eec t\u00d6p %1 (th\u00ad m\u00f4c %2): "
                          "ch\u00ad\u00acng tr\u00d7nh m\u00eb t\u00d6p c\u00f1a m\u00b8y b\u00b8o l\u00e7i "
                          "%3, c\u00e3 th\u00d3 m\u00b8y ch\u00ada c\u00e3 ch\u00ad\u00acng tr\u00d7nh "
                          "n\u00b5o m\u00eb \u00ae\u00ad\u00eec lo\u00b9i t\u00d6p n\u00b5y. T\u00d6p "
                          "v\u00c9n n\u00bbm trong th\u00ad m\u00f4c \u00ae\u00e3, h\u00b7y m\u00eb "
                          "n\u00e3 b\u00bbng ch\u00ad\u00acng tr\u00d7nh ph\u00ef h\u00eep.")
        .arg(name, folder, QString::number(exitCode));
}

void DocumentOpener::openFile(const QUrl &url)
{
    const QString path = url.toLocalFile();
    QStringList arguments = command();
    if (arguments.isEmpty()) {
        tell(path, -1);
        return;
    }
    const QString program = arguments.takeFirst();
    arguments << path;
    // Not waited for: some openers stay until the program they started ends.
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::errorOccurred, this, [process, path](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            tell(path, -1);
            process->deleteLater();
        }
    });
    connect(process, &QProcess::finished, this, [process, path](int exitCode, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && exitCode != 0) {
            tell(path, exitCode);
        }
        process->deleteLater();
    });
    process->start(program, arguments);
}
