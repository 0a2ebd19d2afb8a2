#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/printing/Printer.h"
#include "platform/printing/QtPrinterDevice.h"
#include "platform/printing/RecordingPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PrinterTest : public QObject
{
    Q_OBJECT

private slots:
    // A printed line keeps its place and font; the position then goes back to the left edge
    // and one line of that font down.
    void printMovesOneLineDown_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("nextY");
        QTest::newRow("12 points") << 12.0 << false << 54.8;
        QTest::newRow("10 points bold") << 10.0 << true << 54.0;
    }
    void printMovesOneLineDown()
    {
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(double, nextY);
        RecordingPrinter recorder;
        Printer printer(recorder);
        printer.setFontName(QStringLiteral("Arial"));
        printer.setFontSize(size);
        printer.setFontBold(bold);
        printer.setCurrentX(30);
        printer.setCurrentY(50);
        printer.print(QStringLiteral("abc"));
        QCOMPARE(printer.currentX(), 0.0);
        QCOMPARE(printer.currentY(), nextY);
        QCOMPARE(printer.textHeight(), size * 0.4);
        QCOMPARE(printer.textWidth(QStringLiteral("abc")), 3 * size * 0.2);
        const PrintedLine expected{30, 50, PrinterFont{QStringLiteral("Arial"), size, bold, false},
                                   QStringLiteral("abc")};
        QCOMPARE(recorder.openLines(), QList<PrintedLine>{expected});
        QVERIFY(recorder.pages().isEmpty());
    }

    // Pages leave the printer as their documents end; a dropped document reaches no paper,
    // and ending a document with nothing printed sends no page.
    void documentsAndPages()
    {
        RecordingPrinter recorder;
        Printer printer(recorder);
        printer.endDoc();
        QVERIFY(recorder.pages().isEmpty());
        printer.print(QStringLiteral("1"));
        printer.newPage();
        printer.print(QStringLiteral("2"));
        printer.endDoc();
        printer.setCurrentY(20);
        printer.print(QStringLiteral("3"));
        printer.killDoc();
        QCOMPARE(printer.currentY(), 0.0);
        printer.print(QStringLiteral("4"));
        printer.endDoc();
        QCOMPARE(recorder.pages().size(), 4);
        QCOMPARE(recorder.pages().at(0).end, RecordingPrinter::End::NewPage);
        QCOMPARE(recorder.pages().at(2).end, RecordingPrinter::End::Aborted);
        QStringList printed;
        for (const RecordingPrinter::Page &page : recorder.printedPages()) {
            printed << page.lines.first().text;
        }
        QCOMPARE(printed, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
    }

    // A font the printer refuses raises its error and leaves the font before in place.
    void refusedFontKeepsTheFontBefore()
    {
        RecordingPrinter recorder;
        recorder.refuseFont(QStringLiteral("Nowhere"));
        Printer printer(recorder);
        printer.setFontName(QStringLiteral("Arial"));
        try {
            printer.setFontName(QStringLiteral("Nowhere"));
            QFAIL("the refused font was taken");
        } catch (const Error &e) {
            QCOMPARE(e.number(), PrinterError::Failure);
        }
        QCOMPARE(printer.font().name, QStringLiteral("Arial"));
    }

    // Paper and orientation on both devices: known codes are kept, others refused.
    void paperAndOrientation_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::newRow("recorder") << true;
        QTest::newRow("Qt printer") << false;
    }
    void paperAndOrientation()
    {
        QFETCH(bool, recording);
        QTemporaryDir dir;
        std::unique_ptr<PrinterDevice> device;
        if (recording) {
            device = std::make_unique<RecordingPrinter>();
        } else {
            device = std::make_unique<QtPrinterDevice>(dir.filePath(QStringLiteral("out.pdf")));
        }
        Printer printer(*device);
        printer.setPaperSize(PaperSize::Letter);
        printer.setOrientation(PaperOrientation::Landscape);
        QCOMPARE(printer.paperSize(), PaperSize::Letter);
        QCOMPARE(printer.orientation(), PaperOrientation::Landscape);
        printer.setOrientation(PaperOrientation::Portrait);
        printer.setPaperSize(PaperSize::A4);
        QCOMPARE(printer.paperSize(), PaperSize::A4);
        QCOMPARE(printer.orientation(), PaperOrientation::Portrait);
        QVERIFY_THROWS_EXCEPTION(Error, printer.setPaperSize(77));
        QVERIFY_THROWS_EXCEPTION(Error, printer.setOrientation(3));
        QCOMPARE(printer.paperSize(), PaperSize::A4);
    }

    // The settings are chosen through the dialog seam; a cancelled choice changes nothing.
    void chooseSettingsThroughTheSeam_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("paper");
        QTest::newRow("accepted") << true << PaperSize::Letter;
        QTest::newRow("cancelled") << false << PaperSize::A4;
    }
    void chooseSettingsThroughTheSeam()
    {
        QFETCH(bool, accept);
        QFETCH(int, paper);
        ScriptedDialogs dialogs;
        dialogs.expectPrinter(accept);
        RecordingPrinter recorder;
        recorder.setChoice(PaperSize::Letter, PaperOrientation::Landscape);
        Printer printer(recorder);
        QCOMPARE(printer.chooseSettings(), accept);
        QCOMPARE(printer.paperSize(), paper);
        QCOMPARE(dialogs.pending(), 0);
    }

    // The program's printer is the one installed; the one before comes back after.
    void installedDeviceAndNoPrinter()
    {
        PrinterDevice *before = &Printing::device();
        {
            const auto recorder = RecordingPrinter::install();
            QCOMPARE(&Printing::device(), &*recorder);
            QVERIFY(Printer().hasPrinter());
            (*recorder).setInstalledPrinters({});
            QVERIFY(!Printer().hasPrinter());
        }
        QCOMPARE(&Printing::device(), before);
    }

    // The Qt device draws real pages: a PDF in place of the printer receives the document
    // when it ends, not before.
    void qtDeviceWritesTheDocumentWhenItEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.pdf"));
        QtPrinterDevice device(path);
        QCOMPARE(device.installedPrinters(), QStringList{path});
        Printer printer(device);
        printer.setFontName(QStringLiteral("DejaVu Sans"));
        printer.setFontSize(12);
        QVERIFY(printer.textHeight() > 3);
        QVERIFY(printer.textWidth(QStringLiteral("MMMM")) > printer.textWidth(QStringLiteral("M")));
        printer.setCurrentX(30);
        printer.setCurrentY(50);
        printer.print(QStringLiteral("T\u1edd khai"));
        QVERIFY(printer.currentY() > 50);
        printer.endDoc();
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5).startsWith("%PDF"));
    }
};

PARV_TEST(PrinterTest)
#include "tst_printer.moc"
