#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookRowBlock.h"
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
QList<Part> twoSheetPackage(const QByteArray &first, const QByteArray &second, const QByteArray &shared,
                            const QByteArray &afterFirst = {})
{
    QList<Part> parts
        = sheetPackage("<sheetData>" + first + "</sheetData>" + afterFirst, shared, dateFormats);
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
        QTest::addColumn<QByteArray>("afterRows");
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
        QTest::newRow("shared texts, dates, numbers as text")
            << plain << QByteArray() << QByteArray() << 1 << true;
        QTest::newRow("empty rows and gaps")
            << QByteArray("<row r=\"1\"/><row r=\"3\" ht=\"20\" customHeight=\"1\"></row>"
                          "<row r=\"4\"><c r=\"B4\"><v>1</v></c><c r=\"F4\"><v>2</v></c></row>"
                          "<row r=\"9\"><c r=\"A9\" s=\"1\"/><c r=\"C9\"><v>3</v></c></row>"
                          "<row r=\"1048576\"><c r=\"L1048576\"><v>4</v></c></row>")
            << QByteArray() << QByteArray() << 1 << true;
        QTest::newRow("rows and cells without places")
            << QByteArray("<row><c><v>1</v></c><c t=\"s\"><v>0</v></c></row><row><c r=\"C2\"><v>2</v></c><c>"
                          "<v>3</v></c></row><row r=\"5\"><c><v>5</v></c></row><row><c><v>6</v></c></row>")
            << QByteArray() << QByteArray() << 1 << true;
        QTest::newRow("cells out of column order")
            << QByteArray("<row r=\"2\"><c r=\"D2\"><v>4</v></c><c r=\"A2\"><v>1</v></c><c r=\"D2\"><v>5</v>"
                          "</c></row>")
            << QByteArray() << QByteArray() << 1 << true;
        QTest::newRow("the 1904 date system")
            << QByteArray(
                   "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43465</v></c><c r=\"B1\"><v>43465</v></c></row>")
            << QByteArray("<workbookPr date1904=\"1\"/>") << QByteArray() << 1 << true;
        QTest::newRow("a sheet that is not the first") << plain << QByteArray() << QByteArray() << 2 << true;
        QTest::newRow("a validation's formula after the rows")
            << plain << QByteArray()
            << QByteArray(
                   "<extLst><ext uri=\"{CCE6A557-97BC-4b89-ADB6-D9C93CAAB3DF}\"><x14:dataValidations>"
                   "<x14:dataValidation type=\"list\"><x14:formula1><xm:f>Lists!$A$1:$A$3</xm:f>"
                   "</x14:formula1><xm:sqref>A2:A9</xm:sqref></x14:dataValidation></x14:dataValidations>"
                   "</ext></extLst>")
            << 1 << true;
        QTest::newRow("formulas: the sheet is read whole") << QByteArray(
            "<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>A1*3</f><v>0</v></c></row>"
            "<row r=\"2\"><c r=\"A2\"><f>SUM(A1:B1)</f></c><c r=\"B2\" t=\"s\"><v>0</v></c></row>")
                                                           << QByteArray() << QByteArray() << 1 << false;
        QTest::newRow("a row listed again: the sheet is read whole")
            << QByteArray("<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"><c r=\"A1\"><v>2</v></c>"
                          "</row><row r=\"2\"><c r=\"B2\"><v>3</v></c></row>")
            << QByteArray() << QByteArray() << 1 << false;
    }
    void rowsReadAsTheWholeWorkbookGivesThem()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(QByteArray, workbookProperties);
        QFETCH(QByteArray, afterRows);
        QFETCH(int, sheet);
        QFETCH(bool, streamed);
        const QByteArray shared = "<si><t>HH001</t></si><si><r><t>M\xC3\xA3 "
                                  "</t></r><r><t>h\xC3\xA0ng</t></r></si><si><t>12.50</t></si>";
        // The rows asked for sit on the sheet read; the other sheet holds something else.
        const QByteArray other = "<row r=\"1\"><c r=\"A1\"><v>99</v></c></row>";
        QList<Part> parts = sheet == 1 ? twoSheetPackage(sheetData, other, shared, afterRows)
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

    // A sheet read row by row may unpack to more than one opened whole may: only a few runs of
    // its rows are ever held. Opened whole it is still refused.
    void sheetsLargerThanAWholeReadAreStreamed()
    {
        QByteArray rows = "<sheetData>";
        constexpr int count = 2100;
        const QByteArray padding(50 * 1024, ' ');
        for (int r = 1; r <= count; ++r) {
            const QByteArray n = QByteArray::number(r);
            rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c></row>" + padding;
        }
        rows += "</sheetData>";
        QVERIFY(rows.size() > 100 * 1024 * 1024);
        const QString file = m_dir->filePath(QStringLiteral("large.xlsx"));
        QVERIFY(writePackage(file, sheetPackage(rows, "<si><t>a</t></si>")));
        rows = QByteArray();
        WorkbookRowReader reader(file);
        int read = 0;
        double sum = 0;
        reader.readRows(1, [&](const WorkbookRowReader::Row &row) {
            ++read;
            sum += row.value(1).toDouble();
            return true;
        });
        QCOMPARE(read, count);
        QCOMPARE(sum, double(count) * (count + 1) / 2);
        QVERIFY(!reader.openedWhole());
        WorkbookApplication app;
        try {
            app.Workbooks().Open(file, 0, true);
            QFAIL("the workbook was opened whole");
        } catch (const Error &error) {
            QVERIFY2(error.description().contains(QStringLiteral("gi¶i nÐn ra 103 MB")),
                     qPrintable(error.description()));
        }
    }

    // An import's lines: the rows from the first one while each holds a line, the columns asked
    // for only; a gap or a row without its key ends them, even with lines further down.
    void blockHoldsTheLinesOfItsColumns_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("lines");
        const QByteArray head
            = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
              "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\"><v>7</v></c>"
              "<c r=\"C2\" s=\"1\"><v>44927</v></c></row>"
              "<row r=\"3\"><c r=\"A3\"><v>12</v></c><c r=\"C3\"><f>B2*2</f><v>14</v></c></row>";
        const QByteArray further = "<row r=\"9\"><c r=\"A9\"><v>1</v></c></row>";
        QTest::newRow("a row without its key")
            << head + "<row r=\"4\"><c r=\"B4\"><v>1</v></c></row>" + further << 2;
        QTest::newRow("a gap") << head + further << 2;
        QTest::newRow("a key of spaces")
            << head + "<row r=\"4\"><c r=\"A4\" t=\"str\"><v>  </v></c></row>" << 2;
        QTest::newRow("the sheet's end") << head << 2;
    }
    void blockHoldsTheLinesOfItsColumns()
    {
        QFETCH(QByteArray, rows);
        QFETCH(int, lines);
        const QString file = m_dir->filePath(QStringLiteral("lines.xlsx"));
        QVERIFY(writePackage(file, sheetPackage("<sheetData>" + rows + "</sheetData>",
                                                "<si><t>Code</t></si><si><t>NPL1</t></si>", dateFormats)));
        WorkbookRowReader reader(file);
        const WorkbookRowBlock block(
            reader, 1, 2, {QStringLiteral("A"), QStringLiteral(" c ")},
            [](const WorkbookRowReader::Row &row) { return !row.value(1).toString().trimmed().isEmpty(); });
        QCOMPARE(block.rowCount(), lines);
        QCOMPARE(block.value(2, QStringLiteral("A")), QVariant(QStringLiteral("NPL1")));
        QCOMPARE(block.value(2, QStringLiteral("C")), QVariant(QDate(2023, 1, 1)));
        QCOMPARE(block.value(3, QStringLiteral("A")), QVariant(12.0));
        QVERIFY(!block.hasFormula(2, QStringLiteral("C")));
        QVERIFY(block.hasFormula(3, QStringLiteral("C")));
        QCOMPARE(block.formula(3, QStringLiteral("C")), QStringLiteral("=R[-1]C[-1]*2"));
        QCOMPARE(block.value(3, QStringLiteral("C")), QVariant(14.0));
        // Not kept: another column, the heading, rows after the lines.
        QVERIFY(!block.value(2, QStringLiteral("B")).isValid());
        QVERIFY(!block.value(1, QStringLiteral("A")).isValid());
        QVERIFY(!block.value(9, QStringLiteral("A")).isValid());
        QVERIFY(!block.value(4, QStringLiteral("A")).isValid());
    }

    void tooLongNamesTheCell_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("refusal"); // empty: the text fits
        QTest::newRow("shorter") << 49 << 50 << QString();
        QTest::newRow("as long as the column") << 50 << 50 << QString();
        QTest::newRow("a column of any length") << 5000 << 0 << QString();
        QTest::newRow("longer")
            << 51 << 50
            << QStringLiteral(
                   "« AB17 cña trang \"Lines\" cã 51 ký tù; chØ ®\u00adîc nhËp tèi ®a 50 ký tù vµo "
                   "cét nµy (MA_NPL).");
    }
    void tooLongNamesTheCell()
    {
        QFETCH(int, length);
        QFETCH(int, width);
        QFETCH(QString, refusal);
        const auto told
            = WorkbookRowBlock::tooLong(QStringLiteral("Lines"), 17, QStringLiteral(" ab "),
                                        QString(length, QLatin1Char('x')), width, QStringLiteral("MA_NPL"));
        QCOMPARE(told.value_or(QString()), refusal);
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
