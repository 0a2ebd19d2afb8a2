#include "ErrorReport.h"

#include "ConnectionPro.h"
#include "common/core/CommonHooks.h"
#include "common/core/constants.h"
#include "frmShowError.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseFailure.h"
#include "platform/data/RowsAsRead.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/ErrorLog.h"
#include "platform/workbooks/WorkbookConstants.h"

#include <QScopedValueRollback>
#include <exception>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// What a description says after the location text in front of it ("Class:X\Sub:Y()\").
QString withoutLocation(const QString &description)
{
    const qsizetype at = description.lastIndexOf(QStringLiteral("()\\"));
    return at < 0 ? description : description.mid(at + 3);
}

// Shows an error: the refusal in the program's words where there is one, the rest as details.
// What the clerk's desktop lacks is no fault of the program: it is told in a plain message.
void report(Connection *connection, const QList<ProviderError> &providerErrors, const QString &number,
            const QString &description)
{
    const QString message = ProviderRefusalText(providerErrors);
    BuildErrorLog(QStringLiteral("ORIM"), QStringLiteral("Err"), connection, description);
    WaitCursor::restore();
    if (number == QString::number(WorkbookError::NoProgram)) {
        Dialogs::messageBox(withoutLocation(description), MsgStyle::OkOnly | MsgStyle::Exclamation,
                            CommonText::notice);
        return;
    }
    // The window's closing activates the window below it again, whose activation may fail the
    // same way: an error raised while the window is up is logged, not shown over and over.
    static bool showing = false;
    if (showing) {
        return;
    }
    const QScopedValueRollback<bool> guard(showing, true);
    frmShowError *window = Forms::instance<frmShowError>();
    window->ErrorMessage = message;
    // The log has the statement and its values; the screen has what went wrong.
    window->ErrorDescription
        = QStringLiteral("ErrorNumber:") + number + CrLf + MaskSecrets(withoutStatement(description));
    window->showModal();
    window->ErrorMessage.clear();
    // A refusal is no fault to send to the maker.
    if (window->result == 6 && message.isEmpty()) {
        if (auto &send = CommonHooks::sendErrorReport()) {
            send(QStringLiteral("ErrorNumber: ") + number + QStringLiteral("; ") + CrLf
                 + QStringLiteral("ErrorDescription: ") + MaskSecrets(description));
        }
    }
}

// The provider errors behind a failure reported by number: the connection's, when the number
// says the database refused something.
QList<ProviderError> refusedOn(Connection *connection, const QString &number)
{
    if (!connection || number != QString::number(ErrorNumber::DatabaseFailure)) {
        return {};
    }
    return connection->errors();
}

} // namespace

void ReportErrorOn(Connection *connection, const QString &number, const QString &source,
                   const QString &description)
{
    Q_UNUSED(source)
    report(connection, refusedOn(connection, number), number, description);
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
    if (const QString stale = StaleRow::refusalText(error); !stale.isEmpty()) {
        // A row another workstation changed or deleted is no fault: the clerk is told so in
        // words, the log keeps the rest.
        BuildErrorLog(QStringLiteral("ORIM"), QStringLiteral("Err"), &gConn(),
                      location + error.description());
        WaitCursor::restore();
        StandardMessages::notice(stale);
        return;
    }
    const QString number = QString::number(error.number());
    Connection *connection = &gConn();
    report(connection,
           error.providerErrors().isEmpty() ? refusedOn(connection, number) : error.providerErrors(), number,
           location + error.description());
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
