#include "ErrorProg.h"

#include "Mouse.h"
#include "constants.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/ErrorLog.h"

#include <QDir>
#include <QLoggingCategory>
#include <exception>

Q_LOGGING_CATEGORY(lcUpdaterLog, "parv.updater.log")

namespace Updater {

void installLog()
{
    ErrorLog::setProgramDefaults(UpdaterText::programName, UpdaterText::programMajorMinor);
}

QString logFilePath()
{
    return QDir(AppPaths::dataFolder()).filePath(UpdaterText::logFileName);
}

QString BuildErrorLog(const QString &moduleName, const QString &procName, int number, const QString &text)
{
    Q_UNUSED(number);
    QString logged = text;
    if (!moduleName.isEmpty()) {
        logged = QStringLiteral("Class Module Name: ") + moduleName + QStringLiteral("\r\nSub/Function: ")
                 + procName + QStringLiteral("\r\n") + logged;
    }
    ErrorLog log;
    ErrorLog::InitArgs args;
    args.sLogFile = logFilePath();
    log.Init(args);
    if (!log.LogIt(0, {logged})) {
        // Nobody is shown the updater's errors: a log that cannot be written leaves a trace here only.
        qCWarning(lcUpdaterLog).noquote() << "The error log" << log.LogFile << "cannot be written:" << logged;
    }
    return logged + QStringLiteral("\r\nLogfile:") + log.LogFile;
}

void ReportError(const QString &number, const QString &source, const QString &description,
                 const QString &helpFile, const QString &helpContext)
{
    Q_UNUSED(number);
    Q_UNUSED(source);
    Q_UNUSED(helpFile);
    Q_UNUSED(helpContext);
    try {
        BuildErrorLog(QStringLiteral("ORIMX"), QStringLiteral("Err"), 4, description);
    } catch (const Error &error) {
        // No folder for the log: the report must not itself break the procedure reporting.
        qCWarning(lcUpdaterLog).noquote() << error.description() << description;
    }
    SetMouseDefault();
}

void ReportError(const Error &error, const QString &location)
{
    ReportError(QString::number(error.number()), error.source(), location + error.description());
}

void ReportCurrentError(const QString &location)
{
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        ReportError(QStringLiteral("0"), QString(), location);
        return;
    }
    try {
        std::rethrow_exception(current);
    } catch (const Error &error) {
        ReportError(error, location);
    } catch (const std::exception &error) {
        ReportError(QStringLiteral("0"), UpdaterText::programName,
                    location + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("0"), UpdaterText::programName,
                    location + QStringLiteral("Unknown error"));
    }
}

} // namespace Updater
