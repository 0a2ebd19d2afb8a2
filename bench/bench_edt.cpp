// BC18 and BC19 for offices without machine settlement on the synthetic year's dossier (scale 1
// unless PARV_BENCH_SCALE says otherwise) once the second engine has run it: each report whole,
// and its first part of a plan at the default 200 pages a part. On SQLite always; on PostgreSQL
// too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "common/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Connection.h"
#include "reports/paged/PagedPlan.h"
#include "reports/version2/ThanhLyE_BC_DT.h"

#include <benchmark/benchmark.h>

namespace {

const QString kBc18 = QStringLiteral("BCTT79_18_E1_DT");
const QString kBc19 = QStringLiteral("BCTT79_19_E_DT");

// The year written into a database of its own, its last dossier run by the second engine as the
// dossier window runs it, logged on as its enterprise at its office.
struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    qint32 batch = 0;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_edt")
    {
        QString error;
        if (DatabaseSetup::open(connection, made.settings()).status != DatabaseSetup::Status::Created
            || !SampleWriter::write(
                connection,
                SampleYear(SampleSettings{.scale = BenchSupport::yearScale(), .settlement = true}), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            BenchSupport::fail("BC18 and BC19", "writing the year", &connection);
        }
        if (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            BenchSupport::fail("BC18 and BC19", "analysing the year", &connection);
        }
        const qint32 dossier = EngineRunner::lastDossier(connection);
        use();
        const QString text = EngineRunner::runThroughWindow(connection, 2, dossier);
        if (!text.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            BenchSupport::fail("BC18 and BC19", "running the second engine", &connection);
        }
        batch = connection
                    .scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                            {dossier})
                    .toInt();
        const QDir generated(QCoreApplication::applicationDirPath()
                             + QStringLiteral("/../resources/templates"));
        const QDir folder(AppPaths::folder(AppPaths::Folder::Template));
        QDir().mkpath(folder.path());
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Tempts));
        for (const char *name : {"BCTT79_18_DT.xlsx", "BCTT79_19_DT.xlsx"}) {
            const QString file = QLatin1String(name);
            if (!folder.exists(file) && !QFile::copy(generated.filePath(file), folder.filePath(file))) {
                BenchSupport::fail("BC18 and BC19", "copying the generated templates", &connection);
            }
        }
    }
    ~YearDatabase() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
};

BenchSupport::PerKind<YearDatabase> years;

qint32 firstPart(const QString &code, qint32 batch)
{
    return gConn()
        .scalar(QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = ? AND LAN_TL = ? AND MA_DV = ? "
                               "AND MA_HQ = ? AND STT = 1"),
                {code, batch, Global::state().Key_MADNCurr, Global::state().MaHQ})
        .toInt();
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL), report (0 BC18, 1 BC19), what (0 the whole
// report, 1 its first part at 200 pages).
void BM_Edt(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const bool bc18 = state.range(1) == 0;
    const bool part = state.range(2) == 1;
    const QString &code = bc18 ? kBc18 : kBc19;
    state.SetLabel(
        QString(code + (part ? QStringLiteral(" first part") : QStringLiteral(" whole"))).toStdString());
    if (part && firstPart(code, db->batch) == 0
        && PagedPlan::build(code, db->batch, 200) != PagedPlan::Planned::Written) {
        state.SkipWithError("no plan");
        return;
    }
    for (auto _ : state) {
        const qint32 id = part ? firstPart(code, db->batch) : 0;
        const SettlementReport::Outcome written = bc18 ? ThanhLyE_BC::InBCTT79_18_E1_DT(db->batch, id, false)
                                                       : ThanhLyE_BC_DT::InBCTT79_19_E_DT(db->batch, id);
        if (written != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            return;
        }
    }
    state.counters["rows"]
        = gConn()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM ")
                          + (bc18 ? QStringLiteral("ETLNPLSD") : QStringLiteral("ETLNPLSD_TH"))
                          + QStringLiteral(" WHERE LAN_TL = ?"),
                      {db->batch})
              .toDouble();
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int report : {0, 1}) {
            for (int what : {0, 1}) {
                b->Args({kind, report, what});
            }
        }
    }
}

} // namespace

BENCHMARK(BM_Edt)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char *argv[])
{
    Dialogs::install(std::make_unique<BenchSupport::CountingDialogs>());
    Procedures::registerAll();
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] { installCommon(); });
}
