#include "UpdateDBPro.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "constants.h"
#include "database/DatabaseSetup.h"
#include "frmUpdateDBPro.h"
#include "mdMain.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/AppPaths.h"

#include "common/core/constants.h"
#include "database/constants.h"

namespace UpdateDBPro {

namespace {

const Schema *g_schema = nullptr;

const Schema &schema()
{
    return g_schema ? *g_schema : Schema::program();
}

bool hasSysPara(Connection &connection)
{
    return connection.isOpen()
           && connection.dialect().tableExists(connection.database(), QString::fromLatin1(kSysParaTable));
}

void showUpgradeWindow(const QString &databaseName)
{
    frmUpdateDBPro *window = Forms::instance<frmUpdateDBPro>();
    window->Key_DBname = databaseName;
    window->showModal();
}

} // namespace

int requiredVersion()
{
    return schema().version();
}

void setSchema(const Schema *schema)
{
    g_schema = schema;
}

bool CheckDBType()
{
    try {
        if (!hasSysPara(gConn())) {
            return true; // nothing marks it: the version check tells what it is
        }
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT ORIMNumber FROM SYSPARA WHERE Code = ?"),
                                 {QString::fromLatin1(kVersionTypeCode)});
        const bool foreign = rs && !rs->eof() && !rs->isNull(QStringLiteral("ORIMNumber"))
                             && rs->value(QStringLiteral("ORIMNumber")).toLongLong() == kForeignVersionType;
        CloseTable(rs);
        if (foreign) {
            StandardMessages::notice(Shell::Text::dbForeign);
            return false;
        }
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:UpdateDBPro\\Function:CheckDBType()\\"));
    }
    return true;
}

int GetCurrDBVersion()
{
    try {
        if (!hasSysPara(gConn())) {
            return 0; // an empty database
        }
        const QVariantList code = {QString::fromLatin1(kDbVersionCode)};
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT ORIMNumber FROM SYSPARA WHERE Code = ?"), code);
        if (!rs) {
            return 0;
        }
        if (rs->eof()) {
            CloseTable(rs);
            ExecuteSQL(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES (?, 0)"), code);
            return 0;
        }
        const int version = rs->value(QStringLiteral("ORIMNumber")).toInt();
        CloseTable(rs);
        return version;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:UpdateDBPro\\Function:GetCurrDBVersion()\\"));
        return 0;
    }
}

void CheckDBVersion()
{
    if (GetCurrDBVersion() != requiredVersion()) {
        showUpgradeWindow(QString());
    }
}

void CheckDBVersionByName(const QString &databaseName)
{
    if (GetCurrDBVersion() != requiredVersion()) {
        showUpgradeWindow(databaseName);
    }
}

UpgradeOutcome RunUpgrade(const QString &databaseName)
{
    Connection *connection = &gConn();
    Connection other;
    const GlobalState &g = Global::state();
    if (!databaseName.isEmpty() && databaseName != g.DataBaseName) {
        ConnectionSettings settings = CurrentConnectionSettings();
        if (settings.kind == DatabaseKind::SQLite) {
            settings.file = AppPaths::databaseFile(databaseName);
        } else {
            settings.database = databaseName;
        }
        if (!other.open(settings)) {
            ReportError(other.lastError(QStringLiteral("Opening the database to upgrade")),
                        QStringLiteral("Module:UpdateDBPro\\Function:RunUpgrade()\\"));
            return {};
        }
        connection = &other;
    }
    const DatabaseSetup::Result result = DatabaseSetup::prepare(*connection, schema());
    switch (result.status) {
    case DatabaseSetup::Status::Current:
        return {UpgradeResult::Current, {}};
    case DatabaseSetup::Status::Upgraded:
        return {UpgradeResult::Upgraded, {}};
    case DatabaseSetup::Status::Created:
        mdMain::EnsureAdministrator(*connection);
        return {UpgradeResult::Created, {}};
    case DatabaseSetup::Status::Newer:
        return {UpgradeResult::Newer, {}};
    case DatabaseSetup::Status::Foreign:
        return {UpgradeResult::Foreign, {}};
    case DatabaseSetup::Status::Failed:
        break;
    }
    // The error log shows the statement that failed, not the last one the window ran.
    Global::state().gsLastSQL = connection->lastSql();
    ReportError(connection->lastError(QStringLiteral("Upgrading the database")),
                QStringLiteral("Module:UpdateDBPro\\Function:RunUpgrade()\\"));
    return {UpgradeResult::Failed, result.missing};
}

} // namespace UpdateDBPro
