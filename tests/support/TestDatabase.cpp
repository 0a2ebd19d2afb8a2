#include "TestDatabase.h"

#include "database/DatabaseSetup.h"
#include "database/SystemFunctions.h"
#include "database/procedures/Procedures.h"

#include "platform/text/Tcvn3.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QUuid>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The PostgreSQL server's maintenance database, reached from a thread of its own: databases are
// made and dropped there while the tests go on.
class ServerThread
{
public:
    /// Work on the maintenance connection; its error text, empty when it went through.
    using Work = std::function<QString(Connection &)>;

    ServerThread()
        : m_thread([this] { loop(); })
    {}
    /// Finishes what is queued first.
    ~ServerThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    std::shared_future<QString> post(Work work)
    {
        std::packaged_task<QString(Connection &)> task(std::move(work));
        std::shared_future<QString> done = task.get_future().share();
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(task));
        }
        m_wake.notify_one();
        return done;
    }

private:
    void loop()
    {
        // Qt's database connections stay on the thread that opened them.
        Connection server;
        for (;;) {
            std::packaged_task<QString(Connection &)> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_queue.empty()) {
                    return;
                }
                task = std::move(m_queue.front());
                m_queue.pop_front();
            }
            task(server);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<QString(Connection &)>> m_queue;
    bool m_stop = false;
    std::thread m_thread; // last: it starts with everything above in place
};

// A statement on the maintenance database.
ServerThread::Work statement(const QString &sql)
{
    return [sql](Connection &server) -> QString {
        const std::optional<ConnectionSettings> settings = TestDatabase::postgresServer();
        if (!settings) {
            return QStringLiteral("no PostgreSQL server (PARV_TEST_PG)\n");
        }
        if ((!server.isOpen() && !server.open(*settings)) || !server.execute(sql)) {
            const QString error
                = QStringLiteral("on the test server: ") + TestDatabase::errorsOf(server) + QLatin1Char('\n');
            server.close(); // opened afresh next time
            return error;
        }
        return {};
    };
}

// A database the program made once, that tests copy: the SQLite file or the PostgreSQL database.
struct Made
{
    QString source;
    QString error;
};

// A test's PostgreSQL database being made on the server's thread.
struct Copy
{
    QString name;
    std::shared_future<QString> made;
};

struct Templates
{
    QTemporaryDir folder; // the SQLite files, gone with the program
    std::map<std::pair<DatabaseKind, QString>, Made> made;
    QStringList postgres; // dropped when the tests are done
    std::unique_ptr<ServerThread> server;
    // The next test's copy of each PostgreSQL template (by name, empty for an empty database),
    // made while the current test runs.
    std::map<QString, Copy> nextCopy;
    std::optional<bool> fileCopy;
};

Templates &templates()
{
    static Templates all;
    return all;
}

ServerThread &server()
{
    std::unique_ptr<ServerThread> &thread = templates().server;
    if (!thread) {
        thread = std::make_unique<ServerThread>();
    }
    return *thread;
}

// A statement on the maintenance database, waited for.
bool serverExecute(const QString &sql, QString *error)
{
    const QString failure = server().post(statement(sql)).get();
    *error += failure;
    return failure.isEmpty();
}

// A statement on the maintenance database that nothing waits for: a failure is only logged.
void serverExecuteLater(const QString &sql)
{
    server().post([sql](Connection &connection) {
        const QString error = statement(sql)(connection);
        if (!error.isEmpty()) {
            qWarning("%s", qPrintable(error));
        }
        return error;
    });
}

QString uniqueName(const char *prefix)
{
    return QLatin1String(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(20);
}

QString dropStatement(const QString &name)
{
    return QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)");
}

// CREATE DATABASE with its options. The server's copy of the files (from version 15 on) is far
// quicker than its copy through the write-ahead log for databases this small.
QString createDatabase(const QString &name, const QString &from = {})
{
    Templates &all = templates();
    if (!all.fileCopy) {
        const QString version
            = server()
                  .post([](Connection &connection) {
                      const QString failure = statement(QStringLiteral("SELECT 1"))(connection);
                      return failure.isEmpty()
                                 ? connection
                                       .scalar(QStringLiteral("SELECT current_setting('server_version_num')"))
                                       .toString()
                                 : QString();
                  })
                  .get();
        all.fileCopy = version.toInt() >= 150000;
    }
    return QStringLiteral("CREATE DATABASE ") + name
           + (from.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + from)
           + (*all.fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString());
}

Copy startCopy(const QString &from)
{
    Copy copy{uniqueName("parv_test_"), {}};
    copy.made = server().post(statement(createDatabase(copy.name, from)));
    return copy;
}

// A test's copy of `from`: the one made while the test before ran, when there was one; the next
// test's is started at once.
Copy takeCopy(const QString &from)
{
    std::map<QString, Copy> &next = templates().nextCopy;
    auto found = next.find(from);
    Copy copy = found != next.end() ? found->second : startCopy(from);
    next.insert_or_assign(from, startCopy(from));
    return copy;
}

// A database that holds the current schema already, opened as the program opens it again:
// DatabaseSetup would only read the whole catalogue to find nothing to do.
bool openCopy(Connection &connection, const ConnectionSettings &settings)
{
    SystemFunctions::registerAll();
    Procedures::registerAll();
    return connection.open(settings);
}

// `target` (an SQLite file, or a PostgreSQL database not there yet) becomes a copy of `source`.
bool copyDatabase(const QString &source, const ConnectionSettings &target, QString *error)
{
    if (target.kind == DatabaseKind::PostgreSQL) {
        return serverExecute(createDatabase(target.database, source), error);
    }
    if (!TestDatabase::copyFile(source, target.file)) {
        *error += QStringLiteral("copying %1 to %2 failed\n").arg(source, target.file);
        return false;
    }
    return true;
}

const QString &schemaName()
{
    static const QString name = QStringLiteral("schema");
    return name;
}

// The schema at the current version: the same in every test program, so made once per build.
TestDatabase::Template schemaTemplate()
{
    return {schemaName(), {}, QStringLiteral("the schema")};
}

const Made &made(DatabaseKind kind, const TestDatabase::Template &contents);

// Makes the database of that kind and contents at `settings`: an SQLite file or a PostgreSQL
// database, neither there yet. The error text, empty when it was made; `created` tells whether a
// PostgreSQL database was created, whatever came after.
QString makeDatabase(DatabaseKind kind, const TestDatabase::Template &contents,
                     const ConnectionSettings &settings, bool *created)
{
    const bool schemaOnly = contents.name == schemaName();
    // Everything else starts as a copy of the schema.
    const Made *base = schemaOnly ? nullptr : &made(kind, schemaTemplate());
    *created = false;
    QString error;
    Connection connection;
    if (base && !base->error.isEmpty()) {
        error = base->error;
    } else if (schemaOnly) {
        if (kind == DatabaseKind::PostgreSQL) {
            *created = serverExecute(createDatabase(settings.database), &error);
        }
        if (error.isEmpty()) {
            const DatabaseSetup::Result setup = DatabaseSetup::open(connection, settings);
            if (setup.status != DatabaseSetup::Status::Created) {
                error = QStringLiteral("creating the schema: ") + setup.message + QLatin1Char('\n')
                        + TestDatabase::errorsOf(connection);
            }
        }
    } else if (copyDatabase(base->source, settings, &error)) {
        *created = kind == DatabaseKind::PostgreSQL;
        QString fillError;
        if (!openCopy(connection, settings)) {
            error = QStringLiteral("opening a copy of the schema: ") + TestDatabase::errorsOf(connection);
        } else if (contents.fill && !contents.fill(connection, &fillError)) {
            error = QStringLiteral("filling the database \"%1\": %2").arg(contents.name, fillError);
        }
    }
    // Nothing may stay connected to a template while it is copied.
    connection.close();
    return error;
}

// What the databases of every test program are made by: the build's libraries and the support's
// headers (the fills written there), by size and time. A change to any makes them anew.
const QString &buildStamp()
{
    static const QString stamp = [] {
        QStringList files;
        const QDir build(QStringLiteral(PARV_TEST_BUILD_DIR));
        const std::pair<QString, QString> places[]
            = {{build.filePath(QStringLiteral("src")), QStringLiteral("*.a")},
               {build.filePath(QStringLiteral("tools")), QStringLiteral("*.a")},
               {build.filePath(QStringLiteral("tests/support")), QStringLiteral("*.a")},
               {QStringLiteral(PARV_TEST_SOURCE_DIR "/tests/support"), QStringLiteral("*.h")}};
        for (const auto &[folder, pattern] : places) {
            QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo file = it.nextFileInfo();
                files << QStringLiteral("%1 %2 %3")
                             .arg(file.filePath())
                             .arg(file.size())
                             .arg(file.lastModified().toMSecsSinceEpoch());
            }
        }
        files.sort();
        return QString::fromLatin1(
            QCryptographicHash::hash(files.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Md5)
                .toHex()
                .left(12));
    }();
    return stamp;
}

// Every program holds its build stamp's cache folder in use for its whole run (a shared lock
// on the folder's "in-use" file), and the shared databases of another stamp go only when no
// program holds that stamp: a build finished, or a header of the tests saved, while tests run
// makes the programs started after it use a stamp of their own, and must not take away the
// caches the earlier ones still copy.
bool holdStampInUse(const QDir &stamped)
{
#ifdef Q_OS_UNIX
    static int held = -1;
    if (held >= 0) {
        return true;
    }
    const QByteArray path = QFile::encodeName(stamped.filePath(QStringLiteral("in-use")));
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!QDir().mkpath(stamped.path())) {
            return false;
        }
        const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            return false;
        }
        struct stat opened = {};
        struct stat there = {};
        // A cleaner that removed the folder while this waited leaves the lock on a file gone.
        if (::flock(fd, LOCK_SH) == 0 && ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &there) == 0
            && opened.st_ino == there.st_ino && opened.st_dev == there.st_dev) {
            held = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
#else
    Q_UNUSED(stamped);
    return true;
#endif
}

// Runs `remove` for a stamp no program holds in use; false when one does.
template<typename Remove>
bool whenNotInUse(const QDir &stamped, Remove remove)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(stamped.filePath(QStringLiteral("in-use")));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        remove(); // a stamp whose folder is gone, or made before folders were held
        return true;
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free) {
        remove();
    }
    ::close(fd);
    return free;
#else
    Q_UNUSED(stamped);
    Q_UNUSED(remove);
    return false;
#endif
}

QString digest(const QString &text, int length)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().left(length));
}

// The build tree, told apart from other trees at the same path (clones of one checkout mounted
// in turn where it lies, on a machine that shares one PostgreSQL server): a tree removes only
// its own earlier databases from the server, never another tree's that are in use.
QString buildTree()
{
    QString tree = QStringLiteral(PARV_TEST_BUILD_DIR);
#ifdef Q_OS_UNIX
    struct stat folder = {};
    if (::stat(PARV_TEST_BUILD_DIR, &folder) == 0) {
        tree += QStringLiteral(" %1 %2").arg(quint64(folder.st_dev)).arg(quint64(folder.st_ino));
    }
#endif
    return tree;
}

// The server's answer to a query on the maintenance database, waited for; empty on a failure.
QString serverScalar(const QString &sql, QString *error)
{
    QString value;
    const QString failure = server()
                                .post([sql, &value](Connection &connection) {
                                    const QString failed = statement(QStringLiteral("SELECT 1"))(connection);
                                    if (failed.isEmpty()) {
                                        value = connection.scalar(sql).toString();
                                    }
                                    return failed;
                                })
                                .get();
    *error += failure;
    return value;
}

// A database that every test program makes alike, made once per build and shared by all: the
// first program to ask makes it while the others wait on its lock, and each test copies it as it
// copies its program's own. SQLite files lie in the build tree's test cache, one folder per
// build stamp; PostgreSQL databases are named by the build tree and the stamp. The shared
// databases of an earlier build of the same tree go when a new one is made.
Made madeShared(DatabaseKind kind, const TestDatabase::Template &contents)
{
    Made result;
    const QString tree = digest(buildTree(), 8);
    const QString key = digest(contents.shared, 16);
    const QDir cache(QDir(QStringLiteral(PARV_TEST_BUILD_DIR)).filePath(QStringLiteral("test-cache")));
    const QDir stamped(cache.filePath(buildStamp()));
    if (!holdStampInUse(stamped)) {
        result.error = QStringLiteral("the test cache %1 cannot be made\n").arg(stamped.path());
        return result;
    }
    const QString kindName = kind == DatabaseKind::SQLite ? QStringLiteral("sqlite") : QStringLiteral("pg");
    QLockFile lock(stamped.filePath(QStringLiteral("%1-%2.lock").arg(key, kindName)));
    // However long the making takes, only a maker that died leaves its lock stale.
    lock.setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    if (!lock.lock()) {
        result.error = QStringLiteral("the test cache's lock %1 cannot be taken\n").arg(key);
        return result;
    }
    // A run whose tests take far longer elsewhere than here shows where: the wait or the making.
    if (waited.elapsed() > 5000) {
        qInfo("test cache %s (%s, %s): waited %.1f s for another program to make it", qPrintable(key),
              qPrintable(kindName), qPrintable(contents.name), waited.elapsed() / 1000.0);
    }
    QElapsedTimer making;
    making.start();
    const auto reportMaking = qScopeGuard([&] {
        if (making.elapsed() > 5000) {
            qInfo("test cache %s (%s, %s): made in %.1f s", qPrintable(key), qPrintable(kindName),
                  qPrintable(contents.name), making.elapsed() / 1000.0);
        }
    });
    bool created = false;
    if (kind == DatabaseKind::SQLite) {
        result.source = stamped.filePath(key + QStringLiteral(".sqlite"));
        if (QFileInfo::exists(result.source)) {
            return result;
        }
        for (const QString &earlier : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (earlier != buildStamp()) {
                const QDir folder(cache.filePath(earlier));
                whenNotInUse(folder, [&folder] { QDir(folder).removeRecursively(); });
            }
        }
        ConnectionSettings settings;
        settings.file = stamped.filePath(key + QStringLiteral(".part"));
        for (const QString &suffix :
             {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile::remove(settings.file + suffix); // left by a maker that died
        }
        result.error = makeDatabase(kind, contents, settings, &created);
        if (result.error.isEmpty() && !QFile::rename(settings.file, result.source)) {
            result.error = QStringLiteral("the test cache's %1 cannot be renamed\n").arg(settings.file);
        }
        return result;
    }
    const QString prefix = QStringLiteral("parv_cache_%1_").arg(tree);
    result.source = prefix + buildStamp() + QLatin1Char('_') + key;
    const QString there = serverScalar(
        QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '%1'").arg(result.source),
        &result.error);
    if (!result.error.isEmpty() || there == QLatin1String("1")) {
        return result;
    }
    // Names made of hexadecimal digits only: nothing to quote.
    const QString earlier = serverScalar(
        QStringLiteral("SELECT string_agg(datname, ' ') FROM pg_database WHERE datname LIKE '%1%' "
                       "AND datname NOT LIKE '%1%2%'")
            .arg(prefix, buildStamp()),
        &result.error);
    for (const QString &name : earlier.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString stamp = name.mid(prefix.size()).section(QLatin1Char('_'), 0, 0);
        whenNotInUse(QDir(cache.filePath(stamp)), [&name] { serverExecuteLater(dropStatement(name)); });
    }
    ConnectionSettings settings = *TestDatabase::postgresServer();
    settings.database = uniqueName("parv_part_");
    result.error = makeDatabase(kind, contents, settings, &created);
    if (result.error.isEmpty()) {
        serverExecute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(settings.database, result.source),
                      &result.error);
    }
    if (!result.error.isEmpty() && created) {
        serverExecuteLater(dropStatement(settings.database));
    }
    return result;
}

// The program's database of that kind and contents, made on first use.
const Made &made(DatabaseKind kind, const TestDatabase::Template &contents)
{
    Templates &all = templates();
    const auto key = std::make_pair(kind, contents.name);
    if (const auto found = all.made.find(key); found != all.made.end()) {
        return found->second;
    }
    Made result;
    if (!all.folder.isValid()) {
        result.error = QStringLiteral("no temporary folder: ") + all.folder.errorString();
    } else if (kind == DatabaseKind::PostgreSQL && !TestDatabase::postgresServer()) {
        result.error = QStringLiteral("no PostgreSQL server (PARV_TEST_PG)");
    } else if (!contents.shared.isEmpty()) {
        result = madeShared(kind, contents);
    } else {
        ConnectionSettings settings;
        if (kind == DatabaseKind::SQLite) {
            settings.file = all.folder.filePath(uniqueName("template-") + QStringLiteral(".sqlite"));
            result.source = settings.file;
        } else {
            settings = *TestDatabase::postgresServer();
            settings.database = uniqueName("parv_tmpl_");
            result.source = settings.database;
        }
        bool created = false;
        result.error = makeDatabase(kind, contents, settings, &created);
        if (created) {
            all.postgres.append(settings.database);
        }
    }
    return all.made.emplace(key, result).first->second;
}

} // namespace

TestDatabase::TestDatabase(DatabaseKind kind, Contents contents)
{
    if (contents == Contents::Schema) {
        const Template schema = schemaTemplate();
        setUp(kind, &schema);
    } else {
        setUp(kind, nullptr);
    }
}

TestDatabase::TestDatabase(DatabaseKind kind, const Template &contents)
{
    setUp(kind, &contents);
}

TestDatabase::TestDatabase(const QString &file, Contents contents)
{
    const Template schema = schemaTemplate();
    setUp(DatabaseKind::SQLite, contents == Contents::Schema ? &schema : nullptr, file);
}

void TestDatabase::setUp(DatabaseKind kind, const Template *contents, const QString &file)
{
    // The schema's TCVN2Unicode is built from the character tables: use the source tree's when
    // none lie beside the test program.
    const QString sourceDir = qEnvironmentVariable("PARV_SOURCE_DIR");
    if (!QFileInfo::exists(QDir(Tcvn3::tableFolder()).filePath(QStringLiteral("TCVNVowels.txt")))
        && !sourceDir.isEmpty()) {
        Tcvn3::setTableFolder(QDir(sourceDir).filePath(QStringLiteral("resources")));
    }

    m_settings.kind = kind;
    if (kind == DatabaseKind::PostgreSQL && !postgresServer()) {
        m_skipped = true;
        return;
    }
    const Made *from = contents ? &made(kind, *contents) : nullptr;
    if (from && !from->error.isEmpty()) {
        m_errorText = from->error;
        return;
    }
    if (kind == DatabaseKind::SQLite) {
        if (!m_dir.isValid()) {
            m_errorText = QStringLiteral("no temporary folder: ") + m_dir.errorString();
            return;
        }
        m_settings.file = file.isEmpty() ? m_dir.filePath(QStringLiteral("test.sqlite")) : file;
        if (from && !copyDatabase(from->source, m_settings, &m_errorText)) {
            return;
        }
    } else if (!setUpPostgres(from ? from->source : QString())) {
        return;
    }

    if (!(from ? openCopy(m_connection, m_settings) : m_connection.open(m_settings))) {
        m_errorText += QStringLiteral("opening the test database failed: ") + errorsOf(m_connection);
        m_connection.close();
    }
}

TestDatabase::~TestDatabase()
{
    m_connection.close();
    if (!m_pgDatabase.isEmpty()) {
        // Dropped while the next test runs.
        serverExecuteLater(dropStatement(m_pgDatabase));
    }
}

std::optional<ConnectionSettings> TestDatabase::postgresServer()
{
    const QString text = qEnvironmentVariable("PARV_TEST_PG").trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::optional<ConnectionSettings> s = ConnectionSettings::fromConnectionText(text);
    if (s && s->database.isEmpty()) {
        s->database = QStringLiteral("postgres"); // the maintenance database; tests make their own
    }
    return s;
}

bool TestDatabase::setUpPostgres(const QString &templateName)
{
    const std::optional<ConnectionSettings> server = postgresServer();
    if (!server) {
        m_skipped = true;
        return false;
    }
    const Copy copy = takeCopy(templateName);
    m_settings = *server;
    m_settings.database = copy.name;
    m_pgDatabase = copy.name;
    const QString failure = copy.made.get();
    m_errorText += failure;
    return failure.isEmpty();
}

void TestDatabase::dropServerDatabases()
{
    Templates &all = templates();
    if (!all.server) {
        return;
    }
    // The queue runs in order: every copy is made before its template goes.
    for (const auto &[from, copy] : all.nextCopy) {
        serverExecuteLater(dropStatement(copy.name));
    }
    for (const QString &name : std::as_const(all.postgres)) {
        serverExecuteLater(dropStatement(name));
    }
    all.nextCopy.clear();
    all.postgres.clear();
    all.server.reset();
}

void TestDatabase::addKindRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    for (const auto &[name, kind] : kinds()) {
        QTest::newRow(qPrintable(name)) << kind;
    }
}

QList<std::pair<QString, DatabaseKind>> TestDatabase::kinds()
{
    return {{QStringLiteral("sqlite"), DatabaseKind::SQLite},
            {QStringLiteral("postgresql"), DatabaseKind::PostgreSQL}};
}

bool TestDatabase::copyFile(const QString &source, const QString &target)
{
    // QFile::copy syncs every copy to the disk: on a busy machine the templates and databases
    // that each test copies spent most of its time waiting for that.
    std::error_code error;
    return std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                                      QFile::encodeName(target).toStdString(), error);
}

QString TestDatabase::errorsOf(const Connection &connection)
{
    QStringList lines;
    for (const ProviderError &e : connection.errors()) {
        lines.append(
            QStringLiteral("[%1 %2 %3] %4").arg(e.source).arg(e.number).arg(e.sqlState, e.description));
    }
    lines.append(QStringLiteral("SQL: ") + connection.lastSql());
    return lines.join(QLatin1Char('\n'));
}
