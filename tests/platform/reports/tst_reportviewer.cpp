#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/widgets/VnText.h"
#include "tst_reportfixture.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPrinter>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportFixture;

namespace {

// Another window of the program, to take the activation away from the report window.
class OtherWindow : public FormBase
{
public:
    OtherWindow() { resize(200, 100); }
};

// A printer chooser that sends the print into a PDF file (and may narrow the pages).
class PrintToFile : public DialogService
{
public:
    PrintToFile(QString path, int from, int to)
        : m_path(std::move(path))
        , m_from(from)
        , m_to(to)
    {}
    int messageBox(const QString &, int, const QString &) override
    {
        ++told;
        return MsgResult::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    int showModal(QWidget *) override { return 0; }
    bool openDocument(const QString &) override { return false; }
    bool choosePrinter(QPrinter *printer) override
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_path);
        if (m_from > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(m_from, m_to);
        }
        return true;
    }

    int told = 0; // message boxes shown

private:
    QString m_path;
    int m_from;
    int m_to;
};

int pdfPages(const QString &path)
{
    QPdfDocument document;
    return document.load(path) == QPdfDocument::Error::None ? document.pageCount() : -1;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if (qGray(image.pixel(x, y)) < 100) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// The report window offscreen: pages shown, zoom, replacing the report, print and save.
class ReportViewerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // `rows` rows on pages that hold 3 rows.
    ReportPtr report(int rows, const QString &name = QStringLiteral("R"))
    {
        QByteArray saved;
        for (int i = 1; i <= rows; ++i) {
            saved += "<row N=\"Dòng " + QByteArray::number(i) + "\"/>";
        }
        return Report::open(writeLayout(m_dir.path(), name,
                                        layout(R"(<table name="T"><column name="N"/>)" + saved + R"(</table>
            <details height="60"><text x="0" y="0" w="128" h="5" size="14" bold="true">{N}</text></details>)")));
    }

    frmViewReport *shown(const ReportPtr &source)
    {
        auto *window = Forms::instance<frmViewReport>();
        window->crViewer->setReportSource(source);
        window->showForm();
        QCoreApplication::processEvents();
        return window;
    }

private slots:
    void cleanup() { Forms::reset(); }

    void showsThePagesMaximisedAt100()
    {
        frmViewReport *window = shown(report(9));
        ReportViewer *viewer = window->crViewer;
        QCOMPARE(viewer->pageCount(), 3);
        QCOMPARE(viewer->currentPage(), 0);
        QCOMPARE(viewer->zoom(), 100);
        QVERIFY(window->isMaximized());
        QCOMPARE(VnText::windowTitle(window), QStringLiteral("B\u00b8o c\u00b8o"));
        QTRY_VERIFY_WITH_TIMEOUT(hasInk(viewer->view()->viewport()->grab().toImage()), TestWait::ms);
        viewer->goToPage(2);
        QCOMPARE(viewer->currentPage(), 2);
        QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("lblPage"))->text(),
                 QStringLiteral("Trang 3 / 3"));
    }

    // Coming back to the window shows the report again from its first page at 100 per cent.
    void activationShowsTheReportAgain()
    {
        frmViewReport *window = shown(report(9));
        window->crViewer->setZoom(200);
        window->crViewer->goToPage(2);
        OtherWindow other;
        other.showForm();
        window->showForm();
        QCOMPARE(window->crViewer->zoom(), 100);
        QCOMPARE(window->crViewer->currentPage(), 0);
        other.close();
    }

    void anotherReportReplacesTheFirst()
    {
        frmViewReport *window = shown(report(9));
        QCOMPARE(window->crViewer->pageCount(), 3);
        shown(report(2, QStringLiteral("Other")));
        QCOMPARE(Forms::instance<frmViewReport>(), window);
        QCOMPARE(window->crViewer->pageCount(), 1);
    }

    void closingLetsGoOfTheReport()
    {
        const ReportPtr source = report(2);
        frmViewReport *window = shown(source);
        QVERIFY(window->close());
        QCOMPARE(window->crViewer->reportSource(), ReportPtr());
        QCOMPARE(source.use_count(), 1L);
        QCOMPARE(window->crViewer->pageCount(), 0);
    }

    void reportThatCannotBeLaidOutShowsWhy()
    {
        const ReportPtr broken = Report::open(writeLayout(m_dir.path(), QStringLiteral("Broken"), layout(R"(
            <parameter name="TENPTN"/><reportHeader height="5"><text x="0" y="0" w="60" h="5">{?TENPTN}</text></reportHeader>)")));
        frmViewReport *window = shown(broken);
        QVERIFY(window->crViewer->errorText().contains(QStringLiteral("TENPTN has no value")));
        QCOMPARE(window->crViewer->pageCount(), 0);
        auto *message = window->findChild<QLabel *>(QStringLiteral("lblMessage"));
        QVERIFY(message->isVisible());
        QVERIFY(message->text().startsWith(QStringLiteral("Không hiển thị được báo cáo.")));
        // Once the value is given the same report shows.
        broken->setParameterValue(QStringLiteral("TENPTN"), QStringLiteral("x"));
        window->crViewer->viewReport();
        QCOMPARE(window->crViewer->pageCount(), 1);
        QVERIFY(window->crViewer->errorText().isEmpty());
    }

    void printCancelledDoesNothing()
    {
        frmViewReport *window = shown(report(9));
        ScriptedDialogs dialogs;
        dialogs.expectPrinter(false);
        QVERIFY(!window->crViewer->printReport());
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.messages().isEmpty());
    }

    void printDrawsTheChosenPages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");
        QTest::newRow("all") << 0 << 0 << 3;
        QTest::newRow("2 to 3") << 2 << 3 << 2;
        QTest::newRow("beyond the end") << 3 << 9 << 1;
    }
    void printDrawsTheChosenPages()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        frmViewReport *window = shown(report(9));
        const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
        QFile::remove(path);
        auto previous = Dialogs::install(std::make_unique<PrintToFile>(path, from, to));
        const bool printed = window->crViewer->printReport();
        Dialogs::install(std::move(previous));
        QVERIFY(printed);
        QCOMPARE(pdfPages(path), pages);
        QPdfDocument document;
        document.load(path);
        const QString first = QStringLiteral("Dòng %1").arg(from > 0 ? (from - 1) * 3 + 1 : 1);
        QVERIFY2(document.getAllText(0).text().contains(first), qPrintable(document.getAllText(0).text()));
    }

    void saveWritesThePdf_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("with its suffix") << QStringLiteral("saved.pdf") << QStringLiteral("saved.pdf");
        QTest::newRow("without a suffix") << QStringLiteral("saved") << QStringLiteral("saved.pdf");
    }
    void saveWritesThePdf()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        frmViewReport *window = shown(report(9));
        QTemporaryDir out;
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(QDir(out.path()).filePath(typed));
        QVERIFY(window->crViewer->saveReportAs());
        QCOMPARE(pdfPages(QDir(out.path()).filePath(written)), 3);
        QCOMPARE(dialogs.shown().first().filter, QStringLiteral("PDF (*.pdf)"));
    }

    // A layout still being worked out when the clerk saves is waited for, the window in use, and
    // the file has the pages it gives.
    void saveWaitsForTheLaterLayout()
    {
        // Known after a few looks.
        struct Later : ReportLaterLayout
        {
            QByteArray xml;
            int looks = 0;
            std::optional<QByteArray> take(int) override
            {
                return ++looks > 3 ? std::optional<QByteArray>(xml) : std::nullopt;
            }
        };
        const ReportPtr source = report(9);
        QByteArray saved;
        for (int i = 1; i <= 9; ++i) {
            saved += "<row N=\"Dòng " + QByteArray::number(i) + "\"/>";
        }
        auto later = std::make_unique<Later>();
        later->xml = layout(R"(<table name="T"><column name="N"/>)" + saved + R"(</table>
            <details height="30"><text x="0" y="0" w="128" h="5">Sau {N}</text></details>)");
        source->setLaterLayout(std::move(later));
        frmViewReport *window = shown(source);
        QCOMPARE(window->crViewer->pageCount(), 3);
        QTemporaryDir out;
        const QString path = QDir(out.path()).filePath(QStringLiteral("saved.pdf"));
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(path);
        QVERIFY(window->crViewer->saveReportAs());
        QCOMPARE(pdfPages(path), 2);
        QPdfDocument document;
        document.load(path);
        QVERIFY2(document.getAllText(0).text().contains(QStringLiteral("Sau Dòng 1")),
                 qPrintable(document.getAllText(0).text()));
        QCOMPARE(window->crViewer->pageCount(), 2);
    }

    void saveCancelledWritesNothing()
    {
        frmViewReport *window = shown(report(9));
        QTemporaryDir out;
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(QString());
        QVERIFY(!window->crViewer->saveReportAs());
        QVERIFY(QDir(out.path()).isEmpty());
    }

    void saveThatFailsSaysSo()
    {
        frmViewReport *window = shown(report(9));
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
        dialogs.expectMessage(QStringLiteral("Kh\u00abng ghi \u00ae\u00ad\u00eec t\u00d6p"), MsgResult::Ok);
        QVERIFY(!window->crViewer->saveReportAs());
    }

    // A long report shows its first pages while the others are found with the window in use; all
    // of them come, the count with them. Stopped, it keeps the pages found; a print still
    // prints them all.
    void longReportComesPageByPage()
    {
        frmViewReport *window = shown(report(1500));
        ReportViewer *viewer = window->crViewer;
        QVERIFY(viewer->pageCount() >= 1);
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isBusy(), TestWait::ms);
        QCOMPARE(viewer->pageCount(), 500);
        viewer->goToPage(499);
        QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("lblPage"))->text(),
                 QStringLiteral("Trang 500 / 500"));

        window = shown(report(1500, QStringLiteral("Other")));
        viewer = window->crViewer;
        viewer->stop();
        QVERIFY(!viewer->isBusy());
        const int found = viewer->pageCount();
        QVERIFY(found >= 1 && found <= 500);
        // The pages are found a few at each pass of the event loop: passes enough to find more.
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
        QCOMPARE(viewer->pageCount(), found);
        const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
        QFile::remove(path);
        auto previous = Dialogs::install(std::make_unique<PrintToFile>(path, 0, 0));
        const bool printed = viewer->printReport();
        Dialogs::install(std::move(previous));
        QVERIFY(printed);
        QCOMPARE(pdfPages(path), 500);
        QCOMPARE(viewer->pageCount(), 500);
    }

    // The stop pressed while a long report is written out: a PDF saved leaves no file, not even
    // a half-written one, and no failure is told; a print ends with no failure told either. The
    // window is in use again afterwards, and a later save writes every page.
    void stoppedWhileWritingLeavesNothing_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("save as PDF") << false;
        QTest::newRow("print") << true;
    }
    void stoppedWhileWritingLeavesNothing()
    {
        QFETCH(bool, print);
        frmViewReport *window = shown(report(1500, QStringLiteral("Long")));
        ReportViewer *viewer = window->crViewer;
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isBusy(), TestWait::ms);
        QCOMPARE(viewer->pageCount(), 500);
        auto *stop = viewer->findChild<QAction *>(QStringLiteral("actStop"));
        QVERIFY(stop);
        QTemporaryDir out;
        const QString path = QDir(out.path()).filePath(QStringLiteral("long.pdf"));
        // Every page is found already, so the progress moves only between two pages written; the
        // stop is pressed there. Not from a timer: a quick machine writes every page within one
        // pass of the event loop.
        auto *progress = viewer->findChild<QProgressBar *>(QStringLiteral("pbReport"));
        QVERIFY(progress);
        int pressed = 0;
        const QMetaObject::Connection press = QObject::connect(progress, &QProgressBar::valueChanged, [&] {
            if (stop->isVisible() && viewer->isBusy() && pressed == 0) {
                ++pressed;
                stop->trigger();
            }
        });
        ScriptedDialogs dialogs;
        bool done = false;
        if (print) {
            auto printer = std::make_unique<PrintToFile>(path, 0, 0);
            const PrintToFile *chooser = printer.get();
            auto previous = Dialogs::install(std::move(printer));
            done = viewer->printReport();
            const int told = chooser->told;
            Dialogs::install(std::move(previous));
            QCOMPARE(told, 0);
        } else {
            dialogs.expectSaveFile(path);
            done = viewer->saveReportAs();
        }
        QObject::disconnect(press);
        QCOMPARE(pressed, 1);
        QVERIFY(!done);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(u'|')));
        if (!print) {
            QVERIFY2(
                QDir(out.path()).isEmpty(),
                qPrintable(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u' ')));
        }
        QVERIFY(!viewer->isBusy());
        QVERIFY(!stop->isVisible());
        QVERIFY(viewer->findChild<QAction *>(QStringLiteral("actSave"))->isEnabled());
        dialogs.expectSaveFile(path);
        QVERIFY(viewer->saveReportAs());
        QCOMPARE(pdfPages(path), 500);
    }

    // The all-windows sweep sees only the windows of the libraries it links whole; this one is
    // checked here as well.
    void showsNoTcvn3()
    {
        frmViewReport *window = shown(report(2));
        QCOMPARE(VnText::tcvn3Leftovers(window), QStringList());
        Forms::reset();
        window = shown(nullptr);
        QCOMPARE(VnText::tcvn3Leftovers(window), QStringList());
    }
};

PARV_TEST(ReportViewerTest)

#include "tst_reportviewer.moc"
