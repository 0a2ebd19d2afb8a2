// Finding declarations by their customs key (SOTK, MA_LH, MA_HQ, NAMDK) in a synthetic year:
// 1,000 look-ups with the schema's index, and with the table read whole for comparison. On
// SQLite always; on PostgreSQL too when PARV_TEST_PG names a server ("host=... port=... user=...
// password=...", as for the tests), in a database made for the run and dropped after it.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/text/Tcvn3.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kLookUps = 1000;
const QString kIndex = QStringLiteral("IX_DTOKHAIMD_SOTK_MA_LH_MA_HQ_NAMDK");
const QString kLookUp = QStringLiteral("SELECT _DToKhaiMDID, TTTK FROM DTOKHAIMD"
                                       " WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?");

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("declaration look-up", what, &connection);
}

// A synthetic year written once, and 1,000 customs keys of its registered declarations.
struct YearDatabase
{
    QTemporaryDir dir;
    std::optional<ConnectionSettings> server; // PostgreSQL: where the database was made
    QString madeDatabase;
    Connection connection;
    QList<QVariantList> keys;

    explicit YearDatabase(DatabaseKind kind)
    {
        ConnectionSettings settings;
        if (kind == DatabaseKind::SQLite) {
            settings.file = dir.filePath(QStringLiteral("year.sqlite"));
        } else {
            // The database's text functions are built from the character tables of the source tree.
            Tcvn3::setTableFolder(
                QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../resources")));
            server = BenchSupport::postgresServer();
            madeDatabase = QStringLiteral("parv_bench_lookup_%1").arg(QCoreApplication::applicationPid());
            settings = *server;
            settings.database = madeDatabase;
            Connection admin;
            if (!admin.open(*server)
                || !admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + madeDatabase)
                || !admin.execute(QStringLiteral("CREATE DATABASE ") + madeDatabase)) {
                fail(admin, "making the PostgreSQL database");
            }
        }
        QString error;
        if (DatabaseSetup::open(connection, settings).status != DatabaseSetup::Status::Created
            || !SampleWriter::write(connection, SampleYear(SampleSettings{}), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        std::optional<QSqlQuery> q
            = connection.select(QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DTOKHAIMD"
                                               " WHERE SOTK IS NOT NULL ORDER BY _DToKhaiMDID"));
        while (q && q->next() && keys.size() < kLookUps) {
            keys.append({q->value(0), q->value(1), q->value(2), q->value(3)});
        }
        if (keys.size() < kLookUps) {
            fail(connection, "too few registered declarations");
        }
    }
    ~YearDatabase()
    {
        connection.close();
        if (server) {
            Connection admin;
            if (admin.open(*server)) {
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + madeDatabase);
            }
        }
    }

    // The index as the run wants it; made or dropped outside the timing.
    void useIndex(bool use)
    {
        const bool ok
            = use ? connection.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + kIndex
                                       + QStringLiteral(" ON DTOKHAIMD (SOTK, MA_LH, MA_HQ, NAMDK)"))
                  : connection.execute(QStringLiteral("DROP INDEX IF EXISTS ") + kIndex);
        if (!ok
            || (kind() == DatabaseKind::PostgreSQL
                && !connection.execute(QStringLiteral("ANALYZE DTOKHAIMD")))) {
            fail(connection, "changing the index");
        }
    }
    DatabaseKind kind() const { return connection.kind(); }
};

YearDatabase *database(DatabaseKind kind)
{
    static std::unique_ptr<YearDatabase> sqlite;
    static std::unique_ptr<YearDatabase> postgres;
    std::unique_ptr<YearDatabase> &db = kind == DatabaseKind::SQLite ? sqlite : postgres;
    if (!db && (kind == DatabaseKind::SQLite || BenchSupport::postgresServer())) {
        db = std::make_unique<YearDatabase>(kind);
    }
    return db.get();
}

// Arguments: the database (0 SQLite, 1 PostgreSQL) and whether the index is there.
void BM_DeclarationByCustomsKey(benchmark::State &state)
{
    YearDatabase *db = database(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    db->useIndex(state.range(1) != 0);
    for (auto _ : state) {
        int found = 0;
        for (const QVariantList &key : db->keys) {
            std::optional<QSqlQuery> q = db->connection.select(kLookUp, key);
            found += q && q->next() ? 1 : 0;
        }
        if (found != kLookUps) {
            state.SkipWithError("a declaration was not found");
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookUps);
}

} // namespace

BENCHMARK(BM_DeclarationByCustomsKey)
    ->ArgNames({"postgresql", "indexed"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
