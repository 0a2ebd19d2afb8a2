// The import declaration's rules on a large declaration: the taxes of 500 goods lines at the save,
// the fitting of a save's values, the header checks and the state table.

#include "declarations/forms/ImportDeclarationChecks.h"
#include "declarations/forms/ImportDeclarationMath.h"
#include "declarations/forms/ImportDeclarationStates.h"
#include "declarations/forms/ValueFitting.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

using namespace ImportDeclarationMath;

constexpr int kLines = 500;

QList<TaxLine> goodsLines()
{
    QList<TaxLine> lines;
    for (int i = 0; i < kLines; ++i) {
        TaxLine l;
        l.LUONG = 10.0 + i;
        l.DGIA_KB = 2.5;
        l.TRIGIA_KB = (10.0 + i) * 2.5;
        l.TS_XNK = 10.0;
        l.TS_TTDB = i % 3 == 0 ? QVariant(20.0) : QVariant();
        l.TS_VAT = 10.0;
        l.TRIGIA_THUKHAC = i % 5 == 0 ? QVariant(50.0) : QVariant();
        lines.append(l);
    }
    return lines;
}

void BM_TinhThue(benchmark::State &state)
{
    const QList<TaxLine> lines = goodsLines();
    double total = 0;
    for (const TaxLine &l : lines) {
        total += l.TRIGIA_KB.toDouble();
    }
    TaxHeader header;
    header.TYGIA_VND = QStringLiteral("16050");
    header.TongTGKB = QString::number(total);
    header.PhiVC = QStringLiteral("1200");
    header.PhiBH = QStringLiteral("35.5");
    header.isUseHeSoCIFDN = 1;
    header.isUseHeSoI = state.range(0);
    header.HeSoCIFDN = 1.05;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TinhThue(header, lines));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_TinhThue)->Arg(0)->Arg(1);

void BM_GridCell(benchmark::State &state)
{
    const GridCells row{{5, 12.0}, {7, 2.5}, {8, 30.0}, {10, 10.0}, {12, 20.0}, {14, 10.0}};
    const GridInputs inputs{QStringLiteral("16050"), 1.05, 0.9144};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TinhGiaTriHang(row, 5, inputs));
    }
}
BENCHMARK(BM_GridCell);

// One goods line's values as the storage passes them: texts, numbers, dates.
void BM_GetValidData(benchmark::State &state)
{
    const QList<QPair<QVariant, qint32>> values{{QStringLiteral("  Vai cotton 100%  "), 1},
                                                {QStringLiteral("12.5"), 2},
                                                {QDate(2026, 3, 5), 3},
                                                {QVariant(), 4},
                                                {QStringLiteral("abc"), 2},
                                                {QStringLiteral("5/3/2026"), 3},
                                                {QStringLiteral("NPL-0001"), 1},
                                                {1234.5, 4}};
    for (auto _ : state) {
        for (const auto &v : values) {
            benchmark::DoNotOptimize(GetValidData(v.first, v.second, 1, false));
        }
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_GetValidData);

void BM_HeaderChecks(benchmark::State &state)
{
    ImportDeclarationChecks::HeaderValues v;
    v.txtDV_DT = v.cmbPTVT = v.txtTen_PTVT = v.cmbSNUOC = v.txtNUOC_XK = QStringLiteral("x");
    v.cmbPTVT_Ma_PTVT = v.cmbPTVT_Ten_PTVT = QStringLiteral("x");
    v.txtNGAYDEN = QStringLiteral("05/03/2026");
    v.cmbSCUAKHAU = v.txtMa_CK = v.txtMA_NT = QStringLiteral("x");
    v.cmbSDKGH = QStringLiteral("CIF");
    v.cmbSDKGH_Ma_GH = QStringLiteral("CIF");
    v.txtTYGIA_VND = v.txtTYGIA_USD = QStringLiteral("16050");
    v.cmbSPTTT = QStringLiteral("TTR");
    v.cmbSPTTT_Ma_PTTT = QStringLiteral("TTR");
    v.txtSO_KIEN = v.txtTR_LUONG_Gross = v.txtTR_LUONG_Net = QStringLiteral("12");
    v.txtHeSoDoiCIFDN = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ImportDeclarationChecks::IsToKhaiNhapValid(v).passed());
    }
}
BENCHMARK(BM_HeaderChecks);

void BM_SetTTForm(benchmark::State &state)
{
    ImportDeclarationStates::StateInput input;
    input.TTTK = QStringLiteral("E");
    input.key_ToKhaiID = 7;
    input.isEditMode = true;
    input.sKDT_WAITING = QStringLiteral("Yes");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ImportDeclarationStates::SetTTForm(input));
    }
}
BENCHMARK(BM_SetTTForm);

} // namespace

