// Local-time conversions as the reports, the workbook writer and the row writer make them: 10,000
// instants shown in local time and local wall times turned back, with TZ not set (the C library
// looks at its zone file on each) and with the zone the programs keep at start.

#include "platform/core/LocalTime.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <ctime>
#include <optional>

namespace {

constexpr int kInstants = 10000;

// Argument: 0 TZ not set, 1 the zone kept as the programs keep it.
void BM_LocalTimeConversions(benchmark::State &state)
{
    const std::optional<QByteArray> started
        = qEnvironmentVariableIsSet("TZ") ? std::optional<QByteArray>(qgetenv("TZ")) : std::nullopt;
    qunsetenv("TZ");
    tzset();
    if (state.range(0) == 1) {
        LocalTime::keepSystemZone();
    }
    const qint64 first = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    qint64 sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kInstants; ++i) {
            const QDateTime local
                = QDateTime::fromMSecsSinceEpoch(first + qint64(i) * 3'150'000, Qt::LocalTime);
            const QDateTime wall(local.date(), local.time(), Qt::LocalTime);
            sum += wall.toMSecsSinceEpoch() + local.toString(QStringLiteral("dd/MM/yyyy HH:mm")).size();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kInstants);
    if (started) {
        qputenv("TZ", *started);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

} // namespace

BENCHMARK(BM_LocalTimeConversions)->ArgNames({"kept"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
