#include "SqlFunctions.h"

#include "Connection.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <exception>
#include <sqlite3.h>

namespace {

QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<SqlFunction> &registry()
{
    static QList<SqlFunction> functions;
    return functions;
}

QVariant fromSqlite(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                          sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default:
        return QVariant();
    }
}

void toSqlite(sqlite3_context *context, const QVariant &result)
{
    if (result.isNull() || !result.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    switch (result.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_result_int64(context, result.toLongLong());
        return;
    case QMetaType::ULongLong:
        sqlite3_result_int64(context, sqlite3_int64(result.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(context, result.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = result.toByteArray();
        sqlite3_result_blob64(context, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
        result.toDate().isValid()
            ? toSqlite(context, SqlDialect::canonicalDateText(result.toDate().startOfDay()))
            : sqlite3_result_null(context);
        return;
    case QMetaType::QDateTime:
        result.toDateTime().isValid() ? toSqlite(context, SqlDialect::canonicalDateText(result.toDateTime()))
                                      : sqlite3_result_null(context);
        return;
    default: {
        const QByteArray text = result.toString().toUtf8();
        sqlite3_result_text64(context, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8);
        return;
    }
    }
}

void callFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *function = static_cast<const SqlFunction *>(sqlite3_user_data(context));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        args.append(fromSqlite(argv[i]));
    }
    try {
        toSqlite(context, function->body(args));
    } catch (const std::exception &e) {
        const QByteArray message = function->name.toUtf8() + ": " + QByteArray(e.what());
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
}

void destroyFunction(void *data)
{
    delete static_cast<SqlFunction *>(data);
}

} // namespace

void SqlFunctions::add(SqlFunction function)
{
    QMutexLocker lock(&registryMutex());
    QList<SqlFunction> &all = registry();
    for (SqlFunction &f : all) {
        if (f.name.compare(function.name, Qt::CaseInsensitive) == 0
            && f.argumentCount == function.argumentCount) {
            f = std::move(function);
            return;
        }
    }
    all.append(std::move(function));
}

QList<SqlFunction> SqlFunctions::all()
{
    QMutexLocker lock(&registryMutex());
    return registry();
}

bool SqlFunctions::installSqlite(const QSqlDatabase &db, QString *error)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        if (error) {
            *error = QStringLiteral("The SQL functions need an open SQLite connection.");
        }
        return false;
    }
    sqlite3 *handleDb = *static_cast<sqlite3 *const *>(handle.constData());
    for (const SqlFunction &function : all()) {
        if (!function.body) {
            continue;
        }
        // SQLite owns its copy and frees it when the connection closes or the name is replaced.
        auto copy = std::make_unique<SqlFunction>(function);
        int flags = SQLITE_UTF8;
        if (function.deterministic) {
            flags |= SQLITE_DETERMINISTIC;
        }
        const QByteArray name = function.name.toUtf8();
        const int rc
            = sqlite3_create_function_v2(handleDb, name.constData(), function.argumentCount, flags,
                                         copy.get(), callFunction, nullptr, nullptr, destroyFunction);
        // On failure SQLite has already called destroyFunction on the copy.
        copy.release();
        if (rc != SQLITE_OK) {
            if (error) {
                *error = QStringLiteral("The SQL function %1 could not be registered: %2")
                             .arg(function.name, QString::fromUtf8(sqlite3_errmsg(handleDb)));
            }
            return false;
        }
    }
    return true;
}

bool SqlFunctions::install(Connection &connection)
{
    if (connection.kind() == DatabaseKind::SQLite) {
        QString error;
        if (!installSqlite(connection.database(), &error)) {
            connection.recordError(QSqlError(error, QString(), QSqlError::StatementError), QString());
            return false;
        }
        return true;
    }
    for (const SqlFunction &function : all()) {
        if (!function.postgresDefinition) {
            continue;
        }
        QStringList statements;
        try {
            statements = function.postgresDefinition();
        } catch (const std::exception &e) {
            connection.recordError(QSqlError(QStringLiteral("The SQL function %1 could not be built: %2")
                                                 .arg(function.name, QString::fromUtf8(e.what())),
                                             QString(), QSqlError::StatementError),
                                   QString());
            return false;
        }
        for (const QString &sql : statements) {
            if (!connection.execute(sql)) {
                return false;
            }
        }
    }
    return true;
}
