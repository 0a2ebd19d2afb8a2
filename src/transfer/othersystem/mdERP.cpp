#include "mdERP.h"

#include "common/ErrorReport.h"
#include "common/Key.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"

#include <QRegularExpression>

#include <memory>

namespace mdERP {

namespace {

const QString kApp = QStringLiteral("PARV_SX");
const QString kSection = QStringLiteral("LoginERP");

struct State
{
    ERPSettings settings;
    std::unique_ptr<Connection> connection;
    bool connected = false;
    std::function<ConnectionSettings(const ERPSettings &)> hook;
};

State &state()
{
    static State s;
    return s;
}

QString cipherKey()
{
    const QString key = Global::state().gsCipherKey;
    return key.isEmpty() ? cipherKeyFromSettings() : key;
}

} // namespace

ERPSettings &settings()
{
    return state().settings;
}

bool &connected()
{
    return state().connected;
}

void LoadERPSettings()
{
    ERPSettings values;
    values.databaseName = GetSettingHKLM(kApp, kSection, QStringLiteral("ERPDataBaseName"));
    const QString stored = GetSettingHKLM(kApp, kSection, QStringLiteral("ERPPassWord"));
    values.userId = GetSettingHKLM(kApp, kSection, QStringLiteral("ERPUserID"));
    values.serverName = GetSettingHKLM(kApp, kSection, QStringLiteral("ERPDBServerName"));
    values.password = DecryptByKey(cipherKey(), stored);
    state().settings = values;
}

bool SaveERPSettings(const ERPSettings &values)
{
    state().settings = values;
    const QString key = Registry::keyPath(kApp, kSection);
    const auto write = [&key](const char *name, const QString &text) {
        return WriteRegValue(Registry::Hive::LocalMachine, key, QString::fromLatin1(name), text);
    };
    bool stored = write("ERPUserID", values.userId);
    stored = write("ERPPassWord", EncryptByKey(cipherKey(), values.password)) && stored;
    stored = write("ERPDataBaseName", values.databaseName) && stored;
    stored = write("ERPDBServerName", values.serverName) && stored;
    return stored;
}

ConnectionSettings connectionSettings(const ERPSettings &values)
{
    ConnectionSettings s;
    s.kind = DatabaseKind::PostgreSQL;
    s.server = values.serverName.trimmed();
    // A port may follow the host as the other system's clients write it ("host,port") or as a URL does.
    const qsizetype split = s.server.lastIndexOf(QRegularExpression(QStringLiteral("[,:]")));
    if (split > 0) {
        bool ok = false;
        const int port = s.server.mid(split + 1).trimmed().toInt(&ok);
        if (ok) {
            s.port = port;
            s.server = s.server.left(split).trimmed();
        }
    }
    s.database = values.databaseName;
    s.user = values.userId;
    s.password = values.password;
    s.applicationName = QStringLiteral("PARV_SX/ERP");
    return s;
}

std::function<ConnectionSettings(const ERPSettings &)> &connectionSettingsHook()
{
    return state().hook;
}

Connection &connection()
{
    State &s = state();
    if (!s.connection) {
        s.connection = std::make_unique<Connection>();
    }
    return *s.connection;
}

void ConnectERP()
{
    State &s = state();
    if (s.settings.serverName.isEmpty()) {
        return;
    }
    const ConnectionSettings target = s.hook ? s.hook(s.settings) : connectionSettings(s.settings);
    Connection &c = connection();
    if (!c.open(target)) {
        throw c.lastError(QStringLiteral("Connecting to the other system's database"));
    }
    // Dates travel as bound values, so the other system's date order needs no setting here.
    s.connected = true;
}

RecordsetPtr OpenRsERP(const QString &sql, const QVariantList &params, bool *ok)
{
    if (ok) {
        *ok = true;
    }
    Connection &c = connection();
    Global::state().gsLastSQL = sql;
    c.setLastSql(sql);
    try {
        if (!c.isOpen()) {
            throw Error(
                ErrorNumber::ObjectClosed, QStringLiteral("mdERP"),
                QStringLiteral("Ch\u00ada k\u00d5t n\u00e8i \u00ae\u00ad\u00eec t\u00edi CSDL c\u00f1a "
                               "h\u00d6 th\u00e8ng kh\u00b8c."));
        }
        return Recordset::open(c, sql, params);
    } catch (const Error &error) {
        if (c.stopped()) {
            // The clerk stopped the read: the caller tells it.
            if (ok) {
                *ok = false;
            }
            return nullptr;
        }
        ReportErrorOn(&c, QString::number(error.number()), error.source(),
                      error.description() + QStringLiteral("SQL:") + sql);
        const QString text
            = BuildErrorLog(QStringLiteral("mdERP"), QStringLiteral("OpenRsERP"), &c, QString());
        Dialogs::messageBox(text, MsgStyle::OkOnly, CommonText::notice);
    } catch (...) {
        ReportCurrentError();
    }
    if (ok) {
        *ok = false;
    }
    return nullptr;
}

bool ExecuteERP(const QString &sql, const QVariantList &params, const QString &location)
{
    Connection &c = connection();
    Global::state().gsLastSQL = sql;
    c.setLastSql(sql);
    if (c.isOpen() && c.execute(sql, params)) {
        return true;
    }
    const Error error = c.lastError(QStringLiteral("Running a statement on the other system's database"));
    ReportErrorOn(&c, QString::number(error.number()), error.source(), location + error.description());
    return false;
}

void CloseERP()
{
    State &s = state();
    if (s.connected && s.connection) {
        s.connection->close();
    }
    s.connection.reset();
    s.connected = false;
}

void reset()
{
    CloseERP();
    State &s = state();
    s.settings = {};
    s.hook = nullptr;
}

} // namespace mdERP
