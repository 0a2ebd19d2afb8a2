// The adjustment editor's rules: the recomputation of a line at each keystroke in the quantity
// (every step runs) and the checks of a 500-line set before it is stored.

#include "declarations/stages/AdjustmentRules.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 500;

QVariantMap line(int i)
{
    return {{QStringLiteral("MA_NPL_SP"), QStringLiteral("NPL%1").arg(i)},
            {QStringLiteral("TEN_HANG"), QStringLiteral("V¶i")},
            {QStringLiteral("MA_HANGKB"), QStringLiteral("5208")},
            {QStringLiteral("NUOC_XX"), QStringLiteral("CN")},
            {QStringLiteral("LUONG"), QString::number(10 + i)},
            {QStringLiteral("MA_DVT"), QStringLiteral("MET")},
            {QStringLiteral("DGIA_KB"), QStringLiteral("2.5")},
            {QStringLiteral("TRIGIA_KB"), 25.0 + i},
            {QStringLiteral("TS_XNK"), 10.0},
            {QStringLiteral("TS_TTDB"), 20.0},
            {QStringLiteral("TS_VAT"), 10.0},
            {QStringLiteral("TYLE_THUKHAC"), 2.0}};
}

void BM_AdjustmentLineOnQuantity(benchmark::State &state)
{
    const QVariantMap cells = line(7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AdjustmentRules::computeLine(cells, QStringLiteral("LUONG"), 16000.0));
    }
}
BENCHMARK(BM_AdjustmentLineOnQuantity);

void BM_AdjustmentCheckSet(benchmark::State &state)
{
    QList<QVariantMap> lines;
    for (int i = 0; i < kLines; ++i) {
        lines.append(line(i));
    }
    const AdjustmentRules::CodeKnown known = [](const QString &) { return true; };
    for (auto _ : state) {
        int refused = 0;
        for (const QVariantMap &l : lines) {
            refused += AdjustmentRules::checkLine(l, known) ? 1 : 0;
        }
        benchmark::DoNotOptimize(refused);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_AdjustmentCheckSet);

} // namespace
