// The export declaration's rules on a large declaration: the goods check and the taxes of 500
// goods lines at the save, one grid edit, the header checks and the state table.

#include "declarations/forms/ExportDeclarationChecks.h"
#include "declarations/forms/ExportDeclarationMath.h"
#include "declarations/forms/ExportDeclarationStates.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 500;

QList<ExportDeclarationMath::TaxLine> taxLines()
{
    QList<ExportDeclarationMath::TaxLine> lines;
    for (int i = 0; i < kLines; ++i) {
        ExportDeclarationMath::TaxLine l;
        l.LUONG = 10.0 + i;
        l.DGIA_KB = 2.5;
        l.TS_XNK = i % 4 == 0 ? QVariant(2.0) : QVariant();
        l.TS_TTDB = i % 3 == 0 ? QVariant(20.0) : QVariant();
        l.TS_VAT = 10.0;
        l.TRIGIA_THUKHAC = i % 5 == 0 ? QVariant(50.0) : QVariant();
        lines.append(l);
    }
    return lines;
}

void BM_ExportTinhThue(benchmark::State &state)
{
    const QList<ExportDeclarationMath::TaxLine> lines = taxLines();
    ExportDeclarationMath::TaxHeader header;
    header.TYGIA_VND = QStringLiteral("23050.5");
    header.PhiVC = QStringLiteral("1200");
    header.PhiBH = QStringLiteral("35.5");
    for (const auto &l : lines) {
        header.TongTriGiaHang += l.LUONG.toDouble() * l.DGIA_KB.toDouble();
    }
    header.CurrentMaHQ = state.range(0) ? QStringLiteral("N34H") : QStringLiteral("C01A");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportDeclarationMath::TinhThue(header, lines));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ExportTinhThue)->Arg(0)->Arg(1);

void BM_ExportGoodsCheck(benchmark::State &state)
{
    ExportDeclarationChecks::GoodsCheckInput input;
    for (int i = 0; i < kLines; ++i) {
        input.lines.append({QStringLiteral("SP%1").arg(i % 40), QStringLiteral("Ao so mi"),
                            QStringLiteral("6205"), 10.0 + i, QStringLiteral("CAI"), 2.5, (10.0 + i) * 2.5,
                            QStringLiteral("JP")});
    }
    input.isDeclared = [](const QString &) { return true; };
    input.countsNorms = true;
    input.hasNorm = [](const QString &code) { return !code.endsWith(u'7'); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportDeclarationChecks::IsValidHangDK(input));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ExportGoodsCheck);

void BM_ExportGridCell(benchmark::State &state)
{
    const ExportDeclarationMath::GridCells row{{5, 12.0},  {7, 2.5},   {8, 30.0}, {10, 2.0},
                                               {12, 20.0}, {14, 10.0}, {21, 4.0}};
    const QVariant rate(QStringLiteral("23050.5"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportDeclarationMath::TinhGiaTriHang(row, 8, rate));
    }
}
BENCHMARK(BM_ExportGridCell);

void BM_ExportHeaderChecks(benchmark::State &state)
{
    ExportDeclarationChecks::HeaderValues v;
    v.txtDV_DT = v.cmbSNUOC = v.cmbSCUAKHAU = v.txtMA_NT = QStringLiteral("x");
    v.cmbSDKGH = QStringLiteral("FOB");
    v.cmbSDKGH_Ma_GH = QStringLiteral("FOB");
    v.txtTYGIA_VND = QStringLiteral("23050.5");
    v.cmbSPTTT = QStringLiteral("TTR");
    v.cmbSPTTT_Ma_PTTT = QStringLiteral("TTR");
    v.txtSO_KIEN = v.txtTR_LUONG_Gross = v.txtTR_LUONG_Net = QStringLiteral("12");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportDeclarationChecks::IsToKhaiXuatValid(v).passed());
    }
}
BENCHMARK(BM_ExportHeaderChecks);

void BM_ExportSetTTForm(benchmark::State &state)
{
    DeclarationStateRules::StateInput input;
    input.TTTK = QStringLiteral("E");
    input.key_ToKhaiID = 7;
    input.isEditMode = true;
    input.sKDT_WAITING = QStringLiteral("Yes");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeclarationStateRules::SetTTForm(ExportDeclarationStates::form(), input));
    }
}
BENCHMARK(BM_ExportSetTTForm);

} // namespace
