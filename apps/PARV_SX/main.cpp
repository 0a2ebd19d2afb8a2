#include "AppPaths.h"
#include "Connection.h"
#include "DatabaseSetup.h"
#include "Dialogs.h"
#include "Forms.h"
#include "MDIFrmPLOV.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PARV_SX"));
    QApplication::setOrganizationName(QStringLiteral("NVQ"));

    // The embedded database: created with the schema at the first start.
    Connection connection;
    ConnectionSettings settings;
    settings.kind = DatabaseKind::SQLite;
    try {
        settings.file = AppPaths::databaseFile();
    } catch (const Error &error) {
        Dialogs::messageBox(error.description(), MsgStyle::Critical, QStringLiteral("Th\u00abng b\u00b8o"));
        return 1;
    }
    const DatabaseSetup::Result opened = DatabaseSetup::open(connection, settings);
    if (opened.status != DatabaseSetup::Status::Created && opened.status != DatabaseSetup::Status::Current
        && opened.status != DatabaseSetup::Status::Upgraded) {
        QString details = opened.message;
        for (const ProviderError &e : connection.errors()) {
            details += QLatin1Char('\r') + e.description;
        }
        Dialogs::messageBox(details, MsgStyle::Critical, QStringLiteral("Th\u00abng b\u00b8o"));
        return 1;
    }

    Forms::instance<MDIFrmPLOV>()->showMaximized();
    const int code = QApplication::exec();
    // Windows go before the application object does.
    Forms::reset();
    return code;
}
