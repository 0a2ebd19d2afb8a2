#include "ErrorLog.h"

#include "AppPaths.h"
#include "platform/core/PrivateFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {
std::function<void(const QString &)> &messageBox()
{
    static std::function<void(const QString &)> show;
    return show;
}

struct ProgramDefaults
{
    QString name;
    QString majorMinor;
};

ProgramDefaults &programDefaults()
{
    static ProgramDefaults defaults;
    return defaults;
}

QString programName()
{
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? programDefaults().name : QFileInfo(path).completeBaseName();
}
} // namespace

void ErrorLog::Init(const InitArgs &args)
{
    Program = args.sProg.value_or(programName());
    LogFile = args.sLogFile.value_or(AppPaths::dataFolder() + QLatin1Char('/') + Program
                                     + QStringLiteral(".log"));
    System = args.sSYS.value_or(Program);
    Version = args.sVer.value_or(programDefaults().majorMinor);
    User = args.sUser.value_or(QStringLiteral("Anonymous"));
    Append = args.bAppend.value_or(true);
    CreateFile = args.bCreate.value_or(true);
    ShowMsg = args.bMsg.value_or(true);
    ShowDebug = args.bDebug.value_or(true);
    LogLevel = args.iLogLevel.value_or(8);
    if (CreateFile && !Append) {
        DeleteLogFile(LogFile);
    }
    if (CreateFile) {
        LogIt(0, {QStringLiteral("Init"), QStringLiteral("...Logging Initialized...")});
    }
}

bool ErrorLog::LogIt(quint8 iMsgType, const QVariantList &Args)
{
    if (LogLevel < (iMsgType & 0x0F)) {
        return false;
    }
    QString joined;
    for (const QVariant &value : Args) {
        joined += value.toString() + QLatin1Char('\t');
    }
    bool written = false;
    if (CreateFile) {
        QString line
            = QLocale::system().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yy hh:mm:ss"));
        line += QLatin1Char('\t') + Program + QStringLiteral("\tV") + Version + QLatin1Char('\t') + User
                + QLatin1Char('\t') + joined + QStringLiteral("\r\n");
        QFile file(LogFile);
        // The log names users and what they sent or asked for.
        const PrivateFile::CreationScope privately;
        if (file.open(QIODevice::WriteOnly | QIODevice::Append) && PrivateFile::restrict(LogFile)) {
            // The log keeps TCVN3 texts as their bytes, as every other file of the program.
            const QByteArray bytes = line.toLatin1();
            written = file.write(bytes) == bytes.size();
        }
    }
    if (iMsgType & DebugOutput) {
        DbgPrint(joined);
    }
    if (iMsgType & MessageBox) {
        DbgBox(joined);
    }
    return written;
}

void ErrorLog::DbgBox(const QString &sMsg) const
{
    if (ShowMsg && messageBox()) {
        messageBox()(sMsg);
    }
}

void ErrorLog::setMessageBox(std::function<void(const QString &text)> show)
{
    messageBox() = std::move(show);
}

bool ErrorLog::hasMessageBox()
{
    return bool(messageBox());
}

void ErrorLog::setProgramDefaults(const QString &programName, const QString &majorMinor)
{
    programDefaults() = {programName, majorMinor};
}

void ErrorLog::DbgPrint(const QString &sMsg) const
{
    qDebug().noquote() << sMsg;
}

QString ErrorLog::Display() const
{
    QFile file(LogFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readAll());
}

bool ErrorLog::DeleteLogFile(const QString &path)
{
    return QFile::exists(path) && QFile::remove(path);
}
