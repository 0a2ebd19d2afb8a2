#include "TestRegistry.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookCellWriter.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPrintFinish.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"
#include "tst_workbookfixture.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using WorkbookTestSupport::errorNumberOf;

// What a test does to a sheet, as a row of its data.
using SheetEdit = std::function<void(WorkbookSheet &)>;
Q_DECLARE_METATYPE(SheetEdit)
// Merges a block of a sheet, across or not.
using Merging = std::function<void(WorkbookSheet &, const QString &, bool across)>;
using MergedEdit = std::function<void(WorkbookSheet &, const Merging &)>;
Q_DECLARE_METATYPE(MergedEdit)
// Cells written one call each, their number format by its code.
struct MarkedCell
{
    int row = 0;
    int column = 0;
    QVariant value;
    QString numberFormat;
    bool bold = false;
    bool italic = false;
    int horizontal = 0;
    int vertical = 0;
};
using MarkedCells = QList<MarkedCell>;
Q_DECLARE_METATYPE(MarkedCells)
Q_DECLARE_METATYPE(WorkbookRect)

namespace {

// All a cell shows, for comparing two routes that must make the same sheet.
QString shownCell(const WorkbookRange &cell)
{
    QString line
        = QStringLiteral("%1 %2 %3 %4 bold %5 italic %6 color %7 merged %8")
              .arg(cell.Address(false, false), cell.Value().toString(), cell.Formula(), cell.NumberFormat())
              .arg(cell.Font().Bold())
              .arg(cell.Font().Italic())
              .arg(cell.Interior().ColorIndex())
              .arg(cell.MergeCells());
    for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight}) {
        line += QStringLiteral(" %1/%2")
                    .arg(cell.Borders(index).LineStyle())
                    .arg(cell.Borders(index).Weight());
    }
    return line;
}

} // namespace

class WorkbookWritingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The bytes of the workbook saved under the name; empty when the file cannot be read.
    QByteArray savedBytes(Workbook &book, const QString &name) const
    {
        const QString file = path(name);
        book.SaveAs(file);
        QFile saved(file);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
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

    // A merged block holds one value, in its top-left cell, however the write reaches it; a sum
    // over the block counts it once.
    void mergedBlockHoldsOneValue_data()
    {
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<double>("sum");
        QTest::newRow("value into the whole block") << "B2:D3"
                                                    << "B2:D3"
                                                    << "value"
                                                    << "B2" << 5.0;
        QTest::newRow("value into an inner cell") << "B2:D3"
                                                  << "C3"
                                                  << "value"
                                                  << "B2" << 5.0;
        QTest::newRow("value into a range around the block") << "B2:C3"
                                                             << "A1:D4"
                                                             << "value"
                                                             << "B2" << 65.0;
        QTest::newRow("value into a range over part of the block") << "B2:D3"
                                                                   << "C1:C4"
                                                                   << "value"
                                                                   << "B2" << 15.0;
        QTest::newRow("rows of values") << "B2:C3"
                                        << "B2:C3"
                                        << "list"
                                        << "B2" << 5.0;
        QTest::newRow("formula into the whole block") << "B2:D3"
                                                      << "B2:D3"
                                                      << "formula"
                                                      << "B2" << 5.0;
        QTest::newRow("formula into an inner cell") << "B2:D3"
                                                    << "D2"
                                                    << "formula"
                                                    << "B2" << 5.0;
    }
    void mergedBlockHoldsOneValue()
    {
        QFETCH(QString, merged);
        QFETCH(QString, written);
        QFETCH(QString, how);
        QFETCH(QString, anchor);
        QFETCH(double, sum);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        sheet.Range(merged).Merge();
        WorkbookRange target = sheet.Range(written);
        if (how == QLatin1String("value")) {
            target.setValue(5);
        } else if (how == QLatin1String("formula")) {
            target.setFormula(QStringLiteral("=2+3"));
        } else {
            target.setValue(QVariantList{QVariantList{5, 7}, QVariantList{11, 13}});
        }
        sheet.Range(QStringLiteral("H1")).setFormula(QStringLiteral("=SUM(A1:E5)"));
        QCOMPARE(sheet.Range(QStringLiteral("H1")).Value(), QVariant(sum));
        QCOMPARE(sheet.Range(anchor).Value(), QVariant(5.0));

        // Other programs sum what the file holds.
        WorkbookApplication fresh;
        const QString file = path(QStringLiteral("merged.xlsx"));
        app.ActiveWorkbook()->SaveAs(file);
        WorkbookSheet &again = fresh.Workbooks().Open(file).Worksheets(1);
        again.Range(QStringLiteral("H2")).setFormula(QStringLiteral("=SUM(A1:E5)"));
        QCOMPARE(again.Range(QStringLiteral("H2")).Value(), QVariant(sum));
        QVERIFY(again.Range(anchor).MergeCells());
    }

    // Numbers that are no numbers are written as the error a spreadsheet shows for them, never
    // as a text ("nan", "inf") that other programs refuse in a number cell.
    void nonFiniteNumbersAreNumErrors_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("throughData");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << nan << false;
        QTest::newRow("infinity") << inf << false;
        QTest::newRow("minus infinity") << -inf << false;
        QTest::newRow("not a number held in the cell data") << nan << true;
        QTest::newRow("infinity held in the cell data") << inf << true;
    }
    void nonFiniteNumbersAreNumErrors()
    {
        QFETCH(double, number);
        QFETCH(bool, throughData);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("x"));
        if (throughData) {
            // The writer is the last guard, whatever put the number into the cell.
            WorkbookCell &cell = sheet.edit().obtainCell(1, 2);
            cell.kind = WorkbookCell::Kind::Number;
            cell.number = number;
        } else {
            sheet.Range(QStringLiteral("B1")).setValue(number);
            QCOMPARE(sheet.Range(QStringLiteral("B1")).Text(), QStringLiteral("#NUM!"));
        }
        sheet.Range(QStringLiteral("C1")).setValue(2.5);
        const QString file = path(QStringLiteral("numbers.xlsx"));
        app.ActiveWorkbook()->SaveAs(file);

        WorkbookApplication fresh;
        WorkbookSheet &again = fresh.Workbooks().Open(file).Worksheets(1);
        QCOMPARE(again.Range(QStringLiteral("B1")).Value(), QVariant(QStringLiteral("#NUM!")));
        QCOMPARE(again.Range(QStringLiteral("C1")).Value(), QVariant(2.5));

        const QString reader = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
        if (reader.isEmpty()) {
            QSKIP("xlsx2csv is not installed");
        }
        QProcess process;
        process.start(reader, {file});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QStringLiteral("x,#NUM!,2.5"));
    }

    // A number is saved as the shortest text that reads back as it, exactly as the standard
    // library writes it: whole numbers too, whose exponent form is sometimes the shorter.
    void numbersAreSavedInTheirShortestText_data()
    {
        QTest::addColumn<double>("number");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("minus zero") << -0.0;
        QTest::newRow("one digit") << 7.0;
        QTest::newRow("negative whole") << -45317.0;
        QTest::newRow("one trailing zero") << 120.0;
        QTest::newRow("exponent form ties") << 1200000.0;
        QTest::newRow("exponent form shorter") << 100000.0;
        QTest::newRow("negative exponent form") << -3000000.0;
        QTest::newRow("fifteen digits") << 999999999999999.0;
        QTest::newRow("fifteen digits with zeros") << 123450000000000.0;
        QTest::newRow("past fifteen digits") << 1e15;
        QTest::newRow("past the exact integers") << 9007199254740993.0;
        QTest::newRow("decimals") << 3049372.0421603573;
        QTest::newRow("small") << 0.0472;
    }
    void numbersAreSavedInTheirShortestText()
    {
        QFETCH(double, number);
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty()) {
            QSKIP("unzip is not installed");
        }
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        sheet.Range(QStringLiteral("A1")).setValue(number);
        sheet.Range(QStringLiteral("B1")).setFormula(QStringLiteral("=A1"));
        const QString file = path(QStringLiteral("shortest.xlsx"));
        book.SaveAs(file);

        QProcess process;
        process.start(unzip, {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray xml = process.readAllStandardOutput();
        char expected[32];
        const QByteArray text(expected,
                              std::to_chars(expected, expected + sizeof expected, number).ptr - expected);
        QVERIFY2(xml.contains(QByteArray("<c r=\"A1\"><v>" + text + "</v></c>")), xml.constData());
        QVERIFY2(xml.contains(QByteArray("<f>A1</f><v>" + text + "</v>")), xml.constData());
    }

    // Texts and formulas come back as they went in, whatever they hold.
    void textsComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("NPL0058 cotton");
        QTest::newRow("markup") << QStringLiteral("a&b<c>d\"e'f");
        QTest::newRow("an escape look-alike") << QStringLiteral("x_x0041_y_x00");
        QTest::newRow("Vietnamese") << QStringLiteral("V\u1ea3i 100% cotton Tr\u1eafng \u0111\u00f4i");
        QTest::newRow("beyond the basic plane") << QStringLiteral("a\U0001F600b");
        QTest::newRow("a control character") << QStringLiteral("a\u0001b");
        QTest::newRow("lines and tabs") << QStringLiteral("a\tb\nc");
        QTest::newRow("longer than a run")
            << QString(QStringLiteral("\u1ea3&x").repeated(120) + QStringLiteral("V\u1ea3i").repeated(90));
    }
    void textsComeBackAsWritten()
    {
        QFETCH(QString, text);
        const QString file = path(QStringLiteral("texts.xlsx"));
        {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            sheet.Range(QStringLiteral("A1")).setNumberFormat(QStringLiteral("@"));
            sheet.Range(QStringLiteral("A1")).setValue(text);
            sheet.Range(QStringLiteral("B1")).setFormula(QStringLiteral("=A1&\"<&>\""));
            book.SaveAs(file);
        }
        WorkbookApplication fresh;
        WorkbookSheet &again = fresh.Workbooks().Open(file).Worksheets(1);
        QCOMPARE(again.Range(QStringLiteral("A1")).Value().toString(), text);
        QCOMPARE(again.Range(QStringLiteral("B1")).Formula(), QStringLiteral("=A1&\"<&>\""));
        QCOMPARE(again.Range(QStringLiteral("B1")).Value().toString(), QString(text + QStringLiteral("<&>")));
    }

    // Cells asked row by row in any order land in their rows, and the saved sheet's extent
    // covers each cell with a value or a format of its own, not the bare ones.
    void cellsLandInTheirRowsInAnyOrder()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        WorkbookSheetData &data = sheet.edit();
        const QList<std::pair<int, int>> asked{{7, 3}, {3, 5}, {9, 2}, {3, 4}, {7, 6}, {12, 1}, {5, 8}};
        for (int i = 0; i < asked.size(); ++i) {
            WorkbookCell &cell = data.obtainCell(asked[i].first, asked[i].second);
            if (asked[i].first != 12 && asked[i].first != 5) {
                cell.kind = WorkbookCell::Kind::Number;
                cell.number = i + 1;
            }
        }
        // A format of its own counts for the extent; a bare cell does not.
        data.obtainCell(5, 8).style = 1;
        QCOMPARE(int(data.rows.size()), 5);
        QCOMPARE(data.rows.begin()->first, 3);
        for (int i = 0; i < asked.size(); ++i) {
            const WorkbookCell *cell = data.cell(asked[i].first, asked[i].second);
            QVERIFY(cell);
            QCOMPARE(cell->column, asked[i].second);
        }
        QCOMPARE(sheet.Range(QStringLiteral("C7")).Value(), QVariant(1.0));
        QCOMPARE(sheet.Range(QStringLiteral("D3")).Value(), QVariant(4.0));
        QCOMPARE(sheet.Range(QStringLiteral("F7")).Value(), QVariant(5.0));
        QVERIFY(!data.cell(8, 3));
        QVERIFY(!data.cell(13, 1));
        const std::optional<WorkbookRect> used = data.usedRect();
        QVERIFY(used);
        QCOMPARE(*used, (WorkbookRect{3, 2, 9, 8}));
        data.obtainCell(5, 8).style = 0;
        QCOMPARE(*data.usedRect(), (WorkbookRect{3, 2, 9, 6}));
    }

    // The used rows found from the ends are those of the used block: bare cells outside it, rows
    // kept packed, ruled blocks and merges that reach past the cells.
    void usedRowsAreTheUsedBlocksRows_data()
    {
        using Edit = SheetEdit;
        QTest::addColumn<Edit>("edit");
        QTest::newRow("empty sheet") << Edit([](WorkbookSheet &) {});
        QTest::newRow("bare cells only") << Edit([](WorkbookSheet &s) {
            s.edit().obtainCell(4, 2);
            s.edit().obtainCell(9, 3);
        });
        QTest::newRow("bare cells around the values") << Edit([](WorkbookSheet &s) {
            s.edit().obtainCell(2, 2);
            s.Cells(5, 3).setValue(1.0);
            s.Cells(8, 1).setValue(QStringLiteral("x"));
            s.edit().obtainCell(12, 4);
        });
        QTest::newRow("a format of its own counts") << Edit([](WorkbookSheet &s) {
            s.Cells(5, 3).setValue(1.0);
            s.Cells(3, 6).Font().setBold(true);
            s.Cells(20, 1).Font().setItalic(true);
        });
        QTest::newRow("packed rows") << Edit([](WorkbookSheet &s) {
            for (int r = 3; r <= 40; ++r) {
                s.Cells(r, 2).setValue(double(r));
            }
            s.edit().obtainCell(41, 2);
            s.edit().packRows(1, 50);
        });
        QTest::newRow("ruled block past the cells") << Edit([](WorkbookSheet &s) {
            s.Cells(10, 2).setValue(1.0);
            WorkbookBorder::setAll(s.Range(QStringLiteral("A30:F300")),
                                   {{xl::EdgeBottom, xl::Continuous, xl::Thin}});
        });
        QTest::newRow("merge past the cells") << Edit([](WorkbookSheet &s) {
            s.Cells(10, 2).setValue(1.0);
            s.Range(QStringLiteral("B12:C80")).Merge();
            s.Range(QStringLiteral("D2:D3")).Merge();
        });
    }

    void usedRowsAreTheUsedBlocksRows()
    {
        QFETCH(SheetEdit, edit);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        edit(sheet);
        const std::optional<WorkbookRect> used = sheet.data().usedRect();
        const std::optional<std::pair<int, int>> rows = sheet.data().usedRows();
        QCOMPARE(rows.has_value(), used.has_value());
        if (used) {
            QCOMPARE(*rows, std::pair(used->top, used->bottom));
        }
    }

    // A large block ruled at once keeps its missing cells as the block's formats. Whatever is
    // done after, the sheet reads and saves as the one whose every cell was made at the ruling.
    void ruledBlockReadsAsItsCells_data()
    {
        using Edit = SheetEdit;
        QTest::addColumn<Edit>("edit");
        QTest::newRow("ruled only") << Edit([](WorkbookSheet &) {});
        QTest::newRow("value written inside")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("C11")).setValue(5.0); });
        QTest::newRow("one cell's border") << Edit([](WorkbookSheet &s) {
            s.Range(QStringLiteral("B20")).Borders(xl::EdgeBottom).setWeight(xl::Medium);
        });
        QTest::newRow("edge taken off") << Edit([](WorkbookSheet &s) {
            s.Range(QStringLiteral("B50:C50")).Borders(xl::EdgeTop).setLineStyle(xl::LineStyleNone);
        });
        QTest::newRow("small block shaded")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("C30:D31")).Interior().setColorIndex(6); });
        QTest::newRow("overlapping large block") << Edit(
            [](WorkbookSheet &s) { s.Range(QStringLiteral("A110:F200")).Interior().setColorIndex(6); });
        QTest::newRow("whole row bold") << Edit([](WorkbookSheet &s) { s.Rows(60).Font().setBold(true); });
        QTest::newRow("rows inserted")
            << Edit([](WorkbookSheet &s) { s.Rows(QStringLiteral("100:101")).Insert(); });
        QTest::newRow("rows deleted")
            << Edit([](WorkbookSheet &s) { s.Rows(QStringLiteral("5:6")).Delete(); });
        QTest::newRow("column inserted") << Edit([](WorkbookSheet &s) { s.Columns(3).Insert(); });
        QTest::newRow("formats cleared")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("E5:E6")).ClearFormats(); });
        QTest::newRow("copied beside") << Edit(
            [](WorkbookSheet &s) { s.Range(QStringLiteral("A1:B3")).Copy(s.Range(QStringLiteral("H1"))); });
        QTest::newRow("merged inside")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("B40:C41")).Merge(); });
    }

    void ruledBlockReadsAsItsCells()
    {
        QFETCH(SheetEdit, edit);
        QByteArray files[2];
        QStringList borders[2];
        for (const bool made : {false, true}) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            sheet.Columns(4).Font().setBold(true);
            sheet.Rows(50).Font().setItalic(true);
            for (int r = 1; r <= 120; r += 3) {
                sheet.Cells(r, 1).setValue(double(r));
                sheet.Cells(r, 3).setValue(QStringLiteral("t%1").arg(r));
                // A row whose only cell stands after the cells the block gives it.
                sheet.Cells(r + 1, 5).setValue(r + 0.5);
            }
            QList<WorkbookBorder::Line> lines{{xl::DiagonalDown, xl::LineStyleNone, xl::Thin},
                                              {xl::DiagonalUp, xl::LineStyleNone, xl::Thin}};
            for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                              xl::InsideHorizontal}) {
                lines.append({index, xl::Continuous, xl::Thin});
            }
            WorkbookBorder::setAll(sheet.Range(QStringLiteral("A1:F120")), lines);
            QCOMPARE(sheet.data().blockFormats().size(), size_t(1));
            if (made) {
                sheet.edit().realizeBlockFormats(
                    {1, 1, WorkbookAddress::MaxRows, WorkbookAddress::MaxColumns});
                QVERIFY(sheet.data().blockFormats().empty());
            }
            edit(sheet);
            for (const char *cell : {"A2", "B2", "F120", "E119", "C11", "B20", "B49", "H2", "C40", "E5"}) {
                const WorkbookRange r = sheet.Range(QString::fromLatin1(cell));
                QString seen = QString::fromLatin1(cell);
                for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight}) {
                    seen += QStringLiteral(" %1/%2")
                                .arg(r.Borders(index).LineStyle())
                                .arg(r.Borders(index).Weight());
                }
                borders[made] << seen + QStringLiteral(" color %1").arg(r.Interior().ColorIndex());
            }
            files[made] = savedBytes(book, made ? QStringLiteral("made.xlsx") : QStringLiteral("kept.xlsx"));
            QVERIFY(!files[made].isEmpty());
        }
        QCOMPARE(borders[0], borders[1]);
        // The ruled cells themselves: thin lines all round, inside and out.
        QVERIFY(borders[0].constFirst().startsWith(QStringLiteral("A2 1/2 1/2 1/2 1/2")));
        QVERIFY(files[0] == files[1]);
    }

    // A merge makes no cells under it: the cells it empties that the sheet did not hold are kept
    // as the block's format. Whatever is done after, the sheet reads and saves as the one whose
    // merges made every cell.
    void mergeKeepsItsEmptiedCellsAsItsBlock_data()
    {
        QTest::addColumn<MergedEdit>("edit");
        const auto ruled = [](WorkbookSheet &s, const QString &block) {
            QList<WorkbookBorder::Line> lines;
            for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                              xl::InsideHorizontal}) {
                lines.append({index, xl::Continuous, xl::Thin});
            }
            WorkbookBorder::setAll(s.Range(block), lines);
        };
        // A report's groups: a column merged over each group's rows, the groups ruled after.
        const auto groups = [](WorkbookSheet &s, const Merging &merge) {
            for (int top = 3, size = 2; top < 120; top += size, size = size % 6 + 1) {
                for (const char *column : {"A", "B", "C"}) {
                    merge(s,
                          QStringLiteral("%1%2:%1%3").arg(QLatin1String(column)).arg(top).arg(top + size - 1),
                          false);
                }
            }
        };
        QTest::newRow("value in the top-left only") << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
            merge(s, QStringLiteral("A11:A20"), false);
            merge(s, QStringLiteral("F30:H34"), false);
        });
        QTest::newRow("merge over existing cells") << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
            merge(s, QStringLiteral("A2:C4"), false);
            merge(s, QStringLiteral("B40:E41"), false);
        });
        QTest::newRow("borders over a merge") << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
            merge(s, QStringLiteral("C20:E25"), false);
            s.Range(QStringLiteral("B18:F30")).BorderAround(xl::Continuous, xl::Medium);
            s.Range(QStringLiteral("D22")).Interior().setColorIndex(4);
        });
        QTest::newRow("groups ruled after")
            << MergedEdit([ruled, groups](WorkbookSheet &s, const Merging &merge) {
                   groups(s, merge);
                   ruled(s, QStringLiteral("A3:H130"));
               });
        QTest::newRow("merged over a ruled block")
            << MergedEdit([ruled, groups](WorkbookSheet &s, const Merging &merge) {
                   ruled(s, QStringLiteral("A3:H130"));
                   groups(s, merge);
               });
        // The save reads what blocks and merges give a row once for the rows after that get the
        // same: large blocks (kept unmade) that begin, end or are one row inside merged groups,
        // over and under them.
        // Their top and bottom rows are ruled apart from the rows between.
        const auto edged = [](WorkbookSheet &s, const QString &block) {
            WorkbookBorder::setAll(s.Range(block), {{xl::EdgeLeft, xl::Continuous, xl::Thin},
                                                    {xl::EdgeTop, xl::Continuous, xl::Medium},
                                                    {xl::EdgeBottom, xl::Continuous, xl::Thick},
                                                    {xl::EdgeRight, xl::Continuous, xl::Thin},
                                                    {xl::InsideVertical, xl::Continuous, xl::Thin},
                                                    {xl::InsideHorizontal, xl::Dash, xl::Thin}});
        };
        QTest::newRow("ruled blocks beginning and ending inside groups")
            << MergedEdit([edged, groups](WorkbookSheet &s, const Merging &merge) {
                   edged(s, QStringLiteral("A10:I70"));
                   edged(s, QStringLiteral("A76:TZ76"));
                   groups(s, merge);
                   edged(s, QStringLiteral("B80:I150"));
               });
        QTest::newRow("unmerged") << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
            merge(s, QStringLiteral("B50:D60"), false);
            s.Range(QStringLiteral("C55")).UnMerge();
            s.Range(QStringLiteral("C52")).setValue(QStringLiteral("after"));
        });
        QTest::newRow("merged again over a merge") << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
            merge(s, QStringLiteral("B50:D60"), false);
            s.Range(QStringLiteral("B50")).Font().setBold(true);
            merge(s, QStringLiteral("C55:F62"), false);
        });
        QTest::newRow("formats of rows and columns under it")
            << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
                   s.Columns(5).Interior().setColorIndex(6);
                   s.Rows(14).Font().setItalic(true);
                   merge(s, QStringLiteral("D12:F16"), false);
               });
        QTest::newRow("merged across") << MergedEdit(
            [](WorkbookSheet &s, const Merging &merge) { merge(s, QStringLiteral("B30:D33"), true); });
        QTest::newRow("rows inserted and deleted")
            << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) {
                   groups(s, merge);
                   s.Rows(QStringLiteral("2:3")).Insert();
                   s.Rows(QStringLiteral("60:70")).Delete();
               });
        QTest::newRow("cleared and copied") << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) {
            groups(s, merge);
            s.Range(QStringLiteral("A5:C9")).ClearFormats();
            s.Range(QStringLiteral("A3:H20")).Copy(s.Range(QStringLiteral("A200")));
        });
        QTest::newRow("packed rows merged")
            << MergedEdit([ruled, groups](WorkbookSheet &s, const Merging &merge) {
                   s.edit().packRows(1, 150);
                   groups(s, merge);
                   ruled(s, QStringLiteral("A3:H130"));
               });
        QTest::newRow("tall blocks among short ones, out of order")
            << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) {
                   merge(s, QStringLiteral("D2:D70"), false);
                   groups(s, merge);
                   merge(s, QStringLiteral("E5:F139"), false);
                   merge(s, QStringLiteral("G80:G150"), false);
                   merge(s, QStringLiteral("H3:H67"), false);
                   s.Range(QStringLiteral("D60:H90")).BorderAround(xl::Continuous, xl::Thin);
               });
        QTest::newRow("print finish and sheet copied")
            << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) {
                   groups(s, merge);
                   s.Copy(nullptr, &s);
                   WorkbookPrintFinish::apply(s.Parent());
               });
    }
    void mergeKeepsItsEmptiedCellsAsItsBlock()
    {
        QFETCH(MergedEdit, edit);
        QByteArray files[2];
        QStringList seen[2];
        qsizetype cells[2] = {0, 0};
        for (const bool made : {false, true}) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            sheet.Columns(3).Font().setBold(true);
            for (int r = 2; r <= 150; ++r) {
                if (r % 4 == 0) {
                    sheet.Cells(r, 1).setValue(double(r));
                    sheet.Cells(r, 2).setValue(QStringLiteral("group %1").arg(r));
                    sheet.Cells(r, 2).Interior().setColorIndex(3);
                }
                for (int c = 4; c <= 8; ++c) {
                    sheet.Cells(r, c).setValue(r * 1.5 + c);
                }
            }
            // Cells made as the merge once made them: its emptied cells obtained one by one.
            const Merging merge = [made](WorkbookSheet &s, const QString &block, bool across) {
                s.Range(block).Merge(across);
                if (made) {
                    s.edit().realizeBlockFormats(s.Range(block).rect());
                }
            };
            edit(sheet, merge);
            for (int r = 1; r <= 140; ++r) {
                for (int c = 1; c <= 9; ++c) {
                    seen[made] << shownCell(sheet.Cells(r, c));
                }
            }
            for (const auto &[row, data] : sheet.data().rows) {
                cells[made] += qsizetype(data.cells.size());
            }
            files[made] = savedBytes(book, made ? QStringLiteral("made.xlsx") : QStringLiteral("kept.xlsx"));
            QVERIFY(!files[made].isEmpty());
        }
        QCOMPARE(seen[0], seen[1]);
        QVERIFY(files[0] == files[1]);
        QVERIFY(cells[0] <= cells[1]);
    }

    // A report merges its groups column by column over rows it has finished and packed: the
    // cells a merge empties in a packed row are emptied as that row keeps them. Whatever the
    // merges and edits after, the sheet reads and saves as the one whose rows were never packed.
    void mergeOverPackedRowsAsOverPlainRows_data()
    {
        QTest::addColumn<int>("lastPacked");
        QTest::addColumn<MergedEdit>("edit");
        // Groups of changing sizes, each merged column after column as the report does.
        const auto groups = [](WorkbookSheet &s, const Merging &merge, int from, int to) {
            for (int top = from, size = 2; top < to; top += size, size = size % 7 + 1) {
                for (int c = 1; c <= 9; ++c) {
                    const QString column = QString(QChar(u'A' + c - 1));
                    merge(s, QStringLiteral("%1%2:%1%3").arg(column).arg(top).arg(top + size - 1), false);
                }
            }
        };
        QTest::newRow("groups column by column")
            << 150
            << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) { groups(s, merge, 3, 140); });
        QTest::newRow("groups over packed and plain rows")
            << 61
            << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) { groups(s, merge, 40, 90); });
        QTest::newRow("repeated and overlapping merges")
            << 150 << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
                   merge(s, QStringLiteral("A10:A20"), false);
                   merge(s, QStringLiteral("A10:A20"), false);
                   merge(s, QStringLiteral("A15:A30"), false);
                   merge(s, QStringLiteral("B12:B14"), false);
                   merge(s, QStringLiteral("B12:B40"), false);
                   merge(s, QStringLiteral("C11:E13"), false);
                   merge(s, QStringLiteral("D12:D25"), false);
               });
        QTest::newRow("rows restyled between merges")
            << 150 << MergedEdit([](WorkbookSheet &s, const Merging &merge) {
                   merge(s, QStringLiteral("A20:A60"), false);
                   s.Range(QStringLiteral("A18:J62")).BorderAround(xl::Continuous, xl::Medium);
                   s.Range(QStringLiteral("C30:C40")).Interior().setColorIndex(4);
                   merge(s, QStringLiteral("B20:B60"), false);
                   merge(s, QStringLiteral("C25:C45"), false);
                   s.Range(QStringLiteral("A20:J60")).Font().setBold(true);
                   merge(s, QStringLiteral("D20:D60"), false);
               });
        QTest::newRow("wide merges among one-column ones")
            << 150 << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) {
                   merge(s, QStringLiteral("B30:D33"), false);
                   merge(s, QStringLiteral("E30:H30"), true);
                   groups(s, merge, 34, 80);
                   merge(s, QStringLiteral("F50:F52"), false);
               });
        QTest::newRow("print finish after")
            << 150 << MergedEdit([groups](WorkbookSheet &s, const Merging &merge) {
                   groups(s, merge, 3, 140);
                   WorkbookPrintFinish::apply(s.Parent());
               });
    }
    void mergeOverPackedRowsAsOverPlainRows()
    {
        QFETCH(int, lastPacked);
        QFETCH(MergedEdit, edit);
        QByteArray files[2];
        QStringList seen[2];
        for (const bool packed : {false, true}) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            // Numbers whole and not, texts, formulas, blank cells and missing ones, in formats
            // enough that those of a merge's emptied cells take more bytes than the cells' own.
            for (int r = 2; r <= 150; ++r) {
                for (int c = 1; c <= 10; ++c) {
                    WorkbookRange cell = sheet.Cells(r, c);
                    switch ((r + c) % 5) {
                    case 0:
                        cell.setValue(double(r * c));
                        break;
                    case 1:
                        cell.setValue(r + c / 8.0);
                        break;
                    case 2:
                        cell.setValue(QStringLiteral("t%1").arg(r % 9));
                        break;
                    case 3:
                        cell.setFormula(QStringLiteral("=A%1+1").arg(r));
                        break;
                    default:
                        if (r % 3 == 0) {
                            continue;
                        }
                        break;
                    }
                    cell.Interior().setColorIndex((r * 7 + c) % 56 + 1);
                    if (r % 2 == 0) {
                        cell.Font().setBold(true);
                    }
                }
            }
            if (packed) {
                sheet.edit().packRows(1, lastPacked);
            }
            edit(sheet,
                 [](WorkbookSheet &s, const QString &block, bool across) { s.Range(block).Merge(across); });
            for (int r = 1; r <= 152; ++r) {
                for (int c = 1; c <= 11; ++c) {
                    seen[packed] << shownCell(sheet.Cells(r, c));
                }
            }
            files[packed]
                = savedBytes(book, packed ? QStringLiteral("packed.xlsx") : QStringLiteral("plain.xlsx"));
            QVERIFY(!files[packed].isEmpty());
        }
        QCOMPARE(seen[1], seen[0]);
        QVERIFY(files[0] == files[1]);
    }

    // A report merges its blocks a few at a time, those side by side over the same rows sharing
    // their look-ups: the sheet reads, saves and fails as when each block was merged on its own,
    // over packed rows and plain ones, whether a run of blocks meets a merged block or not.
    void mergeEachAsOneByOne_data()
    {
        QTest::addColumn<bool>("packed");
        QTest::addColumn<SheetEdit>("before");
        QTest::addColumn<QStringList>("blocks");
        QStringList groups;
        for (int top = 3, size = 2; top < 140; top += size, size = size % 7 + 1) {
            for (const char *column : {"A", "B", "C", "D", "F", "G", "H"}) {
                groups << QStringLiteral("%1%2:%1%3").arg(QLatin1String(column)).arg(top).arg(top + size - 1);
            }
        }
        const SheetEdit nothing = [](WorkbookSheet &) {};
        for (const bool packed : {false, true}) {
            const auto row = [packed](const char *name) {
                return &QTest::newRow(qPrintable(
                    QLatin1String(name) + (packed ? QLatin1String(", packed") : QLatin1String(", plain"))));
            };
            *row("groups column by column") << packed << nothing << groups;
            // The gap between a run's blocks holds a merged block: that run goes block by block.
            *row("a merged block in a run's gap")
                << packed << SheetEdit([](WorkbookSheet &s) { s.Range(QStringLiteral("E40:E41")).Merge(); })
                << groups;
            *row("a merged block under a run")
                << packed << SheetEdit([](WorkbookSheet &s) { s.Range(QStringLiteral("B40:C41")).Merge(); })
                << groups;
            // What a run's blocks show where the sheet holds no cell, read once for the run: a
            // large ruled block (kept unmade, its first column ruled apart) and the emptied cells
            // a merge taken apart keeps.
            *row("a ruled block and a merge taken apart under a run")
                << packed << SheetEdit([](WorkbookSheet &s) {
                       WorkbookBorder::setAll(s.Range(QStringLiteral("A30:I100")),
                                              {{xl::EdgeLeft, xl::Continuous, xl::Medium},
                                               {xl::EdgeTop, xl::Continuous, xl::Thin},
                                               {xl::EdgeBottom, xl::Continuous, xl::Thick},
                                               {xl::EdgeRight, xl::Continuous, xl::Thin},
                                               {xl::InsideVertical, xl::Dash, xl::Thin},
                                               {xl::InsideHorizontal, xl::Continuous, xl::Thin}});
                       s.Range(QStringLiteral("B40:C47")).Merge();
                       s.Range(QStringLiteral("B40")).UnMerge();
                   })
                << groups;
            *row("repeated, right to left and overlapping")
                << packed << nothing << QStringList{QStringLiteral("A10:A20"), QStringLiteral("A10:A20"),
                                                    QStringLiteral("C10:C20"), QStringLiteral("B10:B20"),
                                                    QStringLiteral("B30:C35"), QStringLiteral("C30:D35"),
                                                    QStringLiteral("E30:E35"), QStringLiteral("F30"),
                                                    QStringLiteral("G30:G35")};
            // Below the written rows, places a formatted block gives a format of their own: the
            // first blocks make cells (and rows) the next see.
            *row("rows made by a block for the next")
                << packed << SheetEdit([](WorkbookSheet &s) {
                       s.Range(QStringLiteral("A160:C175")).Interior().setColorIndex(5);
                       s.Range(QStringLiteral("B163:D164")).Interior().setColorIndex(7);
                       s.Rows(170).Font().setItalic(true);
                   })
                << QStringList{QStringLiteral("A158:A172"), QStringLiteral("B158:B172"),
                               QStringLiteral("C158:C172"), QStringLiteral("D158:D172"),
                               QStringLiteral("E158:F172")};
        }
    }
    void mergeEachAsOneByOne()
    {
        QFETCH(bool, packed);
        QFETCH(SheetEdit, before);
        QFETCH(QStringList, blocks);
        QByteArray files[2];
        QStringList seen[2];
        for (const bool together : {false, true}) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            for (int r = 2; r <= 150; ++r) {
                for (int c = 1; c <= 9; ++c) {
                    WorkbookRange cell = sheet.Cells(r, c);
                    if ((r + c) % 4 == 0) {
                        continue;
                    }
                    if ((r + c) % 3 == 0) {
                        cell.setValue(QStringLiteral("t%1").arg(r % 9));
                    } else {
                        cell.setValue(r * 1.5 + c);
                    }
                    cell.Interior().setColorIndex((r * 7 + c) % 56 + 1);
                }
            }
            sheet.Columns(4).Font().setBold(true);
            before(sheet);
            if (packed) {
                sheet.edit().packRows(1, 200);
            }
            if (together) {
                QList<WorkbookRect> rects;
                for (const QString &block : std::as_const(blocks)) {
                    rects << sheet.Range(block).rect();
                }
                WorkbookRange::mergeEach(sheet, rects.constData(), rects.size());
            } else {
                for (const QString &block : std::as_const(blocks)) {
                    sheet.Range(block).Merge();
                }
            }
            for (int r = 1; r <= 180; ++r) {
                for (int c = 1; c <= 10; ++c) {
                    seen[together] << shownCell(sheet.Cells(r, c));
                }
            }
            files[together]
                = savedBytes(book, together ? QStringLiteral("together.xlsx") : QStringLiteral("alone.xlsx"));
            QVERIFY(!files[together].isEmpty());
        }
        QCOMPARE(seen[1], seen[0]);
        QVERIFY(files[0] == files[1]);
    }

    void mergeEachFailsAsOneByOne_data()
    {
        QTest::addColumn<WorkbookRect>("block");
        QTest::newRow("outside the sheet") << WorkbookRect{0, 1, 3, 1};
        QTest::newRow("past the last column") << WorkbookRect{2, 1, 3, WorkbookAddress::MaxColumns + 1};
        QTest::newRow("a whole column") << WorkbookRect{1, 2, WorkbookAddress::MaxRows, 2};
    }
    void mergeEachFailsAsOneByOne()
    {
        QFETCH(WorkbookRect, block);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        const WorkbookRect blocks[] = {{2, 3, 4, 3}, block, {2, 4, 4, 4}};
        const auto raised = [](const std::function<void()> &action) {
            try {
                action();
            } catch (const Error &error) {
                return QStringLiteral("%1 %2: %3")
                    .arg(error.number())
                    .arg(error.source(), error.description());
            }
            return QString();
        };
        const QString alone = raised([&] {
            sheet.Range(sheet.Cells(block.top, block.left), sheet.Cells(block.bottom, block.right)).Merge();
        });
        QVERIFY(!alone.isEmpty());
        QCOMPARE(raised([&] { WorkbookRange::mergeEach(sheet, blocks, 3); }), alone);
        // The blocks before it are merged, those after it not.
        QVERIFY(sheet.Range(QStringLiteral("C3")).MergeCells());
        QVERIFY(!sheet.Range(QStringLiteral("D3")).MergeCells());
    }

    // A cell's merged block is the first listed that holds it, a block's merges are those that
    // share a cell with it, and a cell a merge emptied shows the last merge's format: among many blocks, short and tall, listed in and out of order
    // and overlapping as a file's may, whether the list was made at once or block by block.
    // Blocks of one top row are merged column by column, left to right or not, and some are
    // removed again.
    void mergeAtFindsTheFirstListedBlock_data()
    {
        QTest::addColumn<bool>("oneByOne");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("someRemoved");
        QTest::addColumn<bool>("bottomUp");
        QTest::addColumn<bool>("askedBetween");
        QTest::newRow("listed at once") << false << 3 << false << false << false << false;
        QTest::newRow("appended one by one") << true << 3 << false << false << false << true;
        QTest::newRow("wide groups appended one by one") << true << 9 << false << false << false << true;
        QTest::newRow("wide groups right to left") << true << 9 << true << false << false << true;
        QTest::newRow("wide groups, some removed") << true << 9 << false << true << false << true;
        // Each block above those before it: put in its place while few move, else built again.
        QTest::newRow("bottom to top, asked between") << true << 3 << false << false << true << true;
        QTest::newRow("bottom to top, asked at the end") << true << 3 << false << false << true << false;
    }
    void mergeAtFindsTheFirstListedBlock()
    {
        QFETCH(bool, oneByOne);
        QFETCH(int, columns);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, someRemoved);
        QFETCH(bool, bottomUp);
        QFETCH(bool, askedBetween);
        QList<WorkbookRect> blocks;
        for (int top = 1, size = 1; top < 600; top += size, size = size % 9 + 1) {
            for (int k = 1; k <= columns; ++k) {
                const int c = rightToLeft ? columns + 1 - k : k;
                blocks.append({top, c, top + size - 1, c});
            }
            if (top % 7 == 0) {
                blocks.append({top, 4, top + 70 + top % 50, 5});
            }
        }
        blocks.append({300, 2, 310, 8});
        blocks.append({100, 3, 400, 3});
        blocks.append({2, 1, 700, 6});
        blocks.append({650, 7, 660, 7});
        if (bottomUp) {
            std::reverse(blocks.begin(), blocks.end());
        }
        WorkbookApplication app;
        WorkbookSheetData &sheet = app.Workbooks().Add().Worksheets(1).edit();
        // The emptied cells show the format of the last block merged over them.
        QList<std::pair<WorkbookRect, int>> fills;
        for (int i = 0; i < blocks.size(); ++i) {
            const WorkbookRect &block = blocks.at(i);
            sheet.merges.append(block);
            sheet.addMergeFill(block, i + 1);
            fills.append({block, i + 1});
            if (oneByOne) {
                sheet.mergeAppended();
                // Asked between appends, so that the index grows with the list.
                if (askedBetween) {
                    sheet.mergeAt(block.top, block.left);
                }
            }
        }
        if (!oneByOne) {
            sheet.mergesChanged();
        }
        if (someRemoved) {
            const auto removed = [](const WorkbookRect &b) { return b.left == 5 || b.top % 11 == 0; };
            QList<WorkbookRect> kept;
            for (const WorkbookRect &b : std::as_const(blocks)) {
                if (!removed(b)) {
                    kept.append(b);
                }
            }
            sheet.merges.removeIf(removed);
            sheet.mergesChanged();
            blocks = kept;
            // Those merged after the removal are indexed as they come.
            for (const WorkbookRect &b : {WorkbookRect{88, 5, 90, 5}, WorkbookRect{705, 1, 706, 3}}) {
                blocks.append(b);
                sheet.merges.append(b);
                sheet.addMergeFill(b, int(fills.size()) + 1);
                fills.append({b, int(fills.size()) + 1});
                sheet.mergeAppended();
                sheet.mergeAt(b.top, b.left);
            }
        }
        for (int r = 1; r <= 720; ++r) {
            for (int c = 1; c <= 9; ++c) {
                const auto first = std::find_if(blocks.cbegin(), blocks.cend(),
                                                [r, c](const WorkbookRect &b) { return b.contains(r, c); });
                const WorkbookRect *found = sheet.mergeAt(r, c);
                QVERIFY2((first == blocks.cend()) == (found == nullptr),
                         qPrintable(QStringLiteral("R%1C%2").arg(r).arg(c)));
                if (found) {
                    QCOMPARE(found - sheet.merges.constData(), first - blocks.cbegin());
                }
                int style = -1;
                for (const auto &[b, filled] : std::as_const(fills)) {
                    if (b.contains(r, c) && (r != b.top || c != b.left)) {
                        style = filled;
                    }
                }
                QCOMPARE(sheet.blockStyle(r, c), style);
            }
        }
        for (int r = 1; r <= 720; r += 13) {
            for (const WorkbookRect &band :
                 {WorkbookRect{r, 3, r + 20, 4}, WorkbookRect{r, 6, r, 6}, WorkbookRect{r, 2, r + 3, 8}}) {
                QList<int> sharing;
                for (int i = 0; i < blocks.size(); ++i) {
                    if (blocks.at(i).intersects(band)) {
                        sharing.append(i);
                    }
                }
                QCOMPARE(sheet.mergesIn(band), sharing);
            }
        }
    }

    // Rows a report has finished are kept packed. Whatever is done after, the sheet reads,
    // finishes and saves as the one whose rows stayed cells.
    void packedRowsReadAsTheirCells_data()
    {
        using Edit = SheetEdit;
        QTest::addColumn<Edit>("edit");
        QTest::newRow("packed only") << Edit([](WorkbookSheet &) {});
        QTest::newRow("value written into a packed row")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("B31")).setValue(QStringLiteral("new")); });
        QTest::newRow("number changed")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("A40")).setValue(-3.25); });
        QTest::newRow("one cell bold")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("C12")).Font().setBold(true); });
        QTest::newRow("block ruled after") << Edit([](WorkbookSheet &s) {
            QList<WorkbookBorder::Line> lines;
            for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                              xl::InsideHorizontal}) {
                lines.append({index, xl::Continuous, xl::Thin});
            }
            WorkbookBorder::setAll(s.Range(QStringLiteral("A2:H150")), lines);
        });
        // Formats numbered past what one byte holds: a packed row's new format no longer takes
        // the room of its old one.
        QTest::newRow("many formats, then ruled") << Edit([](WorkbookSheet &s) {
            for (int r = 2; r <= 150; ++r) {
                s.Cells(r, r % 2 ? 3 : 5).setNumberFormat(QStringLiteral("0.00\" n%1\"").arg(r));
            }
            QList<WorkbookBorder::Line> lines;
            for (int index : {xl::EdgeLeft, xl::EdgeBottom, xl::InsideHorizontal}) {
                lines.append({index, xl::Continuous, xl::Thin});
            }
            WorkbookBorder::setAll(s.Range(QStringLiteral("A2:K150")), lines);
        });
        // An edge taken off clears the facing side of the cells beside it: here only some of
        // the packed rows beside it show one.
        QTest::newRow("edge taken off beside packed rows") << Edit([](WorkbookSheet &s) {
            s.Range(QStringLiteral("I10:I20")).Borders(xl::EdgeLeft).set(xl::Continuous, xl::Thick);
            if (s.data().rows.at(30).isPacked()) {
                s.edit().packRows(1, 151);
            }
            s.Range(QStringLiteral("H2:H150")).Borders(xl::EdgeRight).set(xl::LineStyleNone, xl::Thin);
        });
        // A ruled block over packed rows, then its gaps and edges cleared: the block's missing
        // cells beside each cleared line are made, their rows kept packed.
        QTest::newRow("ruled, packed, gaps and edges cleared") << Edit([](WorkbookSheet &s) {
            QList<WorkbookBorder::Line> lines;
            QList<WorkbookBorder::Line> none;
            for (int index = xl::DiagonalDown; index <= xl::InsideHorizontal; ++index) {
                lines.append({index, index < xl::EdgeLeft ? xl::LineStyleNone : xl::Continuous, xl::Thin});
                none.append({index, xl::LineStyleNone, xl::Thin});
            }
            WorkbookBorder::setAll(s.Range(QStringLiteral("A2:L150")), lines);
            if (s.data().rows.at(30).isPacked()) {
                s.edit().packRows(1, 151);
            }
            WorkbookBorder::setAll(s.Range(QStringLiteral("A60:L68")), none);
            s.Range(QStringLiteral("L2:L150")).Borders(xl::EdgeRight).set(xl::LineStyleNone, xl::Thin);
            s.Range(QStringLiteral("A150:L150")).Borders(xl::EdgeBottom).set(xl::LineStyleNone, xl::Thin);
        });
        QTest::newRow("print finish")
            << Edit([](WorkbookSheet &s) { WorkbookPrintFinish::apply(s.Parent()); });
        QTest::newRow("rows inserted")
            << Edit([](WorkbookSheet &s) { s.Rows(QStringLiteral("20:21")).Insert(); });
        QTest::newRow("rows deleted")
            << Edit([](WorkbookSheet &s) { s.Rows(QStringLiteral("5:6")).Delete(); });
        QTest::newRow("column inserted") << Edit([](WorkbookSheet &s) { s.Columns(2).Insert(); });
        QTest::newRow("cells shifted up")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("B10:C12")).Delete(xl::ShiftUp); });
        QTest::newRow("contents cleared")
            << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("A50:H52")).ClearContents(); });
        QTest::newRow("copied below") << Edit(
            [](WorkbookSheet &s) { s.Range(QStringLiteral("A3:H8")).Copy(s.Range(QStringLiteral("A200"))); });
        QTest::newRow("merged") << Edit([](WorkbookSheet &s) { s.Range(QStringLiteral("B60:C61")).Merge(); });
        QTest::newRow("merged over formulas, then framed and finished") << Edit([](WorkbookSheet &s) {
            s.Range(QStringLiteral("H22:J24")).Merge();
            s.Range(QStringLiteral("D30:F30")).Merge();
            s.Range(QStringLiteral("A34:J35")).Merge(true);
            QList<WorkbookBorder::Line> lines;
            for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                              xl::InsideHorizontal}) {
                lines.append({index, xl::Continuous, xl::Thin});
            }
            WorkbookBorder::setAll(s.Range(QStringLiteral("A20:J40")), lines);
            WorkbookPrintFinish::apply(s.Parent());
        });
        QTest::newRow("sheet copied") << Edit([](WorkbookSheet &s) { s.Copy(nullptr, &s); });
        QTest::newRow("sheet renamed") << Edit([](WorkbookSheet &s) { s.setName(QStringLiteral("Other")); });
    }

    void packedRowsReadAsTheirCells()
    {
        QFETCH(SheetEdit, edit);
        QByteArray files[2];
        QStringList seen[2];
        for (const bool packed : {false, true}) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("heading"));
            const double numbers[] = {0.0,
                                      -0.0,
                                      1.0,
                                      -7.0,
                                      0.1,
                                      -2.5,
                                      1e300,
                                      9007199254740992.0,
                                      123456789012345.0,
                                      std::numeric_limits<double>::quiet_NaN()};
            for (int r = 2; r <= 150; ++r) {
                sheet.Cells(r, 1).setValue(numbers[r % 10] * (r % 3 ? 1 : 1e-3));
                sheet.Cells(r, 2).setValue(QStringLiteral("code %1").arg(r % 7));
                sheet.Cells(r, 3).setNumberFormat(QStringLiteral("#,##0.########"));
                sheet.Cells(r, 3).setValue(r * 1.125);
                if (r % 5 == 0) {
                    sheet.Cells(r, 4).setValue(r % 2 == 0);
                    sheet.Cells(r, 6).setValue(
                        QStringLiteral("To khai nhap khau so %1 cua doanh nghiep che xuat").arg(r));
                }
                sheet.Cells(r, 7).Interior().setColorIndex(6);
                sheet.Cells(r, 8).setValue(QDate(2024, 1, 1).addDays(r));
                sheet.Cells(r, 9).setFormula(QStringLiteral("=A%1+Sheet1!C%1").arg(r));
                // Digits after letters that are no row of the cell's, and rows far from it.
                sheet.Cells(r, 10).setFormula(
                    QStringLiteral("=IF(C%1>C$2,\"TK%1/NK07\",LOG10(C%1)+SUM(C2:C%2)+A1048576+C0%1)")
                        .arg(r)
                        .arg(r - 1));
                // A formula of no row among those counted from their rows.
                if (r % 4 == 0) {
                    sheet.Cells(r, 11).setFormula(QStringLiteral("=PI()*2"));
                }
            }
            // A total reads the packed rows.
            sheet.Range(QStringLiteral("C151")).setFormula(QStringLiteral("=SUM(C2:C150)"));
            if (packed) {
                sheet.edit().packRows(1, 151);
                QVERIFY(sheet.data().rows.at(30).isPacked());
                QVERIFY(sheet.data().rows.at(30).cells.empty());
                QVERIFY(sheet.data().rows.at(151).isPacked());
            }
            edit(sheet);
            for (const char *cell :
                 {"A2",   "A3",  "A10", "A11", "A12",  "A39",  "A40",  "B2",   "B31", "C12",
                  "C151", "D10", "D15", "F10", "G5",   "H100", "A200", "B60",  "B10", "C11",
                  "I40",  "I23", "J2",  "J40", "J150", "J23",  "J202", "H22",  "I22", "J24",
                  "D30",  "E30", "F30", "B34", "J35",  "A34",  "K12",  "E140", "C149"}) {
                const WorkbookRange r = sheet.Range(QString::fromLatin1(cell));
                seen[packed] << QStringLiteral("%1 %2 %3 %4 bold %5 color %6")
                                    .arg(QString::fromLatin1(cell), r.Value().toString(), r.Formula(),
                                         r.NumberFormat())
                                    .arg(r.Font().Bold())
                                    .arg(r.Interior().ColorIndex());
            }
            for (int c = 1; c <= 8; ++c) {
                seen[packed] << QStringLiteral("column %1 width %2").arg(c).arg(sheet.data().columnWidth(c));
            }
            for (int r : {5, 10, 60, 100}) {
                seen[packed] << QStringLiteral("row %1 height %2").arg(r).arg(sheet.data().rowHeight(r));
            }
            files[packed]
                = savedBytes(book, packed ? QStringLiteral("packed.xlsx") : QStringLiteral("cells.xlsx"));
            QVERIFY(!files[packed].isEmpty());
        }
        QCOMPARE(seen[1], seen[0]);
        QVERIFY(files[0] == files[1]);
    }

    // A save stopped in its rows leaves no file of itself: a new name stays free, an old file
    // under the name stays as it was. The progress counts the rows up to all of them.
    void stoppedSaveLeavesNoFile()
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        for (int r = 1; r <= 3000; ++r) {
            sheet.Cells(r, 1).setValue(double(r));
        }
        const QString kept = path(QStringLiteral("kept.xlsx"));
        book.SaveAs(kept);
        QFile old(kept);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray before = old.readAll();
        old.close();
        sheet.Cells(3001, 1).setValue(1.0);
        qint64 last = 0;
        qint64 all = 0;
        book.setSaveProgress([&](qint64 done, qint64 rows) {
            QVERIFY(done >= last && done <= rows);
            last = done;
            all = rows;
            if (done == 1000) {
                throw Error(3712, QStringLiteral("test"), QStringLiteral("stopped"));
            }
        });
        for (const QString &name : {QStringLiteral("new.xlsx"), QStringLiteral("kept.xlsx")}) {
            last = 0;
            QCOMPARE(errorNumberOf([&] { book.SaveAs(path(name)); }), 3712L);
            QCOMPARE(last, 1000);
            QCOMPARE(all, 3001);
            QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("kept.xlsx")});
        }
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
        book.setSaveProgress([&](qint64 done, qint64 rows) { last = done, all = rows; });
        book.SaveAs(path(QStringLiteral("new.xlsx")));
        QCOMPARE(last, 3001);
    }

    // Saving over a workbook moves the finished file over the old one: at no moment is there no
    // file under the name.
    void savingReplacesTheOldFileAtOnce()
    {
        const QString file = path(QStringLiteral("kept.xlsx"));
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        book.Worksheets(1).Range(QStringLiteral("A1")).setValue(QStringLiteral("first"));
        book.SaveAs(file);
        book.Worksheets(1).Range(QStringLiteral("A1")).setValue(QStringLiteral("second"));
#ifdef Q_OS_LINUX
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        QVERIFY(
            inotify_add_watch(watch, QFile::encodeName(m_dir->path()).constData(), IN_DELETE | IN_MOVED_TO)
            >= 0);
#endif
        book.Save();
#ifdef Q_OS_LINUX
        QStringList events;
        char buffer[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
        for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (name == QLatin1String("kept.xlsx")) {
                    events << ((event->mask & IN_DELETE) ? QStringLiteral("deleted")
                                                         : QStringLiteral("moved in"));
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        QCOMPARE(events, QStringList{QStringLiteral("moved in")});
#endif
        WorkbookApplication fresh;
        QCOMPARE(fresh.Workbooks().Open(file, 0, true).Worksheets(1).Range(QStringLiteral("A1")).Text(),
                 QStringLiteral("second"));

        // A save that cannot put its file in place says so and leaves nothing of itself behind.
        const QString blocked = path(QStringLiteral("blocked.xlsx"));
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        QCOMPARE(errorNumberOf([&] { book.SaveAs(blocked); }), 70L);
        QVERIFY(QFileInfo(blocked).isDir());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("kept.xlsx")});
    }

    // The cell writer leaves the sheet and the file as the range's calls leave them, formats
    // numbered alike, whatever the cells held before and whatever the value makes of them.
    void cellWriterWritesAsTheRangeCalls_data()
    {
        QTest::addColumn<SheetEdit>("before");
        QTest::addColumn<MarkedCells>("cells");
        const SheetEdit plain = [](WorkbookSheet &) {};
        const auto report = [](int rows) {
            MarkedCells cells;
            for (int r = 5; r < 5 + rows; ++r) {
                cells.append({r, 1, r - 4, {}, false, false, xl::Center, 0});
                cells.append({r, 2, QStringLiteral("V\u1eadt t\u01b0 %1").arg(r % 3), QStringLiteral("@"),
                              r % 4 == 0, false, 0, xl::Center});
                cells.append({r, 3, QDate(2024, 3, 1).addDays(r), QStringLiteral("DD/MM/YYYY"), false,
                              r % 5 == 0, xl::Right, 0});
                cells.append({r, 4, r * 1.25, {}, r % 4 == 0, false, 0, 0});
                cells.append({r, 5, QVariant(), {}, true, false, xl::Left, xl::Center});
            }
            return cells;
        };
        QTest::newRow("a report's rows") << plain << report(40);
        QTest::newRow("formats before differ") << SheetEdit([](WorkbookSheet &s) {
            s.Columns(4).Font().setBold(true);
            s.Rows(9).Font().setItalic(true);
            s.Range(QStringLiteral("B12")).setNumberFormat(QStringLiteral("0.00"));
            QList<WorkbookBorder::Line> lines;
            for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                              xl::InsideHorizontal}) {
                lines.append({index, xl::Continuous, xl::Thin});
            }
            WorkbookBorder::setAll(s.Range(QStringLiteral("A14:F30")), lines);
        }) << report(30);
        QTest::newRow("into merged blocks") << SheetEdit([](WorkbookSheet &s) {
            s.Range(QStringLiteral("B6:C7")).Merge();
            s.Range(QStringLiteral("A10:A12")).Merge();
        }) << report(10);
        QTest::newRow("into packed rows") << SheetEdit([](WorkbookSheet &s) {
            for (int r = 5; r <= 20; ++r) {
                s.Cells(r, 2).setValue(QStringLiteral("old %1").arg(r));
                s.Cells(r, 6).setValue(r);
            }
            s.edit().packRows(5, 20);
        }) << report(20);
        QTest::newRow("values an entry reads")
            << plain
            << MarkedCells{
                   {2, 1, QStringLiteral("12/03/2024"), {}, false, false, 0, 0},
                   {2, 2, QStringLiteral("1,5"), {}, true, false, 0, 0},
                   {2, 3, QStringLiteral("TRUE"), {}, false, false, 0, 0},
                   {2, 4, QStringLiteral("=A2"), {}, false, false, 0, 0},
                   {3, 1, QDate(2024, 1, 2), {}, true, false, 0, 0},
                   {3, 2, QDate(2024, 1, 3), QStringLiteral("0.00"), false, false, 0, 0},
                   {3, 3, QDateTime(QDate(2024, 1, 4), QTime(10, 30)), {}, false, false, 0, 0},
                   {3, 4, QTime(8, 15), {}, false, false, 0, 0},
                   {4, 1, QByteArray("42"), {}, false, false, 0, 0},
                   {4, 2, QVariantList{1, QStringLiteral("x")}, {}, false, false, 0, 0},
                   {5, 1, QStringLiteral("07"), QStringLiteral("@"), false, false, 0, 0},
                   {5, 2, QStringLiteral("08"), {}, false, false, 0, 0},
               };
        QTest::newRow("numbers, truths and none")
            << plain
            << MarkedCells{
                   {2, 1, std::numeric_limits<double>::quiet_NaN(), {}, false, false, 0, 0},
                   {2, 2, std::numeric_limits<double>::infinity(), {}, true, false, 0, 0},
                   {2, 3, qint64(9007199254740993LL), {}, false, false, 0, 0},
                   {2, 4, true, {}, false, true, 0, 0},
                   {2, 5, QVariant(QMetaType(QMetaType::Double)), {}, true, false, 0, 0},
                   {2, 6, QString(), QStringLiteral("@"), false, false, xl::Right, 0},
                   {2, 7, QString(), {}, false, false, 0, 0},
                   {2, 8, uint(7), {}, false, false, 0, 0},
                   // The same cell again: the last write wins, its formats on the ones before.
                   {2, 1, QStringLiteral("again"), QStringLiteral("@"), false, true, 0, 0},
                   {2, 4, 3, QStringLiteral("#,##0"), true, false, xl::Left, xl::Top},
               };
    }

    void cellWriterWritesAsTheRangeCalls()
    {
        QFETCH(SheetEdit, before);
        QFETCH(MarkedCells, cells);
        QByteArray files[2];
        QString dumps[2];
        for (const bool written : {false, true}) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            before(sheet);
            WorkbookCellWriter writer(sheet);
            for (const MarkedCell &c : std::as_const(cells)) {
                if (written) {
                    WorkbookCellWriter::Marks marks;
                    marks.numberFormat = c.numberFormat.isEmpty() ? 0 : writer.numberFormat(c.numberFormat);
                    marks.bold = c.bold;
                    marks.italic = c.italic;
                    marks.horizontal = c.horizontal;
                    marks.vertical = c.vertical;
                    writer.write(c.row, c.column, c.value, marks);
                    continue;
                }
                WorkbookRange r = sheet.Cells(c.row, c.column);
                if (!c.numberFormat.isEmpty()) {
                    r.setNumberFormat(c.numberFormat);
                }
                const bool empty
                    = c.value.isNull()
                      || (c.value.typeId() == QMetaType::QString && c.value.toString().isEmpty());
                if (!empty) {
                    r.setValue(c.value);
                }
                if (c.bold) {
                    r.Font().setBold(true);
                }
                if (c.italic) {
                    r.Font().setItalic(true);
                }
                if (c.horizontal) {
                    r.setHorizontalAlignment(c.horizontal);
                }
                if (c.vertical) {
                    r.setVerticalAlignment(c.vertical);
                }
            }
            dumps[written] = WorkbookDump::text(book);
            files[written]
                = savedBytes(book, written ? QStringLiteral("written.xlsx") : QStringLiteral("ranges.xlsx"));
            QVERIFY(!files[written].isEmpty());
        }
        QCOMPARE(dumps[1], dumps[0]);
        QVERIFY(files[0] == files[1]);
    }

    // A mark the range refuses is refused as the range refuses it, and a cell off the sheet too.
    void cellWriterRefusesAsTheRange()
    {
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        WorkbookCellWriter writer(sheet);
        WorkbookCellWriter::Marks wrong;
        wrong.horizontal = 12345;
        const long refused = errorNumberOf([&] { sheet.Cells(2, 2).setHorizontalAlignment(12345); });
        QVERIFY(refused != 0);
        QCOMPARE(errorNumberOf([&] { writer.write(2, 2, 1.5, wrong); }), refused);
        const long outside = errorNumberOf([&] { sheet.Cells(0, 1).setValue(1); });
        QVERIFY(outside != 0);
        QCOMPARE(errorNumberOf([&] { writer.write(0, 1, 1, {}); }), outside);
        QCOMPARE(errorNumberOf([&] { writer.write(2, WorkbookAddress::MaxColumns + 1, 1, {}); }), outside);
    }

    // What formatted blocks and merges give a block of places, asked at once, is what each place
    // is given asked alone: later blocks over earlier merges, tall merges and short ones.
    void blockStylesAreEachPlacesOwn()
    {
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        QList<WorkbookBorder::Line> lines;
        for (int index : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                          xl::InsideHorizontal}) {
            lines.append({index, xl::Continuous, xl::Thin});
        }
        sheet.Range(QStringLiteral("B2")).Font().setBold(true);
        for (int r = 10; r < 300; r += 7) {
            sheet.Range(QStringLiteral("C%1:C%2").arg(r).arg(r + 4)).Merge();
            sheet.Range(QStringLiteral("E%1:F%2").arg(r + 1).arg(r + 3)).Merge();
        }
        sheet.Range(QStringLiteral("J5:J150")).Merge();
        WorkbookBorder::setAll(sheet.Range(QStringLiteral("A40:G120")), lines);
        sheet.Range(QStringLiteral("B130:B140")).Font().setItalic(true);
        sheet.Range(QStringLiteral("D150:D170")).Merge();
        WorkbookBorder::setAll(sheet.Range(QStringLiteral("A160:J260")), lines);
        sheet.Range(QStringLiteral("C265:C280")).Merge();
        const WorkbookSheetData &data = sheet.data();
        QVERIFY(!data.blockFormats().empty());
        int given = 0;
        for (const WorkbookRect &area :
             {WorkbookRect{1, 1, 300, 10}, WorkbookRect{42, 3, 42, 6}, WorkbookRect{118, 1, 125, 9},
              WorkbookRect{160, 4, 160, 4}, WorkbookRect{199, 8, 201, 8}}) {
            std::vector<int> styles;
            std::vector<char> inBlocks;
            data.blockStyles(area, styles, &inBlocks);
            QCOMPARE(styles.size(), size_t(area.cellCount()));
            size_t at = 0;
            for (int r = area.top; r <= area.bottom; ++r) {
                for (int c = area.left; c <= area.right; ++c, ++at) {
                    const QByteArray place = WorkbookAddress::cellName(r, c, false, false).toLatin1();
                    QVERIFY2(styles[at] == data.blockStyle(r, c), place.constData());
                    QVERIFY2(bool(inBlocks[at]) == data.inBlockFormat(r, c), place.constData());
                    given += styles[at] >= 0;
                }
            }
        }
        QVERIFY(given > 1000);
    }
};

PARV_TEST(WorkbookWritingTest)
#include "tst_workbookwriting.moc"
