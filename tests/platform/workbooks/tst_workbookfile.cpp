#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookData.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/XlsxReader.h"
#include "platform/workbooks/XlsxWriter.h"
#include "tst_workbookfiles.h"
#include "tst_workbookfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <minizip/unzip.h>

using WorkbookFiles::biffStream;
using WorkbookFiles::compoundDocument;
using WorkbookFiles::writeFile;
using WorkbookFiles::writePackage;

using WorkbookTestSupport::errorNumberOf;

class WorkbookFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    static QDir templateFolder()
    {
        return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Template"));
    }
    // The text of one part of a saved package, its checksum checked; empty when it cannot be read.
    static QByteArray partOf(const QString &file, const char *name)
    {
        QByteArray text;
        unzFile zip = unzOpen64(QFile::encodeName(file).constData());
        if (!zip) {
            return text;
        }
        if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            char buffer[1 << 16];
            int read = 0;
            while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
                text.append(buffer, read);
            }
            if (unzCloseCurrentFile(zip) != UNZ_OK || read < 0) {
                text.clear();
            }
        }
        unzClose(zip);
        return text;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppPaths::setDataFolder(m_dir->path());
    }
    void cleanup()
    {
        AppPaths::setDataFolder({});
        m_dir.reset();
    }

    // Another program reads what this layer writes: values, results of formulas, texts.
    void otherProgramsReadOurFiles()
    {
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
        if (reader.isEmpty()) {
            QSKIP("xlsx2csv is not installed");
        }
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        app.Range(QStringLiteral("A1")).setValue(QStringLiteral("T\u00ean DN"));
        app.Range(QStringLiteral("B1")).setValue(1234.5);
        app.Range(QStringLiteral("C1")).setValue(QStringLiteral("=1+1"));
        app.Range(QStringLiteral("A2")).setValue(QStringLiteral("\"quoted\", & <tagged>"));
        app.Range(QStringLiteral("B2")).setFormula(QStringLiteral("=SUM(B1,10)"));
        app.Range(QStringLiteral("C2")).setNumberFormat(QStringLiteral("@"));
        app.Range(QStringLiteral("C2")).setValue(QStringLiteral("00123"));
        const QString file = m_dir->filePath(QStringLiteral("out.xlsx"));
        book.SaveAs(file);

        QProcess process;
        process.start(reader, {file});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QString csv = QString::fromUtf8(process.readAllStandardOutput())
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(csv,
                 QStringLiteral("T\u00ean DN,1234.5,=1+1\n\"\"\"quoted\"\", & <tagged>\",1244.5,00123\n"));
    }

    void readsFilesOfOtherPrograms()
    {
        const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        const QByteArray workbook
            = "<x:workbook xmlns:x=\"" + main + "\" xmlns:r=\"" + rel
              + "\"><x:sheets><x:sheet name=\"Data\" sheetId=\"7\" r:id=\"rId1\"/></x:sheets>"
                "<x:definedNames><x:definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">"
                "Data!$1:$2</x:definedName></x:definedNames></x:workbook>";
        const QByteArray rels
            = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\""
              + rel
              + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                "<Relationship Id=\"rId2\" Type=\""
              + rel
              + "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>"
                "<Relationship Id=\"rId3\" Type=\""
              + rel + "/styles\" Target=\"styles.xml\"/></Relationships>";
        const QByteArray strings = "<sst xmlns=\"" + main
                                   + "\"><si><t>M\xC3\xA3 h\xC3\xA0ng</t></si>"
                                     "<si><r><rPr><b/></rPr><t>T\xE1\xBB\x95ng</t></r><r><t "
                                     "xml:space=\"preserve\"> c\xE1\xBB\x99ng</t></r></si>"
                                     "<si><t>a_x000D_b</t></si></sst>";
        const QByteArray styles
            = "<styleSheet xmlns=\"" + main
              + "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.000\"/></numFmts>"
                "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font><font><b/><sz "
                "val=\"11\"/><color theme=\"1\"/>"
                "<name val=\"Calibri\"/></font></fonts><fills count=\"2\"><fill><patternFill "
                "patternType=\"none\"/></fill>"
                "<fill><patternFill patternType=\"gray125\"/></fill></fills><borders "
                "count=\"2\"><border/><border><left style=\"thin\"/>"
                "<right style=\"thin\"/><top style=\"thin\"/><bottom style=\"thin\"/></border></borders>"
                "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"1\"/><xf numFmtId=\"14\" "
                "fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\"/></cellXfs></styleSheet>";
        const QByteArray sheet
            = "<worksheet xmlns=\"" + main
              + "\"><sheetData>"
                "<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"3\"><v>0</v></c><c "
                "t=\"inlineStr\"><is><t>inline</t></is></c>"
                "<c r=\"D1\" s=\"2\"><v>45356</v></c><c r=\"E1\"><f>VLOOKUP(1,A2:B4,2,0)</f><v>77</v></c>"
                "<c r=\"F1\" t=\"b\"><v>1</v></c></row>"
                "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>1.5</v></c><c r=\"B2\"><f t=\"shared\" ref=\"B2:B4\" "
                "si=\"0\">A2*2</f><v>3</v></c></row>"
                "<row><c r=\"A3\"><v>2</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
                "<row r=\"4\"><c r=\"A4\"><v>3</v></c><c r=\"B4\"><f t=\"shared\" si=\"0\"/></c><c r=\"C4\" "
                "t=\"s\"><v>1</v></c>"
                "<c r=\"D4\" t=\"s\"><v>2</v></c></row>"
                "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A5:B5\"/></mergeCells></worksheet>";
        const QString file = m_dir->filePath(QStringLiteral("foreign.xlsx"));
        QVERIFY(writePackage(
            file, {{"[Content_Types].xml",
                    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
                   {"_rels/.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\""
                        + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
                   {"xl/workbook.xml", workbook},
                   {"xl/_rels/workbook.xml.rels", rels},
                   {"xl/sharedStrings.xml", strings},
                   {"xl/styles.xml", styles},
                   {"xl/worksheets/sheet1.xml", sheet}}));

        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(file, 0, true);
        WorkbookSheet &data = book.Worksheets(QStringLiteral("Data"));
        QCOMPARE(data.Range(QStringLiteral("A1")).Value(), QVariant(QStringLiteral("M\u00e3 h\u00e0ng")));
        QVERIFY(data.Range(QStringLiteral("A1")).Font().Bold());
        QCOMPARE(data.Range(QStringLiteral("B1")).Value(), QVariant(QStringLiteral("inline")));
        QCOMPARE(data.Range(QStringLiteral("C4")).Value(), QVariant(QStringLiteral("T\u1ed5ng c\u1ed9ng")));
        QCOMPARE(data.Range(QStringLiteral("D4")).Value(), QVariant(QStringLiteral("a\rb")));
        QCOMPARE(data.Range(QStringLiteral("D1")).Value(), QVariant(QDate(2024, 3, 5)));
        QCOMPARE(data.Range(QStringLiteral("D1")).Text(), QStringLiteral("05/03/2024"));
        // A function not worked out here keeps the result the file carried.
        QCOMPARE(data.Range(QStringLiteral("E1")).Value(), QVariant(77.0));
        QCOMPARE(data.Range(QStringLiteral("F1")).Value(), QVariant(true));
        QCOMPARE(data.Range(QStringLiteral("A2")).Text(), QStringLiteral("1.500"));
        QCOMPARE(data.Range(QStringLiteral("A2")).Borders(xl::EdgeBottom).LineStyle(), xl::Continuous);
        QCOMPARE(data.Range(QStringLiteral("B4")).Formula(), QStringLiteral("=A4*2"));
        QCOMPARE(data.Range(QStringLiteral("B4")).Value(), QVariant(6.0));
        QVERIFY(data.Range(QStringLiteral("B5")).MergeCells());
        QCOMPARE(data.PageSetup().PrintTitleRows(), QStringLiteral("$1:$2"));

        // What was read is written back unchanged.
        const QString copy = m_dir->filePath(QStringLiteral("copy.xlsx"));
        book.SaveAs(copy);
        WorkbookApplication fresh;
        WorkbookSheet &again = fresh.Workbooks().Open(copy).Worksheets(1);
        QCOMPARE(again.Range(QStringLiteral("A2")).Text(), QStringLiteral("1.500"));
        QCOMPARE(again.Range(QStringLiteral("B3")).Formula(), QStringLiteral("=A3*2"));
        QCOMPARE(again.Range(QStringLiteral("E1")).Value(), QVariant(77.0));
        QCOMPARE(again.Range(QStringLiteral("C4")).Value(), QVariant(QStringLiteral("T\u1ed5ng c\u1ed9ng")));
    }

    void readsLegacyWorkbooks()
    {
        const QString file = m_dir->filePath(QStringLiteral("users.xls"));
        QVERIFY(writeFile(file, compoundDocument(biffStream({{"DinhMuc",
                                                              {{0, 0, QStringLiteral("M\u00e3 SP")},
                                                               {0, 1, 2.5},
                                                               {1, 0, QStringLiteral("SP01")},
                                                               {1, 1, 0.125},
                                                               {2, 2, QDate(2024, 3, 5)}}},
                                                             {"Other", {{3, 3, 42.0}}}}))));
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(file, 0, true);
        QCOMPARE(book.Worksheets().Count(), 2);
        WorkbookSheet &first = book.Worksheets(1);
        QCOMPARE(first.Name(), QStringLiteral("DinhMuc"));
        QCOMPARE(first.Range(QStringLiteral("A1")).Value(), QVariant(QStringLiteral("M\u00e3 SP")));
        QCOMPARE(first.Range(QStringLiteral("B1")).Value(), QVariant(2.5));
        QCOMPARE(first.Range(QStringLiteral("A2")).FormulaR1C1(), QStringLiteral("SP01"));
        QCOMPARE(first.Range(QStringLiteral("B2")).Text(), QStringLiteral("0.125"));
        QCOMPARE(first.Range(QStringLiteral("C3")).Value(), QVariant(QDate(2024, 3, 5)));
        QCOMPARE(book.Worksheets(QStringLiteral("other")).Range(QStringLiteral("D4")).Value(),
                 QVariant(42.0));
        // A legacy workbook is saved in the program's own format.
        book.SaveAs(m_dir->filePath(QStringLiteral("users-copy.xls")));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("users-copy.xlsx"))));
    }

    void damagedFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("legacy header only")
            << QByteArray(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
        QTest::newRow("legacy without workbook stream") << compoundDocument(QByteArray()).left(1536);
        QTest::newRow("zip without workbook")
            << QByteArray(QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'));
    }
    void damagedFilesAreReported()
    {
        QFETCH(QByteArray, content);
        const QString file = m_dir->filePath(QStringLiteral("damaged.xls"));
        QVERIFY(writeFile(file, content));
        WorkbookApplication app;
        QCOMPARE(errorNumberOf([&] { app.Workbooks().Open(file); }), 1004L);
        QCOMPARE(app.Workbooks().Count(), 0);
    }

    // The templates the build generates lie beside the test program, as beside the program.
    void generatedTemplates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("default workbook") << QStringLiteral("Book");
        QTest::newRow("reference catalogue print") << QStringLiteral("DanhSachNuoc");
        QTest::newRow("goods list with the raw material") << QStringLiteral("DanhSachNPLSP");
    }
    void generatedTemplates()
    {
        QFETCH(QString, name);
        const QString file = templateFolder().filePath(name + QStringLiteral(".xlsx"));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        WorkbookApplication app;
        const QString actual = WorkbookDump::text(app.Workbooks().Open(file, 0, true));
        QCOMPARE(actual, WorkbookTestSupport::expected(
                             QStringLiteral("template-") + name + QStringLiteral(".txt"), actual));
    }

    // Every generated template reads in any spreadsheet program: Unicode texts in fonts that
    // desktops have, never the TCVN3 fonts.
    void generatedTemplatesAreUnicode()
    {
        const QStringList files = templateFolder().entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        QVERIFY2(files.size() >= 16, qPrintable(files.join(QLatin1Char(' '))));
        for (const QString &name : files) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Open(templateFolder().filePath(name), 0, true);
            for (int index = 1; index <= book.Worksheets().Count(); ++index) {
                const WorkbookRange used = book.Worksheets(index).UsedRange();
                for (int row = 1; row <= used.rect().rowCount(); ++row) {
                    for (int column = 1; column <= used.rect().columnCount(); ++column) {
                        const WorkbookRange cell = used.Cells(row, column);
                        const QString where = name + QLatin1Char(' ') + cell.Address(false, false);
                        QVERIFY2(!cell.Font().Name().startsWith(QLatin1String(".vn"), Qt::CaseInsensitive),
                                 qPrintable(where + QLatin1Char(' ') + cell.Font().Name()));
                        QVERIFY2(!Tcvn3::looksLikeTcvn3(cell.Text()),
                                 qPrintable(where + QLatin1Char(' ') + cell.Text()));
                    }
                }
            }
            if (name.startsWith(QLatin1String("DanhSach"))) {
                // The titles hold Vietnamese letters that only Unicode has.
                const QString title = book.Worksheets(1).Range(QStringLiteral("A1")).Text();
                QVERIFY2(
                    std::any_of(title.cbegin(), title.cend(), [](QChar c) { return c.unicode() > 0xFF; }),
                    qPrintable(name + QLatin1Char(' ') + title));
            }
        }
    }

    // A sheet past a few megabytes is packed in pieces on several threads: the pieces must read
    // back as the one sheet, every cell in its place.
    void aLargeSheetReadsBackWhole()
    {
        WorkbookData data;
        auto sheet = std::make_unique<WorkbookSheetData>();
        sheet->name = QStringLiteral("Sheet1");
        for (int row = 1; row <= 20000; ++row) {
            WorkbookRowData &cells = sheet->rows[row];
            for (int column = 1; column <= 9; ++column) {
                WorkbookCell &cell = cells.obtain(column, 0);
                cell.kind = WorkbookCell::Kind::Number;
                cell.number = row * 10 + column + 0.25;
            }
            WorkbookCell &text = cells.obtain(10, 0);
            text.kind = WorkbookCell::Kind::Text;
            text.setText(QStringLiteral("d\u00f2ng %1").arg(row % 997));
        }
        data.sheets.push_back(std::move(sheet));
        const QString file = m_dir->filePath(QStringLiteral("large.xlsx"));
        XlsxWriter::write(data, file);

        const std::unique_ptr<WorkbookData> back = XlsxReader::read(file);
        QCOMPARE(back->sheets.size(), size_t(1));
        const WorkbookSheetData &read = *back->sheets.front();
        QCOMPARE(read.rows.size(), size_t(20000));
        for (const auto &[row, cells] : read.rows) {
            QCOMPARE(cells.cells.size(), size_t(10));
            for (const WorkbookCell &cell : cells.cells) {
                if (cell.column < 10) {
                    QCOMPARE(cell.number, row * 10 + cell.column + 0.25);
                } else {
                    QCOMPARE(cell.text(), QStringLiteral("d\u00f2ng %1").arg(row % 997));
                }
            }
        }
    }

    // The sheets go into the file as they are made, a large one as its pieces are packed: large
    // and small sheets read back in their order, every cell in its place.
    void largeAndSmallSheetsReadBackInOrder()
    {
        const QList<int> rowsOf{30000, 3, 20000};
        WorkbookData data;
        for (qsizetype s = 0; s < rowsOf.size(); ++s) {
            auto sheet = std::make_unique<WorkbookSheetData>();
            sheet->name = QStringLiteral("S%1").arg(s + 1);
            for (int row = 1; row <= rowsOf.at(s); ++row) {
                WorkbookRowData &cells = sheet->rows[row];
                for (int column = 1; column <= 9; ++column) {
                    WorkbookCell &cell = cells.obtain(column, 0);
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = double(s) * 1e6 + row * 10 + column;
                }
            }
            data.sheets.push_back(std::move(sheet));
        }
        const QString file = m_dir->filePath(QStringLiteral("sheets.xlsx"));
        XlsxWriter::write(data, file);

        const std::unique_ptr<WorkbookData> back = XlsxReader::read(file);
        QCOMPARE(back->sheets.size(), size_t(rowsOf.size()));
        for (qsizetype s = 0; s < rowsOf.size(); ++s) {
            const WorkbookSheetData &read = *back->sheets[size_t(s)];
            QCOMPARE(read.name, QStringLiteral("S%1").arg(s + 1));
            QCOMPARE(read.rows.size(), size_t(rowsOf.at(s)));
            for (const auto &[row, cells] : read.rows) {
                QCOMPARE(cells.cells.size(), size_t(9));
                for (const WorkbookCell &cell : cells.cells) {
                    QCOMPARE(cell.number, double(s) * 1e6 + row * 10 + cell.column);
                }
            }
        }
    }

    // Each merged block is named in the sheet as its address reads; a block of whole rows or
    // columns by its rows or columns. Blocks by the thousand go out with the sheet's pieces.
    void mergedBlocksAreNamedAsTheirAddresses_data()
    {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("cellRows");
        QTest::newRow("one cell") << QStringList{QStringLiteral("B2")} << 0 << 0;
        QTest::newRow("past column Z")
            << QStringList{QStringLiteral("Z9:AB12"), QStringLiteral("AZ1:BA1")} << 0 << 3;
        QTest::newRow("the sheet's last cells")
            << QStringList{QStringLiteral("XFC1048575:XFD1048576")} << 0 << 0;
        QTest::newRow("one short of whole rows") << QStringList{QStringLiteral("A3:XFC5")} << 0 << 0;
        QTest::newRow("whole rows") << QStringList{QStringLiteral("3:5"), QStringLiteral("A7:XFD7")} << 0
                                    << 0;
        QTest::newRow("one short of whole columns") << QStringList{QStringLiteral("B2:D1048576")} << 0 << 0;
        QTest::newRow("whole columns")
            << QStringList{QStringLiteral("B:D"), QStringLiteral("F1:F1048576")} << 0 << 0;
        QTest::newRow("the whole sheet") << QStringList{QStringLiteral("A1:XFD1048576")} << 0 << 0;
        QTest::newRow("groups past a piece") << QStringList{QStringLiteral("3:4")} << 60000 << 0;
        QTest::newRow("groups after rows past a piece") << QStringList{} << 60000 << 20000;
        // More pieces than the save lets wait for the packing threads: the writing thread packs too.
        QTest::newRow("groups past the pieces kept waiting") << QStringList{} << 1300000 << 0;
    }
    void mergedBlocksAreNamedAsTheirAddresses()
    {
        QFETCH(QStringList, blocks);
        QFETCH(int, groups);
        QFETCH(int, cellRows);
        WorkbookData data;
        auto sheet = std::make_unique<WorkbookSheetData>();
        sheet->name = QStringLiteral("Sheet1");
        for (int row = 1; row <= cellRows; ++row) {
            for (int column = 1; column <= 9; ++column) {
                WorkbookCell &cell = sheet->rows[row].obtain(column, 0);
                cell.kind = WorkbookCell::Kind::Number;
                cell.number = row * 10 + column;
            }
        }
        for (const QString &block : std::as_const(blocks)) {
            const std::optional<WorkbookRect> rect = WorkbookAddress::parse(block);
            QVERIFY2(rect, qPrintable(block));
            sheet->merges.append(*rect);
        }
        // As a report merges its columns over each group of rows.
        for (int group = 0; group < groups; ++group) {
            const int column = group % 23 + 1;
            const int top = 10 + 3 * (group / 23);
            sheet->merges.append({top, column, top + 2, column});
        }
        sheet->mergesChanged();
        QByteArray expected = "<mergeCells count=\"" + QByteArray::number(sheet->merges.size()) + "\">";
        for (const WorkbookRect &rect : std::as_const(sheet->merges)) {
            expected += "<mergeCell ref=\"" + WorkbookAddress::name(rect).toLatin1() + "\"/>";
        }
        expected += "</mergeCells>";
        data.sheets.push_back(std::move(sheet));
        const QString file = m_dir->filePath(QStringLiteral("merged.xlsx"));
        XlsxWriter::write(data, file);

        const QByteArray text = partOf(file, "xl/worksheets/sheet1.xml");
        QVERIFY(text.endsWith("</worksheet>"));
        const qsizetype start = text.indexOf("<mergeCells ");
        QVERIFY(start > 0);
        QCOMPARE(text.mid(start, expected.size()), expected);
        const std::unique_ptr<WorkbookData> back = XlsxReader::read(file);
        QCOMPARE(back->sheets.front()->merges, data.sheets.front()->merges);
    }

    void writingIntoAMissingFolderFails()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        QCOMPARE(
            errorNumberOf([&] { book.SaveAs(m_dir->filePath(QStringLiteral("no/such/folder/x.xlsx"))); }),
            75L);
        QCOMPARE(book.Name(), QStringLiteral("Book1"));
    }
};

PARV_TEST(WorkbookFileTest)
#include "tst_workbookfile.moc"
