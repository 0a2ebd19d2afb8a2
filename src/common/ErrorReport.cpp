#include "ErrorReport.h"

#include "CommonHooks.h"
#include "ConnectionPro.h"
#include "ErrorLog.h"
#include "GlobalState.h"
#include "frmShowError.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/FormController.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <exception>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Every controller's handlers report through the program's reporter.
const bool controllersReportHere
    = (FormController::setErrorReporter([](const QString &location) { ReportCurrentError(location); }), true);

// The secrets the program holds; none of them may reach the log.
QStringList knownSecrets()
{
    const GlobalState &g = Global::state();
    QStringList secrets;
    for (const QString &s : {g.gsPassWord, g.gsProxyPassWord, g.MaTruyNhap, g.gsLogonPassWord}) {
        // Very short ones would mask ordinary words; they are still kept out of statements by binding.
        if (s.size() >= 3) {
            secrets << s;
        }
    }
    return secrets;
}
} // namespace

QString ErrorLocation(QStringView object, QStringView kind, QStringView procedure)
{
    return object.toString() + QLatin1Char('\\') + kind.toString() + QLatin1Char(':') + procedure.toString()
           + QStringLiteral("()\\");
}

QString ErrorLogFilePath()
{
    return AppPaths::dataFolder() + QStringLiteral("/PARV_SX_Err.log");
}

QString MaskSecrets(const QString &text)
{
    QString masked = text;
    // "password=..." and "Password =..." up to the next ';' or blank.
    static const QRegularExpression pattern(QStringLiteral("(pass(?:word|wd)?\\s*=\\s*)([^;\\s]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    masked.replace(pattern, QStringLiteral("\\1****"));
    for (const QString &secret : knownSecrets()) {
        masked.replace(secret, QStringLiteral("****"));
    }
    return masked;
}

QString BuildErrorLog(const QString &moduleName, const QString &procName, Connection *connection,
                      const QString &description)
{
    QString text = description + QStringLiteral(". SQL:") + Global::state().gsLastSQL;
    if (!moduleName.isEmpty()) {
        text = QStringLiteral("Class Module Name: ") + moduleName + CrLf + QStringLiteral("Sub/Function: ")
               + procName + CrLf + text;
    }
    if (connection && !connection->errors().isEmpty()) {
        text += CrLf + QStringLiteral("ADO Errors Follow:") + CrLf + QString(43, QLatin1Char('-')) + CrLf;
        for (const ProviderError &e : connection->errors()) {
            text += QStringLiteral("ADO Error #: ") + QString::number(e.number) + CrLf;
            text += QStringLiteral("ADO Description: ") + e.description + CrLf;
            text += QStringLiteral("ADO Native Error #: ") + e.nativeError + CrLf;
            text += QStringLiteral("ADO Source: ") + e.source + CrLf;
            text += QStringLiteral("ADO SQL State: ") + e.sqlState + CrLf;
        }
        connection->clearErrors();
    }
    text = MaskSecrets(text);
    const QString logFile = ErrorLogFilePath();
    try {
        ErrorLog log;
        ErrorLog::InitArgs args;
        args.sLogFile = logFile;
        log.Init(args);
        log.LogIt(0, {text});
    } catch (...) {
        // A log that cannot be written loses the entry; the error is still shown.
    }
    return text + CrLf + QStringLiteral("Logfile:") + QDir::toNativeSeparators(logFile);
}

void ReportErrorOn(Connection *connection, const QString &number, const QString &source,
                   const QString &description)
{
    Q_UNUSED(source)
    BuildErrorLog(QStringLiteral("ORIM"), QStringLiteral("Err"), connection, description);
    WaitCursor::restore();
    // The window's closing activates the window below it again, whose activation may fail the
    // same way: an error raised while the window is up is logged, not shown over and over.
    static bool showing = false;
    if (showing) {
        return;
    }
    const QScopedValueRollback<bool> guard(showing, true);
    frmShowError *window = Forms::instance<frmShowError>();
    window->ErrorDescription = QStringLiteral("ErrorNumber:") + number + CrLf + MaskSecrets(description);
    window->showModal();
    if (window->result == 6) {
        if (auto &send = CommonHooks::sendErrorReport()) {
            send(QStringLiteral("ErrorNumber: ") + number + QStringLiteral("; ") + CrLf
                 + QStringLiteral("ErrorDescription: ") + MaskSecrets(description));
        }
    }
}

void ReportError(const QString &number, const QString &source, const QString &description,
                 const QString &helpFile, const QString &helpContext)
{
    Q_UNUSED(helpFile)
    Q_UNUSED(helpContext)
    ReportErrorOn(&gConn(), number, source, description);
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
        ReportError(QStringLiteral("0"), QStringLiteral("PARV_SX"),
                    location + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("0"), QStringLiteral("PARV_SX"),
                    location + QStringLiteral("Unknown error"));
    }
}
