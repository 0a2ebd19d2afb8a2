#include "Sandbox.h"
#include "TestRegistry.h"
#include "declarations/printlayout/clsPrintTK.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printing/RecordingPrinter.h"
#include "tst_printlayoutfixture.h"

#include <QTest>

namespace {

using namespace PrintLayoutFixture;

// A printed page in short: "main" or "pl", the goods lines on it ("H1-9"), and what else it
// carries: ChuThich, the closing boxes, tax texts, the appendix totals.
QString summary(const RecordingPrinter::Page &page)
{
    QList<int> lines;
    QChar mark;
    bool main = false, chuThich = false, closing = false, tax = false, totals = false;
    for (const PrintedLine &line : page.lines) {
        const QString &t = line.text;
        main = main || t == QLatin1String("SoTT");
        chuThich = chuThich || t == QLatin1String("ChuThich");
        closing = closing || t == QLatin1String("SLCTKT5_BSao");
        tax = tax || t.contains(QLatin1String("TienThue_"));
        totals = totals || t == QLatin1String("PL.TenNguoiKB");
        if ((t.startsWith(QLatin1Char('H')) || t.startsWith(QLatin1Char('P')))
            && t.contains(QLatin1Char('.'))) {
            bool ok = false;
            const int k = t.mid(1, t.indexOf(QLatin1Char('.')) - 1).toInt(&ok);
            if (ok && !lines.contains(k)) {
                lines << k;
                mark = t.at(0);
            }
        }
    }
    QStringList parts{main ? QStringLiteral("main") : QStringLiteral("pl")};
    if (!lines.isEmpty()) {
        parts << mark + QString::number(lines.first()) + QLatin1Char('-') + QString::number(lines.last());
    }
    if (chuThich) {
        parts << QStringLiteral("ChuThich");
    }
    if (closing) {
        parts << QStringLiteral("closing");
    }
    if (tax) {
        parts << QStringLiteral("tax");
    }
    if (totals) {
        parts << QStringLiteral("totals");
    }
    return parts.join(QLatin1Char(' '));
}

QStringList summaries(const RecordingPrinter &recorder)
{
    QStringList pages;
    for (const RecordingPrinter::Page &page : recorder.printedPages()) {
        pages << summary(page);
    }
    return pages;
}

// The questions and messages of the run by their number, the part of the text that tells them apart.
QString messageText(const QString &id)
{
    static const QMap<QString, QString> texts{
        {QStringLiteral("M1"), QStringLiteral("ch\u00ddnh  kh\u00abng?")},
        {QStringLiteral("M2"), QStringLiteral("k\u00ccm theo t\u00ea khai")},
        {QStringLiteral("M3"), QStringLiteral("kh\u00abng c\u00e3 h\u00b5ng!")},
        {QStringLiteral("M4"), QStringLiteral("v\u00b5o m\u00b8y in.")},
        {QStringLiteral("M5"), QStringLiteral("in Ph\u00f4 l\u00f4c cho")},
        {QStringLiteral("M6"), QStringLiteral("in ti\u00d5p Ph\u00f4 l\u00f4c")},
        {QStringLiteral("M7"), QStringLiteral("in ph\u00f4 l\u00f4c cho")},
    };
    return texts.value(id);
}

// Scripts the messages in order: information boxes answer OK, questions Yes unless `no` names them.
void script(ScriptedDialogs &dialogs, const QStringList &messages, const QStringList &no)
{
    static const QStringList information{QStringLiteral("M2"), QStringLiteral("M4")};
    int seen = 0;
    QMap<QString, int> count;
    for (const QString &id : messages) {
        const QString occurrence = id + QLatin1Char('#') + QString::number(++count[id]);
        int answer = MsgResult::Yes;
        if (information.contains(id)) {
            answer = MsgResult::Ok;
        } else if (no.contains(id) || no.contains(occurrence)) {
            answer = MsgResult::No;
        }
        dialogs.expectMessage(messageText(id), answer);
        ++seen;
    }
    Q_UNUSED(seen)
}

} // namespace

// The print run on the recorder, the questions answered through the dialog seam.
class PrintRunTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_sandbox = std::make_unique<Sandbox>(); }
    void cleanup() { m_sandbox.reset(); }

    void branches_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("mainLines");
        QTest::addColumn<int>("appendixLines");
        QTest::addColumn<bool>("isKD");
        QTest::addColumn<bool>("typePrint");
        QTest::addColumn<bool>("tax");
        QTest::addColumn<QStringList>("no"); // questions answered No ("M6#2": the second M6)
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("pages");

        const auto L = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
        const auto P = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char('|')); };
        const QStringList none;
        // clang-format off
        QTest::newRow("import 2 lines, appendix on printer") << true << 2 << 0 << true << false << false << none
            << L("M1 M4") << P("main H1-2");
        QTest::newRow("import 2 lines, report appendix") << true << 2 << 0 << false << false << false << none
            << L("M1 M4") << P("main H1-2");
        QTest::newRow("import 3 lines with tax") << true << 3 << 0 << false << false << true << none
            << L("M1 M4") << P("main H1-3 tax");
        QTest::newRow("import 2 + 5, on printer") << true << 2 << 5 << true << false << false << none
            << L("M1 M2 M4 M5") << P("main ChuThich|pl P1-5 totals");
        QTest::newRow("import 2 + 5, with tax") << true << 2 << 5 << true << false << true << none
            << L("M1 M2 M4 M5") << P("main ChuThich tax|pl P1-5 tax totals");
        QTest::newRow("import 2 + 5, report") << true << 2 << 5 << false << false << false << L("M7")
            << L("M1 M2 M4 M7") << P("main ChuThich");
        QTest::newRow("import 4 lines, report") << true << 4 << 0 << false << false << false << L("M7")
            << L("M1 M4 M7") << P("main");
        QTest::newRow("import 4 lines, on printer") << true << 4 << 0 << true << false << false << none
            << L("M1 M4 M5") << P("main");
        QTest::newRow("import no goods, No") << true << 0 << 0 << true << false << false << L("M3")
            << L("M1 M3") << none;
        QTest::newRow("import no goods, Yes") << true << 0 << 0 << true << false << false << none
            << L("M1 M3 M4") << P("main");
        QTest::newRow("import one blank line") << true << -1 << 0 << false << false << false << L("M3")
            << L("M1 M3") << none;
        QTest::newRow("import 20, M6 twice") << true << 0 << 20 << true << false << false << none
            << L("M1 M2 M4 M5 M6 M6") << P("main ChuThich|pl P1-9|pl P10-18|pl P19-20 totals");
        QTest::newRow("import 20, No after page 1") << true << 0 << 20 << true << false << false << L("M6")
            << L("M1 M2 M4 M5 M6") << P("main ChuThich|pl P1-9");
        QTest::newRow("import 20, No after page 2") << true << 0 << 20 << true << false << false << L("M6#2")
            << L("M1 M2 M4 M5 M6 M6") << P("main ChuThich|pl P1-9|pl P10-18");
        QTest::newRow("import 18, two pages") << true << 0 << 18 << true << false << false << none
            << L("M1 M2 M4 M5 M6 M6") << P("main ChuThich|pl P1-9|pl P10-18 totals");
        QTest::newRow("import 18, TypePrint") << true << 0 << 18 << true << true << false << none
            << L("M1 M2 M4") << P("main ChuThich|pl P1-9|pl P10-18 totals");
        QTest::newRow("import 20, TypePrint") << true << 2 << 20 << true << true << true << none
            << L("M1 M2 M4")
            << P("main ChuThich tax|pl P1-9 tax|pl P10-18 tax|pl P19-20 tax totals");
        QTest::newRow("import 20, report") << true << 2 << 20 << false << false << false << L("M7")
            << L("M1 M2 M4 M7") << P("main ChuThich");
        QTest::newRow("import 18, report, TypePrint") << true << 2 << 18 << false << true << false << L("M7")
            << L("M1 M2 M4 M7") << P("main ChuThich");
        QTest::newRow("import 5, no main sheet") << true << 2 << 5 << true << false << false << L("M1")
            << L("M1 M2 M5") << P("pl P1-5 totals");
        QTest::newRow("import 5, appendix refused") << true << 2 << 5 << true << false << false << L("M5")
            << L("M1 M2 M4 M5") << P("main ChuThich");
        QTest::newRow("import 2 lines, no main sheet") << true << 2 << 0 << true << false << false << L("M1")
            << L("M1 M5") << none;
        QTest::newRow("export 9 lines, report") << false << 9 << 0 << false << false << false << none
            << L("M1 M4") << P("main H1-9 ChuThich closing");
        QTest::newRow("export 9 + 12, on printer") << false << 9 << 12 << true << false << true << none
            << L("M1 M4 M5") << P("main H1-9 ChuThich closing|pl P1-9 tax totals");
        QTest::newRow("export 9 + 12, no tax") << false << 9 << 12 << true << false << false << none
            << L("M1 M4") << P("main H1-9 ChuThich closing");
        QTest::newRow("export 10 lines, report") << false << 10 << 12 << false << false << false << L("M7")
            << L("M1 M4 M7") << P("main ChuThich closing");
        QTest::newRow("export 10 + 20, TypePrint") << false << 10 << 20 << true << true << true << none
            << L("M1 M4") << P("main ChuThich closing|pl P1-9 tax totals");
        QTest::newRow("export 10 + 18, on printer") << false << 10 << 18 << true << false << true << none
            << L("M1 M4 M5") << P("main ChuThich closing|pl P1-9 tax totals");
        QTest::newRow("export 10, no appendix line") << false << 10 << 0 << true << false << true << none
            << L("M1 M4") << P("main ChuThich closing");
        QTest::newRow("export no goods, Yes") << false << 0 << 0 << false << false << false << none
            << L("M1 M3 M4") << P("main");
        QTest::newRow("export no goods, No") << false << 0 << 0 << false << false << false << L("M3")
            << L("M1 M3") << none;
        // clang-format on
    }
    void branches()
    {
        QFETCH(bool, import);
        QFETCH(int, mainLines);
        QFETCH(int, appendixLines);
        QFETCH(bool, isKD);
        QFETCH(bool, typePrint);
        QFETCH(bool, tax);
        QFETCH(QStringList, no);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, pages);
        ScriptedDialogs dialogs;
        script(dialogs, messages, no);
        const auto recorder = RecordingPrinter::install();
        clsPrintTK tk;
        tk.DOMConfigPrintTK(layout(mainLines, appendixLines));
        tk.TypePrint(typePrint);
        tk.IsInThue = tax;
        tk.Print_Tokhai(import ? 1 : 0, isKD);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), messages.size());
        QCOMPARE(summaries(*recorder), pages);
        QVERIFY((*recorder).openLines().isEmpty());
    }

    // The questions' own texts and kinds, and where the boxes of a main sheet stand.
    void textsAndPlaces()
    {
        ScriptedDialogs dialogs;
        script(dialogs,
               {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M4"), QStringLiteral("M5")}, {});
        const auto recorder = RecordingPrinter::install();
        clsPrintTK tk;
        tk.DOMConfigPrintTK(layout(2, 2));
        tk.Print_Tokhai(1, true);
        const QString crLf = QStringLiteral("\r\n");
        QCOMPARE(dialogs.messages(),
                 QStringList(
                     {QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n t\u00ea khai ch\u00ddnh  kh\u00abng?"),
                      QStringLiteral("S\u00cf c\u00e3 ph\u00f4 l\u00f4c \u00ae\u00ad\u00eec in k\u00ccm theo "
                                     "t\u00ea khai n\u00b5y!"),
                      QStringLiteral("B\u00b9n h\u00b7y \u00ae\u00ada t\u00ea khai v\u00b5o m\u00b8y in.")
                          + crLf + QStringLiteral("Nh\u00can OK \u00ae\u00d3 in t\u00ea khai."),
                      QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n in Ph\u00f4 l\u00f4c cho t\u00ea khai "
                                     "kh\u00abng?")}));
        const QList<ScriptedDialogs::Shown> &shown = dialogs.shown();
        QCOMPARE(shown.at(0).style, MsgStyle::YesNo | MsgStyle::Question);
        QCOMPARE(shown.at(1).style, MsgStyle::Information);
        QCOMPARE(shown.at(0).title, QStringLiteral("Th\u00abng b\u00b8o"));
        // The appendix's second line one SpaceH below the first; a boxed code a Space a character.
        const QList<RecordingPrinter::Page> pages = (*recorder).printedPages();
        QCOMPARE(pages.size(), 2);
        QList<double> lineY;
        for (const PrintedLine &line : pages.at(1).lines) {
            if (line.text.endsWith(QLatin1String(".TenHang"))) {
                lineY << line.y;
            }
        }
        QCOMPARE(lineY, QList<double>({10, 16}));
        QList<double> codeX;
        for (const PrintedLine &line : pages.at(0).lines.mid(5, 2)) {
            codeX << line.x;
        }
        QCOMPARE(codeX, QList<double>({10, 15}));
    }

    // A boxed code prints a box for every character of its untrimmed text: leading spaces leave
    // the last boxes empty.
    void boxedCodeCountsTheUntrimmedText()
    {
        ScriptedDialogs dialogs;
        script(dialogs, {QStringLiteral("M1"), QStringLiteral("M4")}, {});
        const auto recorder = RecordingPrinter::install();
        clsPrintTK tk;
        XmlDocument doc = layout(2, 0);
        doc.selectSingleNode(QStringLiteral("ROOT/MaNguoiNK")).setText(QStringLiteral("  AB"));
        tk.DOMConfigPrintTK(doc);
        tk.Print_Tokhai(1, false);
        const QList<RecordingPrinter::Page> pages = (*recorder).printedPages();
        QCOMPARE(pages.size(), 1);
        QStringList boxes;
        for (const PrintedLine &line : pages.first().lines.mid(5, 5)) {
            boxes << QString::number(line.x) + QLatin1Char(':') + line.text;
        }
        QCOMPARE(boxes, QStringList({QStringLiteral("10:A"), QStringLiteral("15:B"), QStringLiteral("20:"),
                                     QStringLiteral("25:"), QStringLiteral("10:TenNguoiNK")}));
    }

    void noPrinter()
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(messageText(QStringLiteral("M1")), MsgResult::Yes);
        dialogs.expectMessage(QString(), MsgResult::Ok);
        const auto recorder = RecordingPrinter::install();
        (*recorder).setInstalledPrinters({});
        clsPrintTK tk;
        tk.DOMConfigPrintTK(layout(2, 0));
        tk.Print_Tokhai(1, true);
        const QString crLf = QStringLiteral("\r\n");
        QCOMPARE(
            dialogs.messages().value(1),
            QStringLiteral("H\u00d6 th\u00e8ng ch\u00ada c\u00b5i \u00ae\u00c6t m\u00b8y in!") + crLf
                + QStringLiteral("B\u00b9n ph\u00b6i c\u00b5i \u00ae\u00c6t m\u00b8y in tr\u00ad\u00edc khi "
                                 "th\u00f9c hi\u00d6n thao t\u00b8c in.")
                + crLf + QString(85, QLatin1Char('-')) + crLf
                + QStringLiteral("Ch\u00f3 \u00fd: B\u00b9n ph\u00b6i ch\u00e4n PageSize = A4, Orientation "
                                 "= Portrait "));
        QCOMPARE(dialogs.shown().value(1).style, MsgStyle::Information);
        QVERIFY((*recorder).pages().isEmpty());
    }

    // A4 portrait is enforced unless the user sets the printer up; cancelling that prints nothing.
    void paperSetUp_data()
    {
        QTest::addColumn<bool>("setup");
        QTest::addColumn<int>("chooser"); // -1 not shown, 0 cancelled, 1 accepted
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::newRow("enforced") << false << -1 << PaperSize::A4 << PaperOrientation::Portrait;
        QTest::newRow("user's own") << true << 1 << PaperSize::Letter << PaperOrientation::Landscape;
        QTest::newRow("cancelled") << true << 0 << 0 << 0;
    }
    void paperSetUp()
    {
        QFETCH(bool, setup);
        QFETCH(int, chooser);
        QFETCH(int, paper);
        QFETCH(int, orientation);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(messageText(QStringLiteral("M1")), MsgResult::Yes);
        if (chooser >= 0) {
            dialogs.expectPrinter(chooser == 1);
        }
        if (chooser != 0) {
            dialogs.expectMessage(messageText(QStringLiteral("M4")), MsgResult::Ok);
        }
        const auto recorder = RecordingPrinter::install();
        (*recorder).setPaperSize(PaperSize::Letter);
        (*recorder).setOrientation(PaperOrientation::Landscape);
        clsPrintTK tk;
        tk.SetupPrinter(setup);
        tk.DOMConfigPrintTK(layout(2, 0));
        tk.Print_Tokhai(1, false);
        QCOMPARE(dialogs.pending(), 0);
        const QList<RecordingPrinter::Page> pages = (*recorder).printedPages();
        QCOMPARE(pages.size(), chooser == 0 ? 0 : 1);
        if (!pages.isEmpty()) {
            QCOMPARE(pages.first().paperSize, paper);
            QCOMPARE(pages.first().orientation, orientation);
        }
    }

    // A run that fails reports its own number after the box's; nothing half-done is printed.
    void failures_data()
    {
        QTest::addColumn<QString>("layoutText"); // "" for no document given
        QTest::addColumn<QString>("soPhuLuc");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("reports"); // the error numbers shown, in order
        QTest::addColumn<int>("pages");
        const QStringList m1{QStringLiteral("M1")};
        const QStringList upToAppendix{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M4"),
                                       QStringLiteral("M5")};
        QTest::newRow("no document") << QString() << QString() << m1
                                     << QStringList{QStringLiteral("185"), QStringLiteral("186")} << 0;
        QTest::newRow("no ROOT") << QStringLiteral("<Other/>") << QString() << m1
                                 << QStringList{QStringLiteral("185"), QStringLiteral("186")} << 0;
        QTest::newRow("no Hangs") << QStringLiteral("drop Hangs") << QString() << m1
                                  << QStringList{QStringLiteral("186")} << 0;
        QTest::newRow("count 0") << QString() << QStringLiteral("0") << upToAppendix
                                 << QStringList{QStringLiteral("186")} << 1;
        QTest::newRow("count empty") << QString() << QStringLiteral("") << upToAppendix
                                     << QStringList{QStringLiteral("186")} << 1;
        QTest::newRow("count not a number")
            << QString() << QStringLiteral("x1") << upToAppendix << QStringList{QStringLiteral("186")} << 1;
    }
    void failures()
    {
        QFETCH(QString, layoutText);
        QFETCH(QString, soPhuLuc);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, reports);
        QFETCH(int, pages);
        ScriptedDialogs dialogs;
        script(dialogs, messages, {});
        QStringList shown(reports.size());
        for (QString &text : shown) {
            expectErrorWindow(dialogs, &text);
        }
        const auto recorder = RecordingPrinter::install();
        clsPrintTK tk;
        const bool countCase
            = QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).startsWith("count");
        if (countCase) {
            tk.DOMConfigPrintTK(layout(0, 5, soPhuLuc));
        } else if (layoutText == QLatin1String("drop Hangs")) {
            XmlDocument doc = layout(2, 0);
            XmlNode root = doc.documentElement();
            root.removeChild(root.firstChildElement(QStringLiteral("Hangs")));
            tk.DOMConfigPrintTK(doc);
        } else if (!layoutText.isEmpty()) {
            XmlDocument doc;
            doc.loadXml(layoutText);
            tk.DOMConfigPrintTK(doc);
        }
        tk.Print_Tokhai(1, true);
        QCOMPARE(dialogs.pending(), 0);
        for (int i = 0; i < reports.size(); ++i) {
            QVERIFY2(shown.at(i).startsWith(QStringLiteral("ErrorNumber:") + reports.at(i)
                                            + QStringLiteral("\r\nUnknow Error: ")),
                     qPrintable(shown.at(i)));
        }
        QCOMPARE((*recorder).printedPages().size(), pages);
        QVERIFY((*recorder).openLines().isEmpty());
    }

private:
    std::unique_ptr<Sandbox> m_sandbox;
};

PARV_TEST(PrintRunTest)
#include "tst_printrun.moc"
