// The catalogue update of one reference table (SNUOC) from a catalogue-service reply far larger
// than any real one (50 MB, about 420,000 rows), served from 127.0.0.1 as it is made. The table
// already holds nine keys in ten, so the update reads the reply, looks up every key and adds the
// tenth. Once with the reply cap raised to 64 MB (MakerMaxReplyMB; the reply is read), once with
// the cap as it comes (16 MB; the reply is refused). `peak_MB` is the peak resident memory of the
// update alone, `rss_before_MB` what the process held before it. SQLite.

#include "BenchSupport.h"
#include "LoopbackBody.h"
#include "platform/data/RowWriter.h"
#include "platform/settings/RegPrg.h"
#include "transfer/xmlfiles/clsImportDanhMuc.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr unsigned long long kReplyBytes = 50ull * 1024 * 1024;
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><SNUOCs>";
const std::string kTail = "</SNUOCs></Root>";

std::string key(long i)
{
    char text[32];
    std::snprintf(text, sizeof text, "K%07ld", i);
    return text;
}

// One row of the reply; every row is as long as the others.
std::string row(long i)
{
    return "<SNUOC><Data><MA_NUOC>" + key(i) + "</MA_NUOC><TEN_NUOC>Nuoc so " + key(i)
           + " xxxxxxxxxx</TEN_NUOC><HienThi>1</HienThi></Data></SNUOC>";
}

long rowCount()
{
    return long((kReplyBytes - kHead.size() - kTail.size()) / row(0).size());
}

unsigned long long replyLength()
{
    return kHead.size() + (unsigned long long)rowCount() * row(0).size() + kTail.size();
}

struct Fixture
{
    BenchSupport::EnterpriseDatabase db{"catalogue reply"};
    LoopbackBody::Server server{replyLength(),
                                [] {
                                    return [i = -1L](std::string &piece) mutable {
                                        if (i < 0) {
                                            piece = kHead;
                                            i = 0;
                                        }
                                        for (; i < rowCount() && piece.size() < 65536; ++i) {
                                            piece += row(i);
                                        }
                                        if (i == rowCount()) {
                                            piece += kTail;
                                            return false;
                                        }
                                        return true;
                                    };
                                },
                                "text/xml; charset=utf-8"};

    Fixture()
    {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"),
                        QStringLiteral("127.0.0.1:%1").arg(server.port()));
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                        QStringLiteral("MakerTimeoutMs"), QStringLiteral("600000"));
        reset();
    }

    // Nine keys in ten held, the tenth for the update to add.
    void reset()
    {
        if (!db.connection.execute(QStringLiteral("DELETE FROM SNUOC"))
            || !db.connection.beginTransaction()) {
            BenchSupport::fail("catalogue reply", "clearing SNUOC", &db.connection);
        }
        RowWriter writer(db.connection, QStringLiteral("SNUOC"),
                         {QStringLiteral("MA_NUOC"), QStringLiteral("TEN_NUOC")});
        for (long i = 0; i < rowCount(); ++i) {
            if (i % 10 == 0) {
                continue;
            }
            writer.setText(0, QString::fromStdString(key(i)));
            writer.setText(1, QStringLiteral("held"));
            if (!writer.addRow()) {
                BenchSupport::fail("catalogue reply", "filling SNUOC", &db.connection);
            }
        }
        if (!writer.finish() || !db.connection.commit()) {
            BenchSupport::fail("catalogue reply", "filling SNUOC", &db.connection);
        }
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_CatalogueReply(benchmark::State &state)
{
    Fixture &f = BenchSupport::madeOnce(g_fixture);
    const int cap = int(state.range(0));
    SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("MakerMaxReplyMB"),
                    cap > 0 ? QString::number(cap) : QString());
    const double before = LoopbackBody::statusMegabytes("VmRSS");
    LoopbackBody::resetPeak();
    QString result;
    for (auto _ : state) {
        clsImportDanhMuc importer;
        result = importer.importDanhMuc(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC"));
    }
    state.counters["peak_MB"] = LoopbackBody::statusMegabytes("VmHWM");
    state.counters["rss_before_MB"] = before;
    state.counters["reply_MB"] = double(replyLength()) / 1048576.0;
    state.counters["rows"]
        = double(f.db.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM SNUOC")).toLongLong());
    state.counters["refused"] = result == clsImportDanhMuc::failureText() ? 1 : 0;
    f.reset();
}
// 64: the cap raised so the reply is read; 0: the cap as it comes.
BENCHMARK(BM_CatalogueReply)->Arg(64)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        g_fixture.reset();
    });
}
