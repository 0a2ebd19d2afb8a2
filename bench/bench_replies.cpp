// Judging customs' replies: 1,000 fetched queue answers read through the dispatcher's reading
// (envelope, Err and TrangThai, the business reply inside) and their registration receipts.

#include "declarations/forms/DeclarationReplies.h"
#include "platform/xml/XmlDocument.h"

#include <benchmark/benchmark.h>

namespace {

QString answer(int n)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Envelope><Header><Subject><type>1</type>"
                          "<function>1</function><reference>R%1</reference></Subject></Header><Body><Content>"
                          "<Root Err='no' TrangThai='yes'><SXXK TRANG_THAI='THANH CONG'>"
                          "<DU_LIEU SO_TN='%1' NAM_TN='2026'/></SXXK></Root></Content></Body></Envelope>")
        .arg(n);
}

void BM_JudgeRegistrationReplies1000(benchmark::State &state)
{
    QStringList texts;
    for (int i = 1; i <= 1000; ++i) {
        texts << answer(i);
    }
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &text : texts) {
            XmlDocument doc;
            doc.loadXml(text);
            const DeclarationReplies::QueueReply reply = DeclarationReplies::readQueueReply(doc);
            const DeclarationReplies::BusinessReply receipt
                = DeclarationReplies::readBusinessReply(reply.kind(), reply.business);
            sum += receipt.soTN;
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_JudgeRegistrationReplies1000)->Unit(benchmark::kMillisecond);
