// An error report with a 10 MB error log sent from the report window to the maker's double on
// 127.0.0.1: the screenshot saved and compressed, the log read and encoded, the document
// written, posted and answered (the double parses what it receives).

#include "BenchSupport.h"
#include "MakerServicesDouble.h"
#include "common/core/ErrorText.h"
#include "maintenance/support/frmSendError.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint64 kLogBytes = 10 * 1024 * 1024;

struct Fixture
{
    QTemporaryDir dir;
    MakerServicesDouble maker;
    std::unique_ptr<DialogService> previous;

    Fixture()
    {
        AppPaths::setDataFolder(dir.filePath(QStringLiteral("data")));
        Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
        maker.start();
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"),
                        maker.hostAndPort());
        previous = Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        // A log of the program's own lines, as years of errors leave it.
        QFile log(ErrorLogFilePath());
        if (!log.open(QIODevice::WriteOnly)) {
            BenchSupport::fail("support", "the error log cannot be written");
        }
        const QByteArray line
            = QByteArrayLiteral("20-Dec-26 10:00:00\tPARV_SX\tV1.6\tAnonymous\tClass Module "
                                "Name: ORIM\r\nSub/Function: Err\r\nErrorNumber:3021 Either "
                                "BOF or EOF is True. SQL:SELECT * FROM DTOKHAIMD\t\r\n");
        for (qint64 written = 0; written < kLogBytes; written += line.size()) {
            log.write(line);
        }
    }
    ~Fixture() { Dialogs::install(std::move(previous)); }
};

std::unique_ptr<Fixture> fixture;

void BM_ErrorReportWithLargeLog(benchmark::State &state)
{
    frmSendError *window = Forms::instance<frmSendError>();
    window->key_ErrorDescription
        = QStringLiteral("ErrorNumber: 3021; \r\nErrorDescription: Either BOF or EOF");
    window->showForm();
    VnText::setText(window->txtNguoiLienHe(), QStringLiteral("An"));
    VnText::setText(window->txtDienThoai(), QStringLiteral("0912345678"));
    VnText::setText(window->txtErrComment(), QStringLiteral("Ghi"));
    for (auto _ : state) {
        window->cmdSendError()->click();
    }
    const auto received = fixture->maker.received(QString::fromUtf16(MakerServicesDouble::ErrorReportPath));
    if (received.size() != qsizetype(state.iterations())) {
        state.SkipWithError("a report was not received");
    }
    state.counters["post MB"] = double(received.isEmpty() ? 0 : received.last().body.size()) / 1e6;
    fixture->maker.clearReceived();
    window->close();
}
BENCHMARK(BM_ErrorReportWithLargeLog)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            Forms::reset();
            fixture.reset();
        },
        [] {
            fixture = std::make_unique<Fixture>();
            ProgramWiring::install();
        });
}
