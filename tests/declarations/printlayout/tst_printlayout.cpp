#include "Sandbox.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "declarations/printlayout/clsPrintTK.h"
#include "platform/printing/RecordingPrinter.h"

#include <QTest>

namespace {

// A box of the layout with every attribute a print item needs; `more` adds or overrides.
QString box(const QString &name, const QString &text, const QString &more = {})
{
    return QStringLiteral("<%1 X=\"30\" Y=\"50\" CutWidth=\"80\" FontName=\"Arial\" FontSize=\"10\" "
                          "Bold=\"False\" Italic=\"False\" %2>%3</%1>")
        .arg(name, more, text);
}

// The lines the recorder holds (ended or not), as "x,y:text" joined by "|".
QString printedLines(const RecordingPrinter &recorder)
{
    QStringList lines;
    QList<PrintedLine> all;
    for (const RecordingPrinter::Page &page : recorder.pages()) {
        all += page.lines;
    }
    all += recorder.openLines();
    for (const PrintedLine &line : all) {
        lines << QString::number(line.x) + QLatin1Char(',') + QString::number(line.y) + QLatin1Char(':')
                     + line.text;
    }
    return lines.join(QLatin1Char('|'));
}

// An item as "name:attribute values in order:text".
QString itemText(const XmlNode &item)
{
    if (item.isNull()) {
        return QStringLiteral("(none)");
    }
    QStringList values;
    for (const XmlNode &attribute : item.attributes()) {
        values << attribute.text();
    }
    return item.name() + QLatin1Char(':') + values.join(QLatin1Char(',')) + QLatin1Char(':') + item.text();
}

} // namespace

// The print items built from the layout and how PrintNode lays their texts on the printer.
class PrintLayoutTest : public QObject
{
    Q_OBJECT

    XmlDocument load(clsPrintTK &tk, const QString &content)
    {
        XmlDocument layout;
        layout.loadXml(QStringLiteral("<ROOT>") + content + QStringLiteral("</ROOT>"));
        tk.DOMConfigPrintTK(layout);
        tk.m_root = layout.selectSingleNode(QStringLiteral("ROOT"));
        return layout;
    }

private slots:
    void init() { m_sandbox = std::make_unique<Sandbox>(); }
    void cleanup() { m_sandbox.reset(); }

    // The print list: an XML declaration and the element "root", nothing else.
    void printListStartsEmpty()
    {
        const XmlDocument list = clsPrintTK::CreatePrintDOM();
        QCOMPARE(list.xml(), QStringLiteral("<?xml version=\"1.0\"?><root/>"));
    }

    // An item carries its seven attributes in their order; the place of a boxed code's character
    // or of a goods line follows from the index.
    void printItems_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("fieldMode");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("reports");

        const QString code
            = box(QStringLiteral("MaNguoiNK"), QStringLiteral("ABCD"), QStringLiteral("Space=\"5\" X=\"40\""))
                  .replace(QStringLiteral("X=\"30\" "), QString());
        const QString padded
            = box(QStringLiteral("MaNguoiNK"), QStringLiteral("  AB"), QStringLiteral("Space=\"5\" X=\"40\""))
                  .replace(QStringLiteral("X=\"30\" "), QString());
        QString lines = QStringLiteral("<Hangs>");
        for (int k = 1; k <= 10; ++k) {
            lines += QStringLiteral("<Hang>")
                     + box(QStringLiteral("TenHang"), QStringLiteral("H%1").arg(k),
                           QStringLiteral("SpaceH=\"6\" Y=\"100\""))
                           .replace(QStringLiteral("Y=\"50\" "), QString())
                     + QStringLiteral("</Hang>");
        }
        lines += QStringLiteral("</Hangs>");

        QTest::newRow("whole field as it stands")
            << box(QStringLiteral("TenNguoiNK"), QStringLiteral(" ABC "),
                   QStringLiteral("Bold=\"1\" Italic=\"True\"").prepend(QString()))
                   .replace(QStringLiteral("Bold=\"False\" Italic=\"False\" "), QString())
            << QStringLiteral("TenNguoiNK") << 0 << true
            << QStringLiteral("TenNguoiNK:30,50,80,Arial,10,True,True: ABC ") << 0;
        QTest::newRow("whole field keeps a half")
            << box(QStringLiteral("SoTT"), QStringLiteral("1"), QStringLiteral("X=\"12.5\""))
                   .replace(QStringLiteral("X=\"30\" "), QString())
            << QStringLiteral("SoTT") << 0 << true << QStringLiteral("SoTT:12.5,50,80,Arial,10,False,False:1")
            << 0;
        QTest::newRow("boxed code, first")
            << code << QStringLiteral("MaNguoiNK") << 1 << true
            << QStringLiteral("MaNguoiNK:40,50,80,Arial,10,False,False:A") << 0;
        QTest::newRow("boxed code, second")
            << code << QStringLiteral("MaNguoiNK") << 2 << true
            << QStringLiteral("MaNguoiNK:45,50,80,Arial,10,False,False:B") << 0;
        QTest::newRow("boxed code, fourth")
            << code << QStringLiteral("MaNguoiNK") << 4 << true
            << QStringLiteral("MaNguoiNK:55,50,80,Arial,10,False,False:D") << 0;
        QTest::newRow("leading spaces, first")
            << padded << QStringLiteral("MaNguoiNK") << 1 << true
            << QStringLiteral("MaNguoiNK:40,50,80,Arial,10,False,False:A") << 0;
        QTest::newRow("leading spaces, third empty")
            << padded << QStringLiteral("MaNguoiNK") << 3 << true
            << QStringLiteral("MaNguoiNK:50,50,80,Arial,10,False,False:") << 0;
        QTest::newRow("line 1") << lines << QStringLiteral("Hangs/Hang/TenHang") << 1 << false
                                << QStringLiteral("TenHang:30,100,80,Arial,10,False,False:H1") << 0;
        QTest::newRow("line 9") << lines << QStringLiteral("Hangs/Hang/TenHang") << 9 << false
                                << QStringLiteral("TenHang:30,148,80,Arial,10,False,False:H9") << 0;
        QTest::newRow("line 10 starts a page")
            << lines << QStringLiteral("Hangs/Hang/TenHang") << 10 << false
            << QStringLiteral("TenHang:30,100,80,Arial,10,False,False:H10") << 0;
        QTest::newRow("line past the last")
            << lines << QStringLiteral("Hangs/Hang/TenHang") << 11 << false << QStringLiteral("(none)") << 1;
        QTest::newRow("line Y halves to even")
            << QStringLiteral("<Hangs><Hang>")
                   + box(QStringLiteral("Luong"), QStringLiteral("5"),
                         QStringLiteral("SpaceH=\"6\" Y=\"12.5\""))
                         .replace(QStringLiteral("Y=\"50\" "), QString())
                   + QStringLiteral("</Hang></Hangs>")
            << QStringLiteral("Hangs/Hang/Luong") << 1 << false
            << QStringLiteral("Luong:30,12,80,Arial,10,False,False:5") << 0;
        QTest::newRow("missing element")
            << box(QStringLiteral("SoTT"), QStringLiteral("1")) << QStringLiteral("CucHQ") << 0 << true
            << QStringLiteral("(none)") << 1;
        QTest::newRow("Bold absent") << box(QStringLiteral("SoTT"), QStringLiteral("1"))
                                            .replace(QStringLiteral("Bold=\"False\" "), QString())
                                     << QStringLiteral("SoTT") << 0 << true << QStringLiteral("(none)") << 1;
        QTest::newRow("Italic not a Boolean")
            << box(QStringLiteral("SoTT"), QStringLiteral("1"))
                   .replace(QStringLiteral("Italic=\"False\""), QStringLiteral("Italic=\"maybe\""))
            << QStringLiteral("SoTT") << 0 << true << QStringLiteral("(none)") << 1;
        QTest::newRow("Space absent")
            << box(QStringLiteral("MaNguoiNK"), QStringLiteral("AB")) << QStringLiteral("MaNguoiNK") << 1
            << true << QStringLiteral("(none)") << 2;
        QTest::newRow("X not a number")
            << box(QStringLiteral("MaNguoiNK"), QStringLiteral("AB"), QStringLiteral("Space=\"5\""))
                   .replace(QStringLiteral("X=\"30\""), QStringLiteral("X=\"a\""))
            << QStringLiteral("MaNguoiNK") << 1 << true << QStringLiteral("(none)") << 1;
        QTest::newRow("SpaceH beyond 16 bits")
            << QStringLiteral("<Hangs><Hang>")
                   + box(QStringLiteral("Luong"), QStringLiteral("5"), QStringLiteral("SpaceH=\"40000\""))
                   + QStringLiteral("</Hang></Hangs>")
            << QStringLiteral("Hangs/Hang/Luong") << 1 << false << QStringLiteral("(none)") << 1;
    }
    void printItems()
    {
        QFETCH(QString, layout);
        QFETCH(QString, path);
        QFETCH(int, n);
        QFETCH(bool, fieldMode);
        QFETCH(QString, expected);
        QFETCH(int, reports);
        ScriptedDialogs dialogs;
        QStringList shown(reports);
        for (QString &text : shown) {
            expectErrorWindow(dialogs, &text);
        }
        clsPrintTK tk;
        const XmlDocument kept = load(tk, layout);
        QCOMPARE(itemText(tk.GetNodeToPrinter(path, n, fieldMode, QString())), expected);
        QCOMPARE(dialogs.pending(), 0);
        for (const QString &text : shown) {
            QVERIFY2(text.startsWith(QStringLiteral("ErrorNumber:185\r\nUnknow Error: ")), qPrintable(text));
        }
    }

    // A given text replaces the element's.
    void givenTextReplacesTheElements()
    {
        clsPrintTK tk;
        const XmlDocument kept = load(tk, box(QStringLiteral("SoTT"), QStringLiteral("1")));
        QCOMPARE(tk.GetNodeToPrinter(QStringLiteral("SoTT"), 0, true, QStringLiteral("7")).text(),
                 QStringLiteral("7"));
    }

    // Cutting and centring: the estimate of a character is a sixth of the font size (12 points:
    // 2 mm), and the recorder's line is 0.4 mm a point (12 points: 4.8 mm).
    void printedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("tangX");
        QTest::addColumn<double>("tangY");
        QTest::addColumn<QString>("expected");

        QTest::newRow("fits exactly")
            << QStringLiteral("abcde") << 10 << 12 << 0.0 << 0.0 << QStringLiteral("30,50:abcde");
        QTest::newRow("rounded estimate fits")
            << QStringLiteral("abcde") << 11 << 13 << 0.0 << 0.0 << QStringLiteral("30,50:abcde");
        QTest::newRow("half rounds to even")
            << QStringLiteral("abc") << 2 << 5 << 0.0 << 0.0 << QStringLiteral("30,50:abc");
        QTest::newRow("cut at the last fitting space") << QStringLiteral("aa bb cc") << 10 << 12 << 0.0 << 0.0
                                                       << QStringLiteral("30,50:aa bb|32,55.3: cc");
        QTest::newRow("cut after the first word") << QStringLiteral("aaaaaa bb") << 10 << 12 << 0.0 << 0.0
                                                  << QStringLiteral("29,50:aaaaaa|32,55.3: bb");
        QTest::newRow("no space, printed whole left of X")
            << QStringLiteral("abcdefgh") << 10 << 12 << 0.0 << 0.0
            << QStringLiteral("27,50:abcdefgh|35,55.3:");
        QTest::newRow("rest with the cut space only")
            << QStringLiteral("aaaa bbbbbbbb") << 10 << 12 << 0.0 << 0.0
            << QStringLiteral("31,50:aaaa|26,54.8: bbbbbbbb|35,60.1:");
        QTest::newRow("three lines") << QStringLiteral("aa bb cc dd ee") << 10 << 12 << 0.0 << 0.0
                                     << QStringLiteral("30,50:aa bb|32,54.8: cc|32,59.6: dd|32,64.9: ee");
        QTest::newRow("empty text") << QString() << 10 << 12 << 0.0 << 0.0 << QStringLiteral("30,50:");
        QTest::newRow("margins on one line")
            << QStringLiteral("abc") << 80 << 12 << 2.0 << 1.0 << QStringLiteral("32,51:abc");
        QTest::newRow("margins on every cut line") << QStringLiteral("aa bb cc") << 10 << 12 << 2.0 << 1.0
                                                   << QStringLiteral("32,51:aa bb|34,57.3: cc");
        QTest::newRow("box narrower than nothing")
            << QString() << -1 << 12 << 0.0 << 0.0 << QStringLiteral("30,50.5:");
    }
    void printedText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(double, tangX);
        QFETCH(double, tangY);
        QFETCH(QString, expected);
        Global::state().TangX = tangX;
        Global::state().TangY = tangY;
        const auto recorder = RecordingPrinter::install();
        clsPrintTK tk;
        XmlNode item = XmlNode::create(XmlNode::Kind::Element, QStringLiteral("TenHang"));
        const QStringList values{QStringLiteral("30"),    QStringLiteral("50"),  QString::number(width),
                                 QStringLiteral("Arial"), QString::number(size), QStringLiteral("True"),
                                 QStringLiteral("False")};
        const QStringList names{QStringLiteral("CurrentX"), QStringLiteral("CurrentY"),
                                QStringLiteral("Width"),    QStringLiteral("FontName"),
                                QStringLiteral("FontSize"), QStringLiteral("IsBold"),
                                QStringLiteral("IsItalic")};
        for (int i = 0; i < names.size(); ++i) {
            item.setAttribute(names.at(i), values.at(i));
        }
        item.setText(text);
        tk.PrintNode(item);
        QCOMPARE(printedLines(*recorder), expected);
        const PrinterFont font = (*recorder).openLines().first().font;
        QCOMPARE(font, (PrinterFont{QStringLiteral("Arial"), double(size), true, false}));
    }

    // A failing item loses only itself: the next one prints.
    void failedItemIsLostAlone_data()
    {
        QTest::addColumn<int>("attribute");
        QTest::addColumn<QString>("value");
        QTest::newRow("position not a number") << 1 << QStringLiteral("y");
        QTest::newRow("width not a number") << 2 << QStringLiteral("");
        QTest::newRow("font refused") << 3 << QStringLiteral("Nowhere");
        QTest::newRow("size not a number") << 4 << QStringLiteral("big");
        QTest::newRow("bold not a Boolean") << 5 << QStringLiteral("bold");
    }
    void failedItemIsLostAlone()
    {
        QFETCH(int, attribute);
        QFETCH(QString, value);
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        const auto recorder = RecordingPrinter::install();
        (*recorder).refuseFont(QStringLiteral("Nowhere"));
        clsPrintTK tk;
        const XmlDocument kept = load(tk, box(QStringLiteral("SoTT"), QStringLiteral("1")));
        XmlNode bad = tk.GetNodeToPrinter(QStringLiteral("SoTT"), 0, true, QStringLiteral("bad"));
        XmlNode spoiled = bad.attributes().at(attribute);
        spoiled.setText(value);
        tk.PrintNode(bad);
        tk.PrintNode(tk.GetNodeToPrinter(QStringLiteral("SoTT"), 0, true, QString()));
        QCOMPARE(printedLines(*recorder), QStringLiteral("30,50:1"));
        QVERIFY2(shown.startsWith(QStringLiteral("ErrorNumber:185\r\nUnknow Error: ")), qPrintable(shown));
    }

private:
    std::unique_ptr<Sandbox> m_sandbox;
};

PARV_TEST(PrintLayoutTest)
#include "tst_printlayout.moc"
