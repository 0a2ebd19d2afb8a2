// One declaration file far larger than any real one (50 MB: a header and some 60,000 goods lines
// with every column of the goods-line table) read into a new declaration by ImportToKhai, on
// SQLite. The file is written row by row beforehand, so making it costs no memory. `peak_MB` is
// the peak resident memory of the import alone, `rss_before_MB` what the process held before it,
// and `bytes_per_byte` the import's growth over the size of the file.

#include "BenchSupport.h"
#include "LoopbackBody.h"
#include "database/Schema.h"
#include "transfer/xmlfiles/clsExportToKhai.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint64 kFileBytes = 50ll * 1024 * 1024;
constexpr int kMaterials = 1000;
const QString kEnterprise = QStringLiteral("0100100100");

QString materialCode(long i)
{
    return QStringLiteral("NPL%1").arg(i % kMaterials, 5, 10, QLatin1Char('0'));
}

// A value of the column's type that fits it, as an export writes it.
QString valueOf(const SqlColumn &c, long line)
{
    const QString name = c.name.toUpper();
    if (name == QLatin1String("DHANGMDDKID")) {
        return QString::number(line + 1);
    }
    if (name == QLatin1String("_DTOKHAIMDID")) {
        return QStringLiteral("1");
    }
    if (name == QLatin1String("MA_PHU") || name == QLatin1String("STTHANG")) {
        return QString::number(line + 1); // unique in a declaration
    }
    if (name == QLatin1String("MA_NPL_SP")) {
        return materialCode(line);
    }
    if (name == QLatin1String("MA_LH")) {
        return QStringLiteral("NSX01");
    }
    if (name == QLatin1String("MA_HQ")) {
        return QStringLiteral("C34C");
    }
    if (name == QLatin1String("MA_DV")) {
        return kEnterprise;
    }
    switch (c.type) {
    case SqlType::Text:
        return c.size > 0 && c.size < 4 ? QStringLiteral("A") : QStringLiteral("Line %1").arg(line % 1000);
    case SqlType::Int16:
    case SqlType::Int32:
    case SqlType::Int64:
    case SqlType::Bit:
        return QStringLiteral("1");
    case SqlType::Double:
    case SqlType::Decimal:
        return QStringLiteral("1.25");
    case SqlType::Date:
    case SqlType::DateTime:
        return QStringLiteral("2013-04-05 00:00:00");
    case SqlType::Binary:
        return QStringLiteral("NULL");
    }
    return QStringLiteral("NULL");
}

QByteArray rowOf(const QString &table, long line)
{
    QString out = u'<' + table + QStringLiteral("><Data>");
    for (const TableDefinition::Column &c : Schema::program().table(table)->columns()) {
        out += u'<' + c.column.name + u'>' + valueOf(c.column, line) + QStringLiteral("</") + c.column.name
               + u'>';
    }
    out += QStringLiteral("</Data></") + table + u'>';
    return out.toUtf8();
}

struct Fixture
{
    BenchSupport::EnterpriseDatabase db{"declaration file"};
    QString file = db.dir.filePath(QStringLiteral("big.xml"));
    long lines = 0;

    Fixture()
    {
        bool ok = db.connection.beginTransaction();
        for (int i = 0; ok && i < kMaterials; ++i) {
            ok = db.connection.execute(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TrangThai) "
                                                      "VALUES (?, 'C34C', ?, 1)"),
                                       {kEnterprise, materialCode(i)});
        }
        if (!ok || !db.connection.commit()) {
            BenchSupport::fail("declaration file", "writing the catalogue", &db.connection);
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            BenchSupport::fail("declaration file", "opening the file");
        }
        out.write("<?xml version='1.0' ?><Root><App>ORIM_X</App><DBVersion>118</DBVersion>"
                  "<LastUpdate>05/04/2013</LastUpdate><VersionMessage>1.0</VersionMessage>"
                  "<Date>05/04/2013</Date><DToKhaiMDIDs><DToKhaiMD><Data><_DToKhaiMDID>1</_DToKhaiMDID>"
                  "<MA_DV>0100100100</MA_DV><SOTK>123</SOTK><MA_LH>NSX01</MA_LH><MA_HQ>C34C</MA_HQ>"
                  "<NAMDK>2013</NAMDK><NGAY_DK>2013-04-05 00:00:00</NGAY_DK></Data></DToKhaiMD>"
                  "</DToKhaiMDIDs><DHangMDDKs>");
        const QByteArray tail
            = "</DHangMDDKs><DHangMDKHs></DHangMDKHs><DHangMDTHs></DHangMDTHs><DDieuChinhs>"
              "</DDieuChinhs><DHangMDDCs></DHangMDDCs><DHangMDDC_CTs></DHangMDDC_CTs></Root>";
        while (out.size() + tail.size() < kFileBytes) {
            out.write(rowOf(QStringLiteral("DHangMDDK"), lines++));
        }
        out.write(tail);
    }

    void forget()
    {
        for (const char *table : {"DTOKHAIMD", "DHANGMDDK"}) {
            if (!db.connection.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table))) {
                BenchSupport::fail("declaration file", "clearing the declaration", &db.connection);
            }
        }
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_DeclarationFile(benchmark::State &state)
{
    Fixture &f = BenchSupport::madeOnce(g_fixture);
    const double before = LoopbackBody::statusMegabytes("VmRSS");
    LoopbackBody::resetPeak();
    QString result;
    for (auto _ : state) {
        clsExportToKhai importer;
        result = importer.ImportToKhai(f.file);
    }
    const double peak = LoopbackBody::statusMegabytes("VmHWM");
    const double fileMegabytes = double(QFile(f.file).size()) / 1048576.0;
    if (!result.isEmpty()) {
        state.SkipWithError(qPrintable(result));
    }
    state.counters["file_MB"] = fileMegabytes;
    state.counters["lines"] = double(f.lines);
    state.counters["stored_lines"]
        = double(f.db.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK")).toLongLong());
    state.counters["peak_MB"] = peak;
    state.counters["rss_before_MB"] = before;
    state.counters["bytes_per_byte"] = (peak - before) / fileMegabytes;
    f.forget();
}
BENCHMARK(BM_DeclarationFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        g_fixture.reset();
    });
}
