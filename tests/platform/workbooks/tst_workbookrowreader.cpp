#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookRowReader.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_workbookfiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace WorkbookFiles;

namespace {

QString shown(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QStringLiteral("date ") + value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return QStringLiteral("moment ") + value.toDateTime().toString(Qt::ISODate);
    case QMetaType::Double:
        return QStringLiteral("number ") + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QString:
        return QStringLiteral("text ") + value.toString();
    default:
        return value.isValid() ? QStringLiteral("other ") + value.toString() : QString();
    }
}

QString cellLine(int row, int column, const QVariant &value, const QString &entered)
{
    return QStringLiteral("%1,%2 %3 | %4").arg(row).arg(column).arg(shown(value), entered);
}

constexpr int lastColumn = 12;

// Every cell of the sheet as the whole workbook gives it.
QStringList wholeRead(const QString &file, int sheetIndex)
{
    WorkbookApplication app;
    Workbook &book = app.Workbooks().Open(file, 0, true);
    WorkbookSheet &sheet = book.Worksheets(sheetIndex);
    const WorkbookRange used = sheet.UsedRange();
    QStringList lines;
    for (int r = 1; r <= used.Row() + used.Rows().Count() - 1; ++r) {
        for (int c = 1; c <= lastColumn; ++c) {
            const WorkbookRange cell = sheet.Cells(r, c);
            const QVariant value = cell.Value();
            const QString entered = cell.FormulaR1C1();
            if (value.isValid() || !entered.isEmpty()) {
                lines << cellLine(r, c, value, entered);
            }
        }
    }
    return lines;
}

QStringList rowRead(WorkbookRowReader &reader, int sheetIndex, int stopAfter = -1)
{
    QStringList lines;
    int rows = 0;
    reader.readRows(sheetIndex, [&](const WorkbookRowReader::Row &row) {
        for (int c = 1; c <= lastColumn; ++c) {
            const QVariant value = row.value(c);
            const QString entered = row.formulaR1C1(c);
            if (row.hasFormula(c) != entered.startsWith(QLatin1Char('='))) {
                lines << QStringLiteral("formula flag differs at %1,%2").arg(row.number()).arg(c);
            }
            if (value.isValid() || !entered.isEmpty()) {
                lines << cellLine(row.number(), c, value, entered);
            }
        }
        return ++rows != stopAfter;
    });
    return lines;
}

const QByteArray dateFormats = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
                               "<xf numFmtId=\"22\" applyNumberFormat=\"1\"/><xf numFmtId=\"49\"/>";

// A second sheet "Lines" after "Data", with its own cells.
QList<Part> twoSheetPackage(const QByteArray &first, const QByteArray &second, const QByteArray &shared)
{
    QList<Part> parts = sheetPackage("<sheetData>" + first + "</sheetData>", shared, dateFormats);
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    for (Part &part : parts) {
        if (part.name == "xl/workbook.xml") {
            part.content.replace("</sheets>", "<sheet name=\"Lines\" sheetId=\"2\" r:id=\"rId9\"/></sheets>");
        } else if (part.name == "xl/_rels/workbook.xml.rels") {
            const QByteArray second = "<Relationship Id=\"rId9\" Type=\"" + rel
                                      + "/worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>";
            part.content.replace("</Relationships>", second);
        }
    }
    parts.append({"xl/worksheets/sheet2.xml", "<worksheet xmlns=\"" + mainNamespace() + "\"><sheetData>"
                                                  + second + "</sheetData></worksheet>"});
    return parts;
}

} // namespace

// Imports read a sheet's rows in one pass: what they read is what the whole workbook gives.
class WorkbookRowReaderTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    void rowsReadAsTheWholeWorkbookGivesThem_data()
    {
        QTest::addColumn<QByteArray>("sheetData"); // the first sheet's rows
        QTest::addColumn<QByteArray>("workbookProperties");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("streamed");
        const QByteArray shared
            = "<si><t>HH001</t></si><si><r><t>M\xC3\xA3 </t></r><r><t>h\xC3\xA0ng</t></r></si>"
              "<si><t>12.50</t></si>";
        const QByteArray plain
            = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>12.5</v></c>"
              "<c r=\"C1\" s=\"1\"><v>44927</v></c><c r=\"D1\" s=\"2\"><v>44927.75</v></c></row>"
              "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>2</v></c>"
              "<c r=\"C2\" t=\"inlineStr\"><is><t>07/01/2023</t></is></c><c r=\"E2\" t=\"b\"><v>1</v></c>"
              "<c r=\"F2\" t=\"e\"><v>#N/A</v></c><c r=\"G2\" t=\"str\"><v>0012</v></c>"
              "<c r=\"H2\" s=\"3\" t=\"s\"><v>2</v></c></row>";
        QTest::newRow("shared texts, dates, numbers as text") << plain << QByteArray() << 1 << true;
        QTest::newRow("empty rows and gaps")
            << QByteArray("<row r=\"1\"/><row r=\"3\" ht=\"20\" customHeight=\"1\"></row>"
                          "<row r=\"4\"><c r=\"B4\"><v>1</v></c><c r=\"F4\"><v>2</v></c></row>"
                          "<row r=\"9\"><c r=\"A9\" s=\"1\"/><c r=\"C9\"><v>3</v></c></row>"
                          "<row r=\"1048576\"><c r=\"L1048576\"><v>4</v></c></row>")
            << QByteArray() << 1 << true;
        QTest::newRow("rows and cells without places")
            << QByteArray("<row><c><v>1</v></c><c t=\"s\"><v>0</v></c></row><row><c r=\"C2\"><v>2</v></c><c>"
                          "<v>3</v></c></row><row r=\"5\"><c><v>5</v></c></row><row><c><v>6</v></c></row>")
            << QByteArray() << 1 << true;
        QTest::newRow("cells out of column order")
            << QByteArray("<row r=\"2\"><c r=\"D2\"><v>4</v></c><c r=\"A2\"><v>1</v></c><c r=\"D2\"><v>5</v>"
                          "</c></row>")
            << QByteArray() << 1 << true;
        QTest::newRow("the 1904 date system") << QByteArray(
            "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43465</v></c><c r=\"B1\"><v>43465</v></c></row>")
                                              << QByteArray("<workbookPr date1904=\"1\"/>") << 1 << true;
        QTest::newRow("a sheet that is not the first") << plain << QByteArray() << 2 << true;
        QTest::newRow("formulas: the sheet is read whole") << QByteArray(
            "<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>A1*3</f><v>0</v></c></row>"
            "<row r=\"2\"><c r=\"A2\"><f>SUM(A1:B1)</f></c><c r=\"B2\" t=\"s\"><v>0</v></c></row>")
                                                           << QByteArray() << 1 << false;
        QTest::newRow("a row listed again: the sheet is read whole")
            << QByteArray("<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"><c r=\"A1\"><v>2</v></c>"
                          "</row><row r=\"2\"><c r=\"B2\"><v>3</v></c></row>")
            << QByteArray() << 1 << false;
    }
    void rowsReadAsTheWholeWorkbookGivesThem()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(QByteArray, workbookProperties);
        QFETCH(int, sheet);
        QFETCH(bool, streamed);
        const QByteArray shared = "<si><t>HH001</t></si><si><r><t>M\xC3\xA3 "
                                  "</t></r><r><t>h\xC3\xA0ng</t></r></si><si><t>12.50</t></si>";
        // The rows asked for sit on the sheet read; the other sheet holds something else.
        const QByteArray other = "<row r=\"1\"><c r=\"A1\"><v>99</v></c></row>";
        QList<Part> parts = sheet == 1 ? twoSheetPackage(sheetData, other, shared)
                                       : twoSheetPackage(other, sheetData, shared);
        for (Part &part : parts) {
            if (part.name == "xl/workbook.xml") {
                part.content.replace("<sheets>", QByteArray(workbookProperties + "<sheets>"));
            }
        }
        const QString file = m_dir->filePath(QStringLiteral("rows.xlsx"));
        QVERIFY(writePackage(file, parts));
        const QStringList expected = wholeRead(file, sheet);
        QVERIFY(!expected.isEmpty());
        WorkbookRowReader reader(file);
        QCOMPARE(reader.sheetCount(), 2);
        QCOMPARE(reader.sheetName(2), QStringLiteral("Lines"));
        QCOMPARE(rowRead(reader, sheet), expected);
        QCOMPARE(reader.openedWhole(), !streamed);
    }

    // A sheet of many megabytes is read in runs of rows: none is lost or doubled at a cut, a visit
    // that stops ends the reading, and the workbook can be read again after it.
    void longSheetsAreReadAcrossRuns()
    {
        QByteArray rows = "<sheetData>";
        constexpr int count = 60000;
        for (int r = 1; r <= count; ++r) {
            const QByteArray n = QByteArray::number(r);
            rows += "<row r=\"" + n + "\" spans=\"1:3\"><c r=\"A" + n + "\" t=\"s\"><v>"
                    + QByteArray::number(r % 2) + "</v></c><c r=\"B" + n + "\"><v>" + n
                    + ".25</v></c><c r=\"C" + n + "\" s=\"1\"><v>" + QByteArray::number(40000 + r % 1000)
                    + "</v></c></row>";
        }
        rows += "</sheetData>";
        const QString file = m_dir->filePath(QStringLiteral("long.xlsx"));
        QVERIFY(writePackage(file, sheetPackage(rows, "<si><t>a</t></si><si><t>b</t></si>", dateFormats)));
        const QStringList expected = wholeRead(file, 1);
        QCOMPARE(expected.size(), count * 3);
        WorkbookRowReader reader(file);
        QCOMPARE(rowRead(reader, 1, 5), expected.mid(0, 15));
        QCOMPARE(rowRead(reader, 1), expected);
        QVERIFY(!reader.openedWhole());
    }

    // The reader refuses what opening the workbook refuses, with the same errors.
    void refusalsAreThoseOfOpening_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<int>("sheet");
        QTest::addColumn<long>("number");
        QTest::newRow("no file") << QByteArray() << 1 << 1004L;
        QTest::newRow("not a workbook") << QByteArray("plain text") << 1 << 1004L;
        QTest::newRow("no such sheet") << QByteArray("package") << 3 << 9L;
        QTest::newRow("a damaged cell") << QByteArray("damaged") << 1 << 1004L;
    }
    void refusalsAreThoseOfOpening()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, sheet);
        QFETCH(long, number);
        const QString file = m_dir->filePath(QStringLiteral("book.xlsx"));
        if (content == "package" || content == "damaged") {
            const QByteArray cell
                = content == "damaged" ? "<c r=\"B7\" t=\"s\"><v>5</v></c>" : "<c><v>1</v></c>";
            QVERIFY(writePackage(file, sheetPackage("<sheetData><row r=\"7\">" + cell + "</row></sheetData>",
                                                    "<si><t>a</t></si>")));
        } else if (!content.isEmpty()) {
            QVERIFY(writeFile(file, content));
        }
        try {
            WorkbookRowReader reader(file);
            reader.readRows(sheet, [](const WorkbookRowReader::Row &) { return true; });
            QFAIL("the workbook was read");
        } catch (const Error &error) {
            QCOMPARE(error.number(), number);
        }
    }
};

PARV_TEST(WorkbookRowReaderTest)
#include "tst_workbookrowreader.moc"
