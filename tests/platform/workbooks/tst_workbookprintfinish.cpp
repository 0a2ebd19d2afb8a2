#include "TestRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorders.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookData.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookPrintFinish.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "platform/workbooks/XlsxReader.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <cmath>
#include <tuple>

/// The finish a report workbook gets before the clerk prints it.
class WorkbookPrintFinishTest : public QObject
{
    Q_OBJECT

private slots:
    void numbersShowTheDecimalsTheyCarry_data();
    void numbersShowTheDecimalsTheyCarry();
    void carriedDecimalsAreThoseOfTheRoundedText();
    void columnsWidenToTheirWidestNumber();
    void numbersPrintAtEveryScale_data();
    void numbersPrintAtEveryScale();
    void textsWrapOnlyWhereTheyWouldBeCut();
    void mergedBlocksHoldOnEveryRowTheyCover();
    void wrappedTextsGrowByTheirLines_data();
    void wrappedTextsGrowByTheirLines();
    void sheetsWithNothingToShowAreHidden();
    void packedRowsShowTheirSheet();
    void sharedTextsFitEachCell();
    void sharedTextsFitAsAlone_data();
    void sharedTextsFitAsAlone();
    void mergedBlocksGrowOnlyPastAllTheirRows_data();
    void mergedBlocksGrowOnlyPastAllTheirRows();
    void formulaTextsFitAsTheirTexts();
    void packedRowsFinishAsPlainRows();
    void packedColumnsWorkOutAsTheirTexts_data();
    void packedColumnsWorkOutAsTheirTexts();
    void finishedResultsAreTheCellsOwn_data();
    void finishedResultsAreTheCellsOwn();
    void savedResultsFollowValuesChangedAfterTheFinish();
};

void WorkbookPrintFinishTest::numbersShowTheDecimalsTheyCarry_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    const QString run = QStringLiteral("#,##0.########");
    QTest::newRow("whole, no bare point") << run << 5.0 << QStringLiteral("#,##0");
    QTest::newRow("seven places") << run << 6654.8645082 << QStringLiteral("#,##0.0000000");
    QTest::newRow("binary noise") << run << 3.2729999999999997 << QStringLiteral("#,##0.000");
    QTest::newRow("below the run's places") << run << 0.000000001 << QStringLiteral("#,##0");
    QTest::newRow("negative") << run << -7295.87919046 << QStringLiteral("#,##0.00000000");
    QTest::newRow("a price at four places")
        << QStringLiteral("#,##0.####") << 545.5803999030538 << QStringLiteral("#,##0.0000");
    QTest::newRow("fixed places stay") << QStringLiteral("#,##0.0#") << 12.0 << QStringLiteral("#,##0.0");
    QTest::newRow("negative whole, fixed places stay")
        << QStringLiteral("#,##0.00##") << -40.0 << QStringLiteral("#,##0.00");
    QTest::newRow("a fixed format is left")
        << QStringLiteral("#,##0.00") << 12.0 << QStringLiteral("#,##0.00");
    QTest::newRow("dong") << QStringLiteral("#,##0") << 16108.057804799997 << QStringLiteral("#,##0");
    // Rounded to the run's places the value carries fewer, or more than its binary digits hold.
    QTest::newRow("rounds up to whole") << run << 0.999999999 << QStringLiteral("#,##0");
    QTest::newRow("rounds up to one place") << run << 2.199999999 << QStringLiteral("#,##0.0");
    QTest::newRow("a half at the last place")
        << QStringLiteral("#,##0.#") << 0.25 << QStringLiteral("#,##0.0");
    QTest::newRow("too large for the places' digits")
        << run << 987654321098.7654 << QStringLiteral("#,##0.00000000");
    QTest::newRow("far below the places") << run << 1e-30 << QStringLiteral("#,##0");
    QTest::newRow("sections are left")
        << QStringLiteral("#,##0.##;(#,##0.##)") << 1.5 << QStringLiteral("#,##0.##;(#,##0.##)");
}

void WorkbookPrintFinishTest::numbersShowTheDecimalsTheyCarry()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(WorkbookPrintFinish::carriedFormat(format, value), shown);

    // The finish gives each cell its own.
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.Columns(1).setColumnWidth(30);
    sheet.Columns(1).setNumberFormat(format);
    sheet.Range(QStringLiteral("A1")).setValue(value);
    // A total worked out by a formula shows as the figures it sums.
    sheet.Range(QStringLiteral("A2")).setFormula(QStringLiteral("=SUM(A1:A1)"));
    WorkbookPrintFinish::apply(book);
    QCOMPARE(sheet.Range(QStringLiteral("A1")).NumberFormat(), shown);
    QCOMPARE(sheet.Range(QStringLiteral("A2")).NumberFormat(), shown);
    QCOMPARE(sheet.Range(QStringLiteral("A1")).Value().toDouble(), value);
}

// The decimals a number carries are those of its text rounded to the format's places, whichever
// way they are worked out: near whole values, halves, the smallest and largest values.
void WorkbookPrintFinishTest::carriedDecimalsAreThoseOfTheRoundedText()
{
    const QStringList formats
        = {QStringLiteral("#,##0.#"), QStringLiteral("#,##0.0###"), QStringLiteral("#,##0.########")};
    QList<double> values;
    for (int e = -90; e <= 80; e += 7) {
        for (const double m : {1.0, 1.1, 1.5, 1.9999999999999998, 1.2345678901234567}) {
            values.append(std::ldexp(m, e));
        }
    }
    for (const double place : {1e-1, 1e-4, 1e-8}) {
        for (const double whole : {0.0, 3.0, 12345.0, 123456789012.0, 4.0e14}) {
            for (const int k : {1, 5, 7, 9}) {
                const double near = whole + k * place;
                values.append({near, std::nextafter(near, 0.0), std::nextafter(near, 1e300),
                               whole + k * place / 2, whole + (k + 0.5) * place});
            }
        }
    }
    for (const QString &format : formats) {
        const int most = int(format.size() - format.indexOf(QLatin1Char('.')) - 1);
        const int fixed = int(format.count(QLatin1Char('0'))) - 1;
        for (const double value : std::as_const(values)) {
            for (const double signedValue : {value, -value}) {
                // The text rounded to every place the format may show, its trailing zeros cut.
                char digits[400];
                const auto written = std::to_chars(digits, digits + sizeof digits, std::abs(signedValue),
                                                   std::chars_format::fixed, most);
                int decimals = most;
                for (const char *last = written.ptr - 1; decimals > fixed && *last == '0'; --last) {
                    --decimals;
                }
                const QString expected
                    = format.left(format.indexOf(QLatin1Char('.')))
                      + (decimals > 0 ? QLatin1Char('.') + QString(decimals, QLatin1Char('0')) : QString());
                QVERIFY2(WorkbookPrintFinish::carriedFormat(format, signedValue) == expected,
                         qPrintable(format + QLatin1Char(' ') + QString::number(signedValue, 'g', 17)));
            }
        }
    }
}

void WorkbookPrintFinishTest::columnsWidenToTheirWidestNumber()
{
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    for (int c = 1; c <= 7; ++c) {
        sheet.Columns(c).setColumnWidth(5);
        sheet.Columns(c).Font().setName(WorkbookFont::textFontName());
    }
    // Serial numbers: 9,999 fits five characters, 10,000 does not.
    sheet.Columns(1).setNumberFormat(QStringLiteral("#,##0"));
    sheet.Range(QStringLiteral("A1")).setValue(9999);
    sheet.Columns(2).setNumberFormat(QStringLiteral("#,##0"));
    sheet.Range(QStringLiteral("B1")).setValue(9999);
    sheet.Range(QStringLiteral("B2")).setValue(10000);
    // A date, and a total worked out by a formula, in bold.
    sheet.Range(QStringLiteral("C1")).setNumberFormat(QStringLiteral("DD/MM/YYYY"));
    sheet.Range(QStringLiteral("C1")).setValue(QDate(2024, 3, 19));
    sheet.Range(QStringLiteral("D1")).setValue(123456789.0);
    sheet.Range(QStringLiteral("D2")).setFormula(QStringLiteral("=D1*10"));
    sheet.Range(QStringLiteral("D2")).setNumberFormat(QStringLiteral("#,##0"));
    sheet.Range(QStringLiteral("D2")).Font().setBold(true);
    // Under General the decimals give way to the column: only the whole part counts.
    sheet.Range(QStringLiteral("E1")).setValue(1.23456789);
    // A shortfall is the widest figure of its column, however small the others.
    sheet.Columns(6).setNumberFormat(QStringLiteral("#,##0"));
    sheet.Range(QStringLiteral("F1")).setValue(5);
    sheet.Range(QStringLiteral("F2")).setValue(-1234567);
    sheet.Range(QStringLiteral("F3")).setValue(12);
    // Under optional decimals a small number can show more than the largest.
    sheet.Columns(7).setNumberFormat(QStringLiteral("0.0#####;-0.0#####"));
    sheet.Range(QStringLiteral("G1")).setValue(10);
    sheet.Range(QStringLiteral("G2")).setValue(1.123456);
    sheet.Range(QStringLiteral("G3")).setValue(0.5);
    // A number merged over two columns has their room together.
    sheet.Range(QStringLiteral("A5:B5")).Merge();
    sheet.Range(QStringLiteral("A5")).setNumberFormat(QStringLiteral("#,##0"));
    sheet.Range(QStringLiteral("A5")).setValue(12345678);
    WorkbookPrintFinish::apply(book);

    QCOMPARE(sheet.Columns(1).ColumnWidth(), 5.0);
    const double serials = sheet.Columns(2).ColumnWidth();
    QVERIFY2(serials >= 6 && serials <= 7, qPrintable(QString::number(serials)));
    QVERIFY2(sheet.Columns(3).ColumnWidth() >= 9.5,
             qPrintable(QString::number(sheet.Columns(3).ColumnWidth())));
    // "1,234,567,890" bold: ten digits and three commas, a tenth wider.
    QVERIFY2(sheet.Columns(4).ColumnWidth() >= 13,
             qPrintable(QString::number(sheet.Columns(4).ColumnWidth())));
    QCOMPARE(sheet.Columns(5).ColumnWidth(), 5.0);
    // "-1,234,567": seven digits, two commas and the sign.
    QVERIFY2(sheet.Columns(6).ColumnWidth() >= 9,
             qPrintable(QString::number(sheet.Columns(6).ColumnWidth())));
    QVERIFY2(sheet.Columns(7).ColumnWidth() >= 8,
             qPrintable(QString::number(sheet.Columns(7).ColumnWidth())));
    // "12,345,678" takes ten characters of the two columns: B gives what A lacks, A stays.
    QVERIFY(sheet.Columns(1).ColumnWidth() + sheet.Columns(2).ColumnWidth() >= 10.5);
}

void WorkbookPrintFinishTest::numbersPrintAtEveryScale_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("width");
    // The narrowest column LibreOffice prints the number in rather than "###", on a page fitted to
    // its width at every scale from a fifth to full size, in the faces desktops draw Arial and
    // Times New Roman with (their metric twins, or DejaVu where those are missing): a workbook of
    // one cell per width and scale converted to PDF and read back.
    QTest::addColumn<double>("printed");
    const QString arial = QStringLiteral("Arial");
    const QString times = WorkbookFont::textFontName();
    const QString norm = QStringLiteral("#,##0.00000000");
    QTest::newRow("a norm of form 04/HSTK-CX")
        << arial << 10.0 << false << 10.60861676 << norm << 11.0 << 11.2;
    QTest::newRow("a bold total") << times << 10.0 << true << 27603.62080952 << norm << 10.0 << 16.0;
    QTest::newRow("a negative number")
        << arial << 10.0 << false << -123456789.0 << QStringLiteral("#,##0") << 8.0 << 11.3;
    QTest::newRow("a large amount with separators")
        << arial << 10.0 << false << 123456789012.5 << QStringLiteral("#,##0.00") << 12.0 << 16.85;
}

void WorkbookPrintFinishTest::numbersPrintAtEveryScale()
{
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(double, width);
    QFETCH(double, printed);
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.Columns(1).setColumnWidth(width);
    WorkbookRange cell = sheet.Range(QStringLiteral("A1"));
    cell.Font().setName(font);
    cell.Font().setSize(size);
    cell.Font().setBold(bold);
    cell.setNumberFormat(format);
    cell.setValue(value);
    WorkbookPrintFinish::apply(book);
    const double set = sheet.Columns(1).ColumnWidth();
    QVERIFY2(set >= printed, qPrintable(QStringLiteral("%1 in %2").arg(cell.Text()).arg(set)));
    // Not much more either: the page keeps its scale.
    QVERIFY2(set <= printed + 1, qPrintable(QString::number(set)));
}

void WorkbookPrintFinishTest::textsWrapOnlyWhereTheyWouldBeCut()
{
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    for (int c = 1; c <= 4; ++c) {
        sheet.Columns(c).setColumnWidth(18);
        sheet.Columns(c).Font().setName(WorkbookFont::textFontName());
    }
    const QString material = QStringLiteral("V\u1ea3i 100% cotton Tr\u1eafng/NPL0058");
    // Beside a filled cell the code after the "/" would be cut.
    sheet.Range(QStringLiteral("B1")).setValue(material);
    sheet.Range(QStringLiteral("C1")).setValue(QStringLiteral("10022/NSX01"));
    // With room beside it, the text runs on.
    sheet.Range(QStringLiteral("B3")).setValue(material);
    // A short text stays as it is.
    sheet.Range(QStringLiteral("B5")).setValue(QStringLiteral("M\u00e9t"));
    sheet.Range(QStringLiteral("C5")).setValue(QStringLiteral("x"));
    // A merged cell never runs on, and its rows grow together.
    sheet.Range(QStringLiteral("A7:A8")).Merge();
    sheet.Range(QStringLiteral("A7")).setValue(QString(material + QStringLiteral(" ") + material));
    // A title in a large font needs more than the standard row.
    sheet.Range(QStringLiteral("D10")).setValue(QStringLiteral("B\u00c1O C\u00c1O"));
    sheet.Range(QStringLiteral("D10")).Font().setSize(14);
    WorkbookPrintFinish::apply(book);

    QVERIFY(sheet.Range(QStringLiteral("B1")).WrapText());
    QVERIFY2(sheet.Rows(1).RowHeight() >= 24, qPrintable(QString::number(sheet.Rows(1).RowHeight())));
    QVERIFY(!sheet.Range(QStringLiteral("B3")).WrapText());
    QCOMPARE(sheet.Rows(3).RowHeight(), 12.75);
    QVERIFY(!sheet.Range(QStringLiteral("B5")).WrapText());
    QCOMPARE(sheet.Rows(5).RowHeight(), 12.75);
    QVERIFY(sheet.Range(QStringLiteral("A7")).WrapText());
    const double merged = sheet.Rows(7).RowHeight() + sheet.Rows(8).RowHeight();
    QVERIFY2(merged >= 36, qPrintable(QString::number(merged)));
    QVERIFY2(sheet.Rows(10).RowHeight() >= 16, qPrintable(QString::number(sheet.Rows(10).RowHeight())));
    // Blocks of one top row and other bottoms each grow by their own rows: a tall block's room
    // lends the short one beside it nothing.
    sheet.Range(QStringLiteral("A12:A19")).Merge();
    sheet.Range(QStringLiteral("B12:B13")).Merge();
    sheet.Range(QStringLiteral("C12:C19")).Merge();
    for (const char *corner : {"A12", "B12", "C12"}) {
        sheet.Range(QLatin1String(corner)).setValue(QString(material + QStringLiteral(" ") + material));
    }
    WorkbookPrintFinish::apply(book);
    const double shortBlock = sheet.Rows(12).RowHeight() + sheet.Rows(13).RowHeight();
    QVERIFY2(shortBlock >= 36, qPrintable(QString::number(shortBlock)));
    QCOMPARE(sheet.Rows(19).RowHeight(), 12.75);
}

void WorkbookPrintFinishTest::mergedBlocksHoldOnEveryRowTheyCover()
{
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    for (int c = 1; c <= 5; ++c) {
        sheet.Columns(c).setColumnWidth(18);
        sheet.Columns(c).Font().setName(WorkbookFont::textFontName());
    }
    const QString material = QStringLiteral("V\u1ea3i 100% cotton Tr\u1eafng/NPL0058");
    // A group's column merged over far more rows than a look-up reaches, and short blocks on
    // the rows between, as a report merges its groups.
    sheet.Range(QStringLiteral("C2:C200")).Merge();
    for (int r = 2; r <= 200; r += 3) {
        sheet.Range(QStringLiteral("D%1:E%1").arg(r)).Merge();
    }
    // Beside the tall block deep down, and beside a block whose top row holds nothing.
    sheet.Range(QStringLiteral("B150")).setValue(material);
    sheet.Range(QStringLiteral("C300:C305")).Merge();
    sheet.Range(QStringLiteral("B303")).setValue(material);
    // Past the blocks the text runs on.
    sheet.Range(QStringLiteral("B210")).setValue(material);
    // A number at a short block's corner has the block's room; one in a single cell its own.
    sheet.Columns(4).setColumnWidth(6);
    sheet.Columns(5).setColumnWidth(6);
    sheet.Range(QStringLiteral("D101")).setNumberFormat(QStringLiteral("#,##0"));
    sheet.Range(QStringLiteral("D101")).setValue(12345678901.0);
    sheet.Range(QStringLiteral("E230")).setNumberFormat(QStringLiteral("#,##0"));
    sheet.Range(QStringLiteral("E230")).setValue(1234567);
    WorkbookPrintFinish::apply(book);

    QVERIFY(sheet.Range(QStringLiteral("B150")).WrapText());
    QVERIFY(sheet.Range(QStringLiteral("B303")).WrapText());
    QVERIFY(!sheet.Range(QStringLiteral("B210")).WrapText());
    QCOMPARE(sheet.Columns(4).ColumnWidth(), 6.0);
    const double block = sheet.Columns(4).ColumnWidth() + sheet.Columns(5).ColumnWidth();
    QVERIFY2(block >= 13.5, qPrintable(QString::number(block)));
    QVERIFY2(sheet.Columns(5).ColumnWidth() >= 8.5,
             qPrintable(QString::number(sheet.Columns(5).ColumnWidth())));
}

void WorkbookPrintFinishTest::wrappedTextsGrowByTheirLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("spare"); // the column's width past the text's, in digits
    QTest::addColumn<bool>("grows");
    const QString words = QStringLiteral("V\u1ea3i cotton Tr\u1eafng");
    QTest::newRow("room to spare") << words << 1.0 << false;
    QTest::newRow("room for the text and its margin") << words << 0.5 << false;
    QTest::newRow("room for the text, not its margin") << words << 0.2 << true;
    QTest::newRow("too narrow") << words << -1.0 << true;
    QTest::newRow("a line break with room to spare") << QStringLiteral("M\u00e9t\nKg") << 5.0 << true;
}

void WorkbookPrintFinishTest::wrappedTextsGrowByTheirLines()
{
    QFETCH(QString, text);
    QFETCH(double, spare);
    QFETCH(bool, grows);
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    const double standard = sheet.Rows(1).RowHeight();
    const double size = sheet.Range(QStringLiteral("A1")).Font().Size();
    sheet.Columns(1).setColumnWidth(WorkbookPrintFinish::textWidth(text, size, size, false) + spare);
    sheet.Range(QStringLiteral("A1")).setWrapText(true);
    sheet.Range(QStringLiteral("A1")).setValue(text);
    WorkbookPrintFinish::apply(book);
    QCOMPARE(sheet.Rows(1).RowHeight() > standard, grows);
}

// A report packs the rows it has finished: a sheet whose rows are all packed shows as their
// cells do, one of formatted bare cells only is hidden.
void WorkbookPrintFinishTest::packedRowsShowTheirSheet()
{
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    book.Worksheets().Add(nullptr, &book.Worksheets(1));
    book.Worksheets().Add(nullptr, &book.Worksheets(2));
    WorkbookSheet &titled = book.Worksheets(1);
    titled.Range(QStringLiteral("A1")).setValue(QStringLiteral("STT"));
    titled.PageSetup().setPrintTitleRows(QStringLiteral("$1:$1"));
    titled.Range(QStringLiteral("A2:C40")).Font().setBold(true);
    titled.edit().packRows(1, 40);
    WorkbookSheet &written = book.Worksheets(2);
    written.Range(QStringLiteral("A2:C40")).Font().setBold(true);
    written.Range(QStringLiteral("B40")).setValue(4.5);
    written.edit().packRows(1, 40);
    book.Worksheets(3).Range(QStringLiteral("A1")).setValue(QStringLiteral("x"));
    WorkbookPrintFinish::apply(book);
    QCOMPARE(titled.Visible(), int(xl::SheetHidden));
    QCOMPARE(written.Visible(), int(xl::SheetVisible));
    QCOMPARE(written.Range(QStringLiteral("B40")).Value(), QVariant(4.5));
}

// Packed rows keep a text once for all its cells: each cell still wraps by its own font and
// room, as the same cells unpacked do.
void WorkbookPrintFinishTest::sharedTextsFitEachCell()
{
    const QString material = QStringLiteral("V\u1ea3i 100% cotton Tr\u1eafng/NPL0058 kh\u1ed5 1m5");
    const auto finished = [&material](bool packed) {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        const QList<double> widths = {40, 14, 7};
        for (int c = 1; c <= 3; ++c) {
            sheet.Columns(c).setColumnWidth(widths.at(c - 1));
        }
        // A row each: the column, then the font's size and weight.
        const QList<std::tuple<int, double, bool>> cells
            = {{1, 10, false}, {2, 10, false}, {3, 10, false}, {2, 12, false}, {2, 10, true}, {3, 14, true}};
        for (int r = 1; r <= int(cells.size()); ++r) {
            const auto [column, size, bold] = cells.at(r - 1);
            WorkbookRange cell = sheet.Cells(r, column);
            cell.Font().setSize(size);
            cell.Font().setBold(bold);
            cell.setWrapText(true);
            cell.setValue(material);
        }
        if (packed) {
            sheet.edit().packRows(1, int(cells.size()));
        }
        WorkbookPrintFinish::apply(book);
        QList<double> heights;
        for (int r = 1; r <= int(cells.size()); ++r) {
            heights.append(sheet.Rows(r).RowHeight());
        }
        return heights;
    };
    const QList<double> heights = finished(false);
    QCOMPARE(finished(true), heights);
    // The room and the font's size each tell.
    QCOMPARE(QSet<double>(heights.begin(), heights.begin() + 4).size(), 4);
}

// One text met again and again, in rooms it had before or new ones and among texts met once,
// wraps in each cell as it does alone in that cell.
void WorkbookPrintFinishTest::sharedTextsFitAsAlone_data()
{
    QTest::addColumn<QList<int>>("columns"); // the shared text's column, row by row
    QTest::addColumn<bool>("othersBeside");  // a new text beside it on each row
    QTest::newRow("one room") << QList<int>{1, 1, 1, 1} << false;
    QTest::newRow("one room among new texts") << QList<int>{1, 1, 1, 1, 1, 1} << true;
    QTest::newRow("two rooms by turns") << QList<int>{1, 2, 1, 2, 1} << false;
    QTest::newRow("back to the first room after others") << QList<int>{1, 2, 3, 1, 3, 2} << true;
}

void WorkbookPrintFinishTest::sharedTextsFitAsAlone()
{
    QFETCH(QList<int>, columns);
    QFETCH(bool, othersBeside);
    const QString material = QStringLiteral("V\u1ea3i 100% cotton Tr\u1eafng/NPL0058 kh\u1ed5 1m5");
    const QList<double> widths = {9, 14, 21, 30};
    const auto prepared = [&widths](Workbook &book) -> WorkbookSheet & {
        WorkbookSheet &sheet = book.Worksheets(1);
        for (int c = 1; c <= int(widths.size()); ++c) {
            sheet.Columns(c).setColumnWidth(widths.at(c - 1));
            sheet.Columns(c).setWrapText(true);
        }
        return sheet;
    };
    QList<double> alone;
    for (int c = 1; c <= 3; ++c) {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = prepared(book);
        sheet.Cells(1, c).setValue(material);
        WorkbookPrintFinish::apply(book);
        alone.append(sheet.Rows(1).RowHeight());
    }
    QCOMPARE(QSet<double>(alone.begin(), alone.end()).size(), 3);
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = prepared(book);
    for (int r = 1; r <= int(columns.size()); ++r) {
        sheet.Cells(r, columns.at(r - 1)).setValue(material);
        if (othersBeside) {
            sheet.Cells(r, 4).setValue(QStringLiteral("NPL%1").arg(r));
        }
    }
    WorkbookPrintFinish::apply(book);
    for (int r = 1; r <= int(columns.size()); ++r) {
        QCOMPARE(sheet.Rows(r).RowHeight(), alone.at(columns.at(r - 1) - 1));
    }
}

// A block merged over two rows grows its last row only when the two together are too short for
// its text, however tall its first row is alone.
void WorkbookPrintFinishTest::mergedBlocksGrowOnlyPastAllTheirRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("first"); // the first row's height, then the second's
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("grownSecond"); // the second row's height after the finish
    // Three lines of 10 points take 3 * 12 + 2 points; one line of 20 points needs 23 and
    // takes 24.
    const QString lines = QStringLiteral("NPL\nKg\nM\u00e9t");
    QTest::newRow("lines: the first row holds them") << lines << 10.0 << 38.0 << 3.0 << 3.0;
    QTest::newRow("lines: the first row short, both hold them") << lines << 10.0 << 37.0 << 1.0 << 1.0;
    QTest::newRow("lines: both short") << lines << 10.0 << 36.0 << 1.0 << 2.0;
    QTest::newRow("large line: the first row holds it")
        << QStringLiteral("NPL") << 20.0 << 23.0 << 0.5 << 0.5;
    QTest::newRow("large line: both hold it") << QStringLiteral("NPL") << 20.0 << 22.0 << 1.0 << 1.0;
    QTest::newRow("large line: both short") << QStringLiteral("NPL") << 20.0 << 22.0 << 0.5 << 2.0;
}

void WorkbookPrintFinishTest::mergedBlocksGrowOnlyPastAllTheirRows()
{
    QFETCH(QString, text);
    QFETCH(double, size);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, grownSecond);
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.Columns(1).setColumnWidth(30);
    sheet.Range(QStringLiteral("A1:A2")).Merge();
    sheet.Range(QStringLiteral("A1")).Font().setSize(size);
    sheet.Range(QStringLiteral("A1")).setValue(text);
    sheet.Rows(1).setRowHeight(first);
    sheet.Rows(2).setRowHeight(second);
    WorkbookPrintFinish::apply(book);
    QCOMPARE(sheet.Rows(1).RowHeight(), first);
    QCOMPARE(sheet.Rows(2).RowHeight(), grownSecond);
}

// A formula whose result is a text wraps as the text written in its place does, among formulas
// whose results are numbers.
void WorkbookPrintFinishTest::formulaTextsFitAsTheirTexts()
{
    const QString material = QStringLiteral("V\u1ea3i 100% cotton Tr\u1eafng/NPL0058 kh\u1ed5 1m5");
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.Columns(2).setColumnWidth(9);
    sheet.Columns(3).setColumnWidth(15);
    sheet.Columns(5).setColumnWidth(60);
    sheet.Range(QStringLiteral("E1")).setValue(material);
    sheet.Range(QStringLiteral("E2")).setValue(QStringLiteral("NPL0058"));
    sheet.Range(QStringLiteral("A1")).setValue(4);
    for (int r = 2; r <= 3; ++r) {
        sheet.Cells(r, 1).setFormula(QStringLiteral("=A1*%1").arg(r));
    }
    sheet.Range(QStringLiteral("B1")).setFormula(QStringLiteral("=E1"));
    sheet.Range(QStringLiteral("C1")).setFormula(QStringLiteral("=A1+1"));
    sheet.Range(QStringLiteral("C2")).setFormula(QStringLiteral("=E2"));
    sheet.Range(QStringLiteral("C3")).setFormula(QStringLiteral("=E1"));
    sheet.Range(QStringLiteral("D3")).setValue(1);
    // The same texts written as values, four rows down.
    sheet.Range(QStringLiteral("A5:A7")).setValue(4);
    sheet.Range(QStringLiteral("B5")).setValue(material);
    sheet.Range(QStringLiteral("C5")).setValue(5);
    sheet.Range(QStringLiteral("C6")).setValue(QStringLiteral("NPL0058"));
    sheet.Range(QStringLiteral("C7")).setValue(material);
    sheet.Range(QStringLiteral("D7")).setValue(1);
    WorkbookPrintFinish::apply(book);
    for (const QString &cell : {QStringLiteral("B1"), QStringLiteral("C2"), QStringLiteral("C3")}) {
        const WorkbookRange formula = sheet.Range(cell);
        const WorkbookRange value = sheet.Cells(formula.Row() + 4, formula.Column());
        QCOMPARE(formula.WrapText(), value.WrapText());
        QCOMPARE(sheet.Rows(formula.Row()).RowHeight(), sheet.Rows(value.Row()).RowHeight());
    }
    QVERIFY(sheet.Range(QStringLiteral("B1")).WrapText());
    QVERIFY(sheet.Range(QStringLiteral("C3")).WrapText());
    QVERIFY(sheet.Rows(3).RowHeight() > sheet.Rows(2).RowHeight());
}

// A report's finished rows are kept packed: the totals over them, the decimals, widths, wraps
// and heights come out as for the same rows kept plain.
void WorkbookPrintFinishTest::packedRowsFinishAsPlainRows()
{
    const QString material = QStringLiteral("V\u1ea3i 100% cotton Tr\u1eafng/NPL0058 kh\u1ed5 1m5");
    const auto finished = [&material](bool packed) {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        sheet.Columns(2).setColumnWidth(12);
        sheet.Range(QStringLiteral("C1:F30")).setNumberFormat(QStringLiteral("#,##0.00####"));
        for (int r = 1; r <= 24; ++r) {
            // Every third row shows a text, the others numbers only; the gaps in column E are
            // blank cells of a total's block.
            if (r % 3 == 0) {
                sheet.Cells(r, 2).setValue(r % 2 ? material : QStringLiteral("NPL%1").arg(r));
            }
            sheet.Cells(r, 3).setValue(r * 1234.5678 + 0.125);
            if (r % 4) {
                sheet.Cells(r, 5).setValue(r * 1000003.0);
            }
            sheet.Cells(r, 4).setFormula(QStringLiteral("=C%1*2").arg(r));
            sheet.Cells(r, 6).setFormula(QStringLiteral("=D%1+E%1").arg(r));
        }
        sheet.Rows(7).setHidden(true);
        sheet.Range(QStringLiteral("C25")).setFormula(QStringLiteral("=SUM(C1:C24)"));
        sheet.Range(QStringLiteral("D25")).setFormula(QStringLiteral("=SUM(D1:F24)"));
        sheet.Range(QStringLiteral("E25")).setFormula(QStringLiteral("=SUM(E1:E24)+COUNTA(E1:E24)"));
        sheet.Range(QStringLiteral("F25")).setFormula(QStringLiteral("=SUM(A1:K24)"));
        sheet.Range(QStringLiteral("B25")).setFormula(QStringLiteral("=B9"));
        if (packed) {
            sheet.edit().packRows(1, 25);
        }
        WorkbookPrintFinish::apply(book);
        QStringList shown;
        for (int c = 1; c <= 7; ++c) {
            shown.append(QStringLiteral("column %1: %2").arg(c).arg(sheet.Columns(c).ColumnWidth()));
        }
        for (int r = 1; r <= 25; ++r) {
            shown.append(QStringLiteral("row %1: %2").arg(r).arg(sheet.Rows(r).RowHeight()));
            for (int c = 2; c <= 6; ++c) {
                const WorkbookRange cell = sheet.Cells(r, c);
                shown.append(QStringLiteral("%1: %2 %3 %4")
                                 .arg(cell.Address(), cell.Value().toString(), cell.NumberFormat())
                                 .arg(cell.WrapText()));
            }
        }
        return shown;
    };
    const QStringList plain = finished(false);
    QCOMPARE(finished(true), plain);
    // The block the save writes is the sheet's used block, whatever the finish read it from.
    for (const bool packed : {false, true}) {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        sheet.Range(QStringLiteral("B3")).setValue(material);
        sheet.Range(QStringLiteral("C4")).setFormula(QStringLiteral("=B3"));
        sheet.Range(QStringLiteral("H2")).Font().setBold(true);
        sheet.Range(QStringLiteral("D30:E31")).Merge();
        if (packed) {
            sheet.edit().packRows(1, 31);
        }
        WorkbookPrintFinish::apply(book);
        const std::optional<WorkbookRect> used = book.data().sheets.front()->usedRect();
        QCOMPARE(used, std::optional(WorkbookRect{2, 2, 31, 8}));
        QCOMPARE(book.evaluation().usedRect(0), used);
    }
    // The totals read the blocks whole, gaps and formulas among them.
    QVERIFY2(plain.contains(QStringLiteral("$E$25: 216000666 #,##0.00 0")), qPrintable(plain.join(u'\n')));
    QVERIFY2(plain.contains(QStringLiteral("$B$25: %1 General 1").arg(material)),
             qPrintable(plain.join(u'\n')));
}

// A packed column filled down is worked out from each row's numbers, its formulas' texts not made
// again: every row gives what its text gives, where its references run off the sheet too. %1 is
// the row, %2 the row above, %3 a row that passes the sheet's last at row 11.
void WorkbookPrintFinishTest::packedColumnsWorkOutAsTheirTexts_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("its own row") << QStringLiteral("=A%1*3+B%1");
    QTest::newRow("the row above, from row 0") << QStringLiteral("=A%2+B%1");
    QTest::newRow("a running total") << QStringLiteral("=SUM(A$1:A%1)-$B$2");
    QTest::newRow("digits in a text") << QStringLiteral("=\"AB12\"&A%1");
    QTest::newRow("a name of three letters and digits") << QStringLiteral("=LOG10(A%1)");
    QTest::newRow("rows past the sheet's last") << QStringLiteral("=A%1+B%3");
    QTest::newRow("a block past the sheet's last") << QStringLiteral("=SUM(B%1:B%3)");
}

void WorkbookPrintFinishTest::packedColumnsWorkOutAsTheirTexts()
{
    QFETCH(QString, formula);
    const int rows = 16;
    const auto valueText = [](const WorkbookValue &v) {
        return QStringLiteral("%1 %2 %3").arg(int(v.kind)).arg(v.number, 0, 'g', 17).arg(v.text);
    };
    // What the finish kept of each row and what the row's formula gives worked out alone, from
    // its text.
    const auto finished = [&](bool packed, QStringList &alone) {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        for (int r = 1; r <= rows; ++r) {
            sheet.Cells(r, 1).setValue(r * 1.25);
            sheet.Cells(r, 2).setValue(100 - r);
            sheet.Cells(r, 3).setFormula(
                QString(formula)
                    .replace(QLatin1String("%1"), QString::number(r))
                    .replace(QLatin1String("%2"), QString::number(r - 1))
                    .replace(QLatin1String("%3"), QString::number(r + WorkbookAddress::MaxRows - 10)));
        }
        sheet.Range(QStringLiteral("D1")).setFormula(QStringLiteral("=SUM(C1:C%1)").arg(rows));
        if (packed) {
            sheet.edit().packRows(1, rows);
        }
        WorkbookPrintFinish::apply(book);
        QStringList shown;
        for (int r = 1; r <= rows; ++r) {
            shown.append(
                QStringLiteral("C%1: %2 %3")
                    .arg(r)
                    .arg(valueText(book.evaluation().value(0, r, 3)), sheet.Cells(r, 3).Value().toString()));
            alone.append(QStringLiteral("C%1: %2 %3")
                             .arg(r)
                             .arg(valueText(WorkbookData::Evaluation(book.data()).value(0, r, 3)),
                                  sheet.Cells(r, 3).Value().toString()));
        }
        shown.append(sheet.Range(QStringLiteral("D1")).Value().toString());
        alone.append(shown.back());
        return shown;
    };
    QStringList plainAlone;
    QStringList packedAlone;
    const QStringList plain = finished(false, plainAlone);
    QCOMPARE(finished(true, packedAlone), plain);
    QCOMPARE(packedAlone, plain);
    QCOMPARE(plainAlone, plain);
}

// The finish works out each formula once and the save writes those results: a formula that reads
// its own row (taken from the cells the finish reads) gives what it gives worked out alone,
// between other rows, in packed rows and plain.
void WorkbookPrintFinishTest::finishedResultsAreTheCellsOwn_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("result");
    QTest::newRow("a number of its row") << QStringLiteral("=A2*4") << QStringLiteral("24");
    QTest::newRow("a text of its row") << QStringLiteral("=B2&\"-01\"") << QStringLiteral("NPL2-01");
    QTest::newRow("a cell its row lacks") << QStringLiteral("=C2+A2") << QStringLiteral("6");
    QTest::newRow("a text summed") << QStringLiteral("=A2+B2") << QStringLiteral("#VALUE!");
    QTest::newRow("a formula after it") << QStringLiteral("=F2+1") << QStringLiteral("13");
    QTest::newRow("a formula reading the row above") << QStringLiteral("=G2*A2") << QStringLiteral("54");
    QTest::newRow("the row above, then its own") << QStringLiteral("=A1+C1+A2") << QStringLiteral("19");
    QTest::newRow("a formula of the row above, then that row")
        << QStringLiteral("=F1+C1+C2") << QStringLiteral("16");
    QTest::newRow("a total over its row") << QStringLiteral("=SUM(A2:C2)+A2") << QStringLiteral("12");
    QTest::newRow("a total down its column, then its row")
        << QStringLiteral("=SUM(A1:A3)*A2+C3") << QStringLiteral("138");
    // Results worked out above it, and below it not yet; a gap; its own cell.
    QTest::newRow("a total down a column of formulas")
        << QStringLiteral("=SUM(F1:F3)") << QStringLiteral("36");
    QTest::newRow("a total down a running sum") << QStringLiteral("=SUM(G1:G3)") << QStringLiteral("30");
    QTest::newRow("a total down a column with a gap")
        << QStringLiteral("=SUM(C1:C3)") << QStringLiteral("40");
    QTest::newRow("a total over its own cell") << QStringLiteral("=SUM(D1:D3)") << QStringLiteral("#VALUE!");
}

void WorkbookPrintFinishTest::finishedResultsAreTheCellsOwn()
{
    QFETCH(QString, formula);
    QFETCH(QString, result);
    for (const bool packed : {false, true}) {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        // Three rows of one shape and their own values: a number, a text, a number but on the
        // middle row, the formula, two more formulas.
        for (int r = 1; r <= 3; ++r) {
            sheet.Cells(r, 1).setValue(3 * r);
            sheet.Cells(r, 2).setValue(QStringLiteral("NPL%1").arg(r));
            if (r != 2) {
                sheet.Cells(r, 3).setValue(10 * r);
            }
            sheet.Cells(r, 4).setFormula(r == 2 ? formula : QStringLiteral("=A%1").arg(r));
            sheet.Cells(r, 6).setFormula(QStringLiteral("=A%1*2").arg(r));
            sheet.Cells(r, 7).setFormula(r == 1 ? QStringLiteral("=A1")
                                                : QStringLiteral("=A%1+G%2").arg(r).arg(r - 1));
        }
        if (packed) {
            sheet.edit().packRows(1, 3);
        }
        WorkbookPrintFinish::apply(book);
        for (int r = 1; r <= 3; ++r) {
            for (const int c : {4, 6, 7}) {
                const WorkbookValue kept = book.evaluation().value(0, r, c);
                const WorkbookValue alone = WorkbookData::Evaluation(book.data()).value(0, r, c);
                QCOMPARE(kept.kind, alone.kind);
                QCOMPARE(kept.number, alone.number);
                QCOMPARE(kept.text, alone.text);
            }
        }
        const WorkbookValue shown = book.evaluation().value(0, 2, 4);
        QCOMPARE(shown.kind == WorkbookValue::Kind::Number ? QString::number(shown.number) : shown.text,
                 result);
    }
}

void WorkbookPrintFinishTest::sheetsWithNothingToShowAreHidden()
{
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    while (book.Worksheets().Count() < 5) {
        book.Worksheets().Add(nullptr, &book.Worksheets(book.Worksheets().Count()));
    }
    WorkbookSheet &report = book.Worksheets(1);
    report.setName(QStringLiteral("BC18"));
    report.Range(QStringLiteral("A9")).setValue(QStringLiteral("STT"));
    report.Range(QStringLiteral("A11")).setValue(1);
    report.PageSetup().setPrintTitleRows(QStringLiteral("$9:$10"));
    // A continuation sheet the rows never reached: its headings only.
    WorkbookSheet &more = book.Worksheets(2);
    more.setName(QStringLiteral("BC18_2"));
    more.Range(QStringLiteral("A9")).setValue(QStringLiteral("STT"));
    more.Range(QStringLiteral("A10")).setValue(QStringLiteral("(1)"));
    more.Range(QStringLiteral("A12:C20")).Borders().setLineStyle(xl::Continuous);
    more.PageSetup().setPrintTitleRows(QStringLiteral("$9:$10"));
    // The footer block the writer copied from.
    WorkbookSheet &footer = book.Worksheets(3);
    footer.setName(QStringLiteral("Footer"));
    footer.Range(QStringLiteral("A22")).setValue(QStringLiteral("T\u1ed5ng c\u1ed9ng"));
    // A sheet of a new workbook, never written.
    book.Worksheets(4).setName(QStringLiteral("Sheet4"));
    // Something else the writer wrote.
    book.Worksheets(5).Range(QStringLiteral("B2")).setValue(QStringLiteral("ghi ch\u00fa"));
    book.Worksheets(5).setName(QStringLiteral("Notes"));
    more.Activate();
    WorkbookPrintFinish::apply(book, {QStringLiteral("Footer")});

    QCOMPARE(report.Visible(), int(xl::SheetVisible));
    QCOMPARE(more.Visible(), int(xl::SheetHidden));
    QCOMPARE(footer.Visible(), int(xl::SheetHidden));
    QCOMPARE(book.Worksheets(4).Visible(), int(xl::SheetHidden));
    QCOMPARE(book.Worksheets(5).Visible(), int(xl::SheetVisible));
    // The sheet left active was hidden: the first shown takes its place.
    QCOMPARE(book.ActiveSheet().Name(), QStringLiteral("BC18"));
    // The helper keeps what the writer put there.
    QCOMPARE(footer.Range(QStringLiteral("A22")).Text(), QStringLiteral("T\u1ed5ng c\u1ed9ng"));

    // A workbook with nothing at all still shows the sheet it was left on.
    WorkbookApplication other;
    Workbook &blank = other.Workbooks().Add();
    blank.Worksheets(2).Activate();
    WorkbookPrintFinish::apply(blank);
    QCOMPARE(blank.Worksheets(2).Visible(), int(xl::SheetVisible));
    QCOMPARE(blank.Worksheets(1).Visible(), int(xl::SheetHidden));
    QCOMPARE(blank.ActiveSheet().Index(), 2);
}

PARV_TEST(WorkbookPrintFinishTest)
#include "tst_workbookprintfinish.moc"

void WorkbookPrintFinishTest::savedResultsFollowValuesChangedAfterTheFinish()
{
    // The finish works every formula out and the saving takes those results: a value written
    // after the finish must still reach the saved result, a format alone must not lose it.
    QTemporaryDir dir;
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.Range(QStringLiteral("A1")).setValue(2);
    sheet.Range(QStringLiteral("A2")).setFormula(QStringLiteral("=A1*10"));
    sheet.Range(QStringLiteral("A3")).setFormula(QStringLiteral("=SUM(A1:A2)"));
    WorkbookPrintFinish::apply(book);
    const auto saved = [&](const QString &name) {
        const QString path = dir.filePath(name);
        book.SaveAs(path);
        const std::unique_ptr<WorkbookData> data = XlsxReader::read(path);
        const WorkbookCell *cell = data->sheets.front()->cell(3, 1);
        return cell ? cell->cachedNumber() : -1;
    };
    QCOMPARE(saved(QStringLiteral("finished.xlsx")), 22.0);
    sheet.Range(QStringLiteral("A1")).setValue(3);
    QCOMPARE(saved(QStringLiteral("changed.xlsx")), 33.0);
    WorkbookPrintFinish::apply(book);
    sheet.Range(QStringLiteral("A2")).Font().setBold(true);
    QCOMPARE(saved(QStringLiteral("bold.xlsx")), 33.0);
}
