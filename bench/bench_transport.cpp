// The text work of a queue send on a large declaration: normalising the message, wrapping it
// in the envelope, and repairing a large answer with loose ampersands.
#include "BenchSupport.h"
#include "exchange/Transport.h"

#include <benchmark/benchmark.h>

namespace {

QString largeMessage(int lines)
{
    QString out = QStringLiteral("<Root><SXXK><DU_LIEU>");
    for (int i = 0; i < lines; ++i) {
        out += QStringLiteral("<HANG STT='%1' TEN='H\u00e0ng morvane123456789A&amp;B' LUONG='12.5' DGIA='3.25'/>").arg(i);
    }
    return out + QStringLiteral("</DU_LIEU></SXXK></Root>");
}

void BM_NormaliseAndWrap(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    const QString message = largeMessage(int(state.range(0)));
    for (auto _ : state) {
        const QString content = Transport::ChuanMSGXML(message);
        benchmark::DoNotOptimize(Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("REF"), content, 1, 1));
    }
    state.SetBytesProcessed(state.iterations() * message.size() * 2);
}
BENCHMARK(BM_NormaliseAndWrap)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RepairAmpersands(benchmark::State &state)
{
    QString answer;
    for (int i = 0; i < state.range(0); ++i) {
        answer += QStringLiteral("<L>A & B &amp; C &#39; D &lt;</L>");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Transport::repairAmpersands(answer));
    }
    state.SetBytesProcessed(state.iterations() * answer.size() * 2);
}
BENCHMARK(BM_RepairAmpersands)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace
