#include "TestRegistry.h"
#include "platform/workbooks/WorkbookEntry.h"
#include "platform/workbooks/WorkbookFormula.h"
#include "platform/workbooks/WorkbookNumberFormat.h"

#include <QHash>
#include <QTest>

namespace {

// A sheet of constants for evaluation: "A1" -> value.
WorkbookFormula::CellReader readerOf(const QHash<QString, WorkbookValue> &cells)
{
    WorkbookFormula::CellReader reader;
    reader.value = [cells](const QString &sheet, int row, int column) {
        const QString prefix = sheet.isEmpty() ? QString() : sheet + QLatin1Char('!');
        return cells.value(prefix + WorkbookAddress::cellName(row, column));
    };
    reader.usedRect = [](const QString &) { return std::optional<WorkbookRect>(WorkbookRect{1, 1, 20, 10}); };
    return reader;
}

// The cells the evaluation cases read.
QHash<QString, WorkbookValue> sampleCells()
{
    return {
        {QStringLiteral("A1"), WorkbookValue::fromNumber(1)},
        {QStringLiteral("A2"), WorkbookValue::fromNumber(2)},
        {QStringLiteral("A3"), WorkbookValue::fromNumber(3.5)},
        {QStringLiteral("A4"), WorkbookValue::error(QStringLiteral("#N/A"))},
        {QStringLiteral("B1"), WorkbookValue::fromText(QStringLiteral("word"))},
        {QStringLiteral("B2"), WorkbookValue::fromText(QStringLiteral("42"))},
        {QStringLiteral("Sheet2!A1"), WorkbookValue::fromNumber(10)},
    };
}

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList all;
    for (const char *text : list) {
        all.append(QString::fromUtf8(text));
    }
    return all;
}

QString shown(const std::optional<WorkbookValue> &value)
{
    if (!value) {
        return QStringLiteral("<not worked out>");
    }
    switch (value->kind) {
    case WorkbookValue::Kind::Number:
        return WorkbookNumberFormat::general(value->number);
    case WorkbookValue::Kind::Boolean:
        return value->number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case WorkbookValue::Kind::Empty:
        return QStringLiteral("<empty>");
    default:
        return value->text;
    }
}

} // namespace

class WorkbookFormulaTest : public QObject
{
    Q_OBJECT

private slots:
    void addresses()
    {
        QCOMPARE(WorkbookAddress::columnLetters(1), QStringLiteral("A"));
        QCOMPARE(WorkbookAddress::columnLetters(26), QStringLiteral("Z"));
        QCOMPARE(WorkbookAddress::columnLetters(27), QStringLiteral("AA"));
        QCOMPARE(WorkbookAddress::columnLetters(52), QStringLiteral("AZ"));
        QCOMPARE(WorkbookAddress::columnLetters(53), QStringLiteral("BA"));
        QCOMPARE(WorkbookAddress::columnLetters(16384), QStringLiteral("XFD"));
        QCOMPARE(WorkbookAddress::columnNumber(u"xfd"), 16384);
        QCOMPARE(WorkbookAddress::columnNumber(u"XFE"), 0);
        QCOMPARE(WorkbookAddress::rowNumber(u" 7 "), 7);
        QCOMPARE(WorkbookAddress::rowNumber(u"1048576"), 1048576);
        for (const char16_t *none :
             {u"0", u"1048577", u"2147483647", u"2.5", u"1e3", u"+3", u"-1", u"", u"A"}) {
            QCOMPARE(WorkbookAddress::rowNumber(none), 0);
        }
        QCOMPARE(WorkbookAddress::parse(u"C3:A1"), std::optional<WorkbookRect>(WorkbookRect{1, 1, 3, 3}));
        QVERIFY(WorkbookAddress::parse(u"5:7")->isEntireRows());
        QVERIFY(WorkbookAddress::parse(u"B:D")->isEntireColumns());
        QVERIFY(!WorkbookAddress::parse(u"A1:5"));
        QVERIFY(!WorkbookAddress::parse(u"A0"));
        QVERIFY(!WorkbookAddress::parse(u"Sheet1!A1"));
        QCOMPARE(WorkbookAddress::splitSheet(QStringLiteral("'It''s'!A1")),
                 std::make_pair(QStringLiteral("It's"), QStringLiteral("A1")));
    }

    void notations_data()
    {
        QTest::addColumn<QString>("a1");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("r1c1");
        QTest::newRow("relative sum") << "SUM(F5:F9)" << 10 << 6 << "SUM(R[-5]C:R[-1]C)";
        QTest::newRow("absolute") << "$A$1*B$2+$C3" << 4 << 4 << "R1C1*R2C[-2]+R[-1]C3";
        QTest::newRow("other sheet") << "'Phu luc'!B2+Sheet2!C3" << 1 << 1
                                     << "'Phu luc'!R[1]C[1]+Sheet2!R[2]C[2]";
        QTest::newRow("strings untouched") << "\"A1\"&B1" << 1 << 1 << "\"A1\"&RC[1]";
        QTest::newRow("whole rows and columns")
            << "SUM(3:3)+SUM(B:C)" << 1 << 1 << "SUM(R[2])+SUM(C[1]:C[2])";
        QTest::newRow("function names look like cells")
            << "ROUND(LOG10(A1),2)" << 1 << 2 << "ROUND(LOG10(RC[-1]),2)";
    }
    void notations()
    {
        QFETCH(QString, a1);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, r1c1);
        QCOMPARE(WorkbookFormula::toR1C1(a1, row, column), r1c1);
        QCOMPARE(WorkbookFormula::fromR1C1(r1c1, row, column).value_or(QStringLiteral("<invalid>")), a1);
    }

    void badFormulasAreRefused()
    {
        QVERIFY(!WorkbookFormula::isValid(QStringLiteral("SUM(A1")));
        QVERIFY(!WorkbookFormula::isValid(QStringLiteral("\"open")));
        QVERIFY(!WorkbookFormula::isValid(QString()));
        QVERIFY(!WorkbookFormula::fromR1C1(QStringLiteral("R[x]C"), 1, 1));
        // An R1C1 reference above the first row is lost, not wrapped.
        QCOMPARE(*WorkbookFormula::fromR1C1(QStringLiteral("R[-5]C"), 2, 1), QStringLiteral("#REF!"));
    }

    // Formulas told one after another, each alike the one before but for its row numbers: each
    // is judged as itself, whatever was said of the one before.
    void formulasOfOneShapeAreJudgedEach_data()
    {
        QTest::addColumn<QStringList>("formulas");
        QTest::addColumn<QList<bool>>("valid");
        QTest::newRow("rows off the sheet")
            << QStringList{QStringLiteral("$A$1+B1"),       QStringLiteral("$A$0+B1"),
                           QStringLiteral("$A$1048577+B1"), QStringLiteral("$A$99999999+B1"),
                           QStringLiteral("$A$01+B1"),      QStringLiteral("$A$1048576+B7")}
            << QList<bool>{true, false, false, false, true, true};
        QTest::newRow("mark of the shape in the formula")
            << QStringList{QStringLiteral("A1+B1"), QStringLiteral("A\u0001+B1"), QStringLiteral("A2+B2")}
            << QList<bool>{true, false, true};
        QTest::newRow("texts and sheet names")
            << QStringList{QStringLiteral("\"A1\"&A1"),   QStringLiteral("\"A2&A2"),
                           QStringLiteral("'S 1'!A1+1"),  QStringLiteral("'S 1!A2+1"),
                           QStringLiteral("Sheet1!A3*2"), QStringLiteral("Sheet1!$A4*2")}
            << QList<bool>{true, false, true, false, true, true};
        QTest::newRow("names with digits and numbers")
            << QStringList{QStringLiteral("LOG10(A1)"),  QStringLiteral("LOG11(A2)"),
                           QStringLiteral("1E5+A1"),     QStringLiteral("1E+A1"),
                           QStringLiteral("SUM(A1:A3)"), QStringLiteral("SUM(A4:A6")}
            << QList<bool>{true, true, true, true, true, false};
    }

    void formulasOfOneShapeAreJudgedEach()
    {
        QFETCH(QStringList, formulas);
        QFETCH(QList<bool>, valid);
        for (qsizetype i = 0; i < formulas.size(); ++i) {
            QVERIFY2(WorkbookFormula::isValid(formulas[i]) == valid[i], qPrintable(formulas[i]));
        }
    }

    void copiedFormulasMoveTheirRelativeReferences()
    {
        QCOMPARE(WorkbookFormula::moved(QStringLiteral("F12*L12+$A$1+A$3"), 3, 1),
                 QStringLiteral("G15*M15+$A$1+B$3"));
        QCOMPARE(WorkbookFormula::moved(QStringLiteral("A2"), -5, 0), QStringLiteral("#REF!"));
    }

    void insertedAndDeletedRows_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("result");
        QTest::newRow("insert inside a sum widens it") << "SUM(F5:F10)" << 8 << 2 << "SUM(F5:F12)";
        QTest::newRow("insert below leaves it") << "SUM(F5:F10)" << 11 << 2 << "SUM(F5:F10)";
        QTest::newRow("insert above moves it") << "SUM(F5:F10)+$A$7" << 5 << 1 << "SUM(F6:F11)+$A$8";
        QTest::newRow("delete inside shrinks it") << "SUM(F5:F10)" << 6 << -2 << "SUM(F5:F8)";
        QTest::newRow("deleted cell is lost") << "A6+1" << 6 << -1 << "#REF!+1";
        QTest::newRow("other sheet untouched") << "Sheet2!A9" << 1 << 3 << "Sheet2!A9";
        QTest::newRow("whole columns untouched") << "SUM(A:A)" << 1 << 3 << "SUM(A:A)";
    }
    void insertedAndDeletedRows()
    {
        QFETCH(QString, formula);
        QFETCH(int, at);
        QFETCH(int, count);
        QFETCH(QString, result);
        QCOMPARE(WorkbookFormula::rowsShifted(formula, QStringLiteral("Sheet1"), QStringLiteral("Sheet1"), at,
                                              count),
                 result);
    }

    // Rows 1-9 stayed on sheet "S", 10-19 went to the formula's own sheet from row 5 and 20 on to
    // "S (3)" from row 5, as a plan continued past row 9 and row 19 places them. Each list holds
    // formulas of one shape or of shapes a parse kept for the shape can not stand for: each
    // formula is placed as itself.
    void placedRowsFollowTheirSheets_data()
    {
        QTest::addColumn<QStringList>("formulas");
        QTest::addColumn<QStringList>("placed"); // "<none>" where the formula can not be placed
        QTest::newRow("cells on each sheet")
            << QStringList{QStringLiteral("=F12*L12"), QStringLiteral("=F13*L13"), QStringLiteral("=F9*L19"),
                           QStringLiteral("=F25*L2000000")}
            << texts({"=F7*L7", "=F8*L8", "='S'!F9*L14", "='S (3)'!F10*'S (3)'!L1999985"});
        QTest::newRow("absolute marks and one row twice")
            << QStringList{QStringLiteral("=$F$12*F$13+$A12*$A12"), QStringLiteral("=$F$1*F$19+$A22*$A22"),
                           QStringLiteral("=$f$12+f12")}
            << texts({"=$F$7*F$8+$A7*$A7", "='S'!$F$1*F$14+'S (3)'!$A7*'S (3)'!$A7", "=$F$7+F7"});
        QTest::newRow("ranges split only as arguments of SUM")
            << QStringList{QStringLiteral("=SUM(F5:F15)"),      QStringLiteral("=SUM(F15:F5)"),
                           QStringLiteral("=SUM(F5:F25)"),      QStringLiteral("=SUM( F5:F15 , F1 )+1"),
                           QStringLiteral("=sum(F11:G12)"),     QStringLiteral("=MAX(F5:F15)"),
                           QStringLiteral("=SUM(F5:F15+1)"),    QStringLiteral("=F5:F15"),
                           QStringLiteral("=SUM(MAX(F5:F15))"), QStringLiteral("=SUM(F10:F19)")}
            << texts({"=SUM('S'!F5:F9,F5:F10)", "=SUM('S'!F9:F5,F10:F5)",
                      "=SUM('S'!F5:F9,F5:F14,'S (3)'!F5:F10)", "=SUM( 'S'!F5:F9,F5:F10 , 'S'!F1 )+1",
                      "=sum(F6:G7)", "<none>", "<none>", "<none>", "<none>", "=SUM(F5:F14)"});
        QTest::newRow("whole rows and columns")
            << QStringList{QStringLiteral("=SUM(5:15)"), QStringLiteral("=SUM(12:13)"),
                           QStringLiteral("=SUM(F:F)+F12"), QStringLiteral("=SUM($5:$15)")}
            << texts({"=SUM('S'!5:9,5:10)", "=SUM(7:8)", "=SUM(F:F)+F7", "=SUM('S'!$5:$9,$5:$10)"});
        QTest::newRow("references to other sheets stay")
            << QStringList{QStringLiteral("=Other!F12+F12"),   QStringLiteral("='My sheet'!F13+F13"),
                           QStringLiteral("='S1'!A5+A15"),     QStringLiteral("='S2'!A6+A16"),
                           QStringLiteral("='Other'!F12+F12"), QStringLiteral("=Other!#REF!+F12"),
                           QStringLiteral("=Other!F:F+F12")}
            << texts({"=Other!F12+F7", "='My sheet'!F13+F8", "='S1'!A5+A10", "='S2'!A6+A11", "=Other!F12+F7",
                      "=Other!#REF!+F7", "=Other!F:F+F7"});
        QTest::newRow("digits that are no rows")
            << QStringList{QStringLiteral("=\"F12\"&F12"),     QStringLiteral("=IF(F12>0,\"F13 x\",F13)"),
                           QStringLiteral("=LOG10(F12)"),      QStringLiteral("=LOG11(F13)"),
                           QStringLiteral("=A1B+F12"),         QStringLiteral("=F012+F12"),
                           QStringLiteral("=F12+1E5+F13*0.5"), QStringLiteral("=F123456789+F12"),
                           QStringLiteral("=F12+TRUE+true"),   QStringLiteral("=IFERROR(F12,#N/A)")}
            << texts({"=\"F12\"&F7", "=IF(F7>0,\"F13 x\",F8)", "=LOG10(F7)", "=LOG11(F8)", "=A1B+F7",
                      "=F7+F7", "=F7+1E5+F8*0.5", "='S (3)'!F123456774+F7", "=F7+TRUE+TRUE",
                      "=IFERROR(F7,#N/A)"});
        QTest::newRow("formulas that do not read or have no rows")
            << QStringList{QStringLiteral("=SUM(F12"),   QStringLiteral("=SUM(F13"), QStringLiteral("=1+2"),
                           QStringLiteral("=F12\u0001"), QStringLiteral("=F12+F13"), QString()}
            << texts({"=SUM(F12", "=SUM(F13", "=1+2", "=F12\u0001", "=F7+F8", ""});
    }
    void placedRowsFollowTheirSheets()
    {
        QFETCH(QStringList, formulas);
        QFETCH(QStringList, placed);
        const auto spans = [](int first, int last) {
            QList<WorkbookFormula::RowSpan> parts;
            const auto sheetOf = [](int row) { return row < 10 ? 0 : row < 20 ? 1 : 2; };
            const auto rowOf = [](int row) { return row < 10 ? row : row < 20 ? row - 5 : row - 15; };
            static const QString names[] = {QStringLiteral("S"), QString(), QStringLiteral("S (3)")};
            for (int s = sheetOf(first); s <= sheetOf(last); ++s) {
                parts.append({names[s], s == sheetOf(first) ? rowOf(first) : 5,
                              s == sheetOf(last) ? rowOf(last) : rowOf(s == 0 ? 9 : 19)});
            }
            return parts;
        };
        for (qsizetype i = 0; i < formulas.size(); ++i) {
            // Twice: the second time finds what the first kept.
            for (int time = 0; time < 2; ++time) {
                const std::optional<QString> text = WorkbookFormula::rowsPlaced(formulas[i], spans);
                QCOMPARE(text.value_or(QStringLiteral("<none>")), placed[i]);
            }
        }
    }

    void renamedSheetsAreFollowed()
    {
        QCOMPARE(WorkbookFormula::sheetRenamed(QStringLiteral("Sheet2!A1+SHEET2!B1+A1"),
                                               QStringLiteral("Sheet2"), QStringLiteral("Phu luc")),
                 QStringLiteral("'Phu luc'!A1+'Phu luc'!B1+A1"));
    }

    void evaluation_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("result");
        QTest::newRow("sum of a column") << "SUM(A1:A3)"
                                         << "6.5";
        QTest::newRow("sum skips texts in ranges") << "SUM(A1:B3)"
                                                   << "6.5";
        QTest::newRow("sum over a whole row") << "SUM(2:2)"
                                              << "2";
        QTest::newRow("error in a whole column travels") << "SUM(A:A)"
                                                         << "#N/A";
        QTest::newRow("text number in arithmetic") << "B2*2"
                                                   << "84";
        QTest::newRow("text word in arithmetic") << "B1+1"
                                                 << "#VALUE!";
        QTest::newRow("precedence") << "1+2*3^2"
                                    << "19";
        QTest::newRow("negation before power") << "-2^2"
                                               << "4";
        QTest::newRow("percent") << "50%*A1"
                                 << "0.5";
        QTest::newRow("division by zero") << "1/(A1-1)"
                                          << "#DIV/0!";
        QTest::newRow("round half away") << "ROUND(2.675,2)"
                                         << "2.68";
        QTest::newRow("round negative half away") << "ROUND(-2.5,0)"
                                                  << "-3";
        QTest::newRow("round tens") << "ROUND(1234.5,-2)"
                                    << "1200";
        QTest::newRow("roundup") << "ROUNDUP(1.201,1)"
                                 << "1.3";
        QTest::newRow("rounddown") << "ROUNDDOWN(-1.29,1)"
                                   << "-1.2";
        QTest::newRow("if") << "IF(A2>A1,\"up\",\"down\")"
                            << "up";
        QTest::newRow("concatenation") << "B1&\" \"&A3"
                                       << "word 3.5";
        QTest::newRow("empty cell counts as zero") << "C9+1"
                                                   << "1";
        QTest::newRow("other sheet") << "Sheet2!A1*2"
                                     << "20";
        QTest::newRow("error travels") << "A4+1"
                                       << "#N/A";
        QTest::newRow("count and average") << "COUNT(A1:B3)&\"/\"&AVERAGE(A1:A2)"
                                           << "3/1.5";
        QTest::newRow("min max") << "MAX(A1:A3)-MIN(A1:A3)"
                                 << "2.5";
        // The aggregates fold their numbers in order: from the first, not from 0.
        QTest::newRow("max below zero") << "MAX(-A2,-A3,C1:C3)"
                                        << "-2";
        QTest::newRow("min above zero") << "MIN(A3,A2:A3)"
                                        << "2";
        QTest::newRow("product") << "PRODUCT(A1:A3,B2)"
                                 << "7";
        QTest::newRow("aggregates of nothing") << "PRODUCT(C1:C3)&MIN(C1:C3)&SUM(C1:C3)"
                                               << "000";
        QTest::newRow("average of nothing") << "AVERAGE(C1:C3)"
                                            << "#DIV/0!";
        QTest::newRow("an error after numbers") << "MAX(A1:A4)"
                                                << "#N/A";
        QTest::newRow("a direct text that does not read") << "SUM(A1:A3,\"word\")"
                                                          << "#VALUE!";
        // An argument that holds an error counts none of its numbers, only its filled cells.
        QTest::newRow("count past an error") << "COUNT(A1:A4,A1:A2)&\"/\"&COUNTA(A1:A4,B1)"
                                             << "2/5";
        QTest::newRow("unknown name") << "NOSUCHNAME+1"
                                      << "#NAME?";
        QTest::newRow("comparison of texts ignores case") << "B1=\"WORD\""
                                                          << "TRUE";
        // Whole constants and row numbers are read digit by digit; the rest as before.
        QTest::newRow("whole constants") << "007+0*5+100"
                                         << "107";
        QTest::newRow("constants with decimals") << "0.5+10.25+1E2"
                                                 << "110.75";
        QTest::newRow("a constant beyond nine digits") << "1234567890+1"
                                                       << "1234567891";
        QTest::newRow("a row given with a leading zero") << "A02*10"
                                                         << "20";
        QTest::newRow("the last row of the sheet") << "A1048576+1"
                                                   << "1";
        // Past the last row, or row 0, it is a name, and none is known.
        QTest::newRow("a row past the sheet") << "A1048577+1"
                                              << "#NAME?";
        QTest::newRow("row zero") << "A0+1"
                                  << "#NAME?";
    }
    void evaluation()
    {
        QFETCH(QString, formula);
        QFETCH(QString, result);
        const QHash<QString, WorkbookValue> cells = sampleCells();
        // A4 holds an error: sums over A1:A3 only.
        QCOMPARE(shown(WorkbookFormula::evaluate(formula, readerOf(cells))), result);
    }

    // Formulas worked out one after another, each alike the one before but for its row numbers:
    // each reads its own cells, whatever the one before read.
    void formulasOfOneShapeAreWorkedOutEach_data()
    {
        QTest::addColumn<QStringList>("formulas");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("relative rows") << QStringList{QStringLiteral("A1*2"), QStringLiteral("A2*2"),
                                                      QStringLiteral("A3*2"), QStringLiteral("A9*2")}
                                       << texts({"2", "4", "7", "0"});
        QTest::newRow("absolute rows and columns")
            << QStringList{QStringLiteral("$A$1+A2"), QStringLiteral("$A$2+A3"), QStringLiteral("A$3+$A1"),
                           QStringLiteral("A$1+$A2")}
            << texts({"3", "5.5", "4.5", "3"});
        QTest::newRow("blocks") << QStringList{QStringLiteral("SUM(A1:A2)"), QStringLiteral("SUM(A2:A3)"),
                                               QStringLiteral("SUM(A3:A1)"), QStringLiteral("SUM(A1:A4)")}
                                << texts({"3", "5.5", "6.5", "#N/A"});
        QTest::newRow("other sheets")
            << QStringList{QStringLiteral("S1!A1+A1"), QStringLiteral("S2!A1+A1"), QStringLiteral("S1!A2+A2"),
                           QStringLiteral("'S2'!A1+A2"), QStringLiteral("'S1'!A1+A2")}
            << texts({"11", "21", "2", "22", "12"});
        QTest::newRow("a row twice and whole rows")
            << QStringList{QStringLiteral("A1*A1+SUM(2:2)"), QStringLiteral("A3*A3+SUM(2:2)"),
                           QStringLiteral("A2*A2+SUM(1:1)")}
            << texts({"3", "14.25", "5"});
        QTest::newRow("rows that are no references")
            << QStringList{QStringLiteral("A1B+A1"),    QStringLiteral("A2B+A2"),
                           QStringLiteral("\"A1\"&A1"), QStringLiteral("\"A2\"&A2"),
                           QStringLiteral("LOG10(A1)"), QStringLiteral("A02+A1"),
                           QStringLiteral("A03+A1")}
            << texts({"#NAME?", "#NAME?", "A11", "A22", "<not worked out>", "3", "4.5"});
        QTest::newRow("texts and errors read")
            << QStringList{QStringLiteral("IF(B1=\"word\",A1,A2)"), QStringLiteral("IF(B2=\"word\",A1,A2)"),
                           QStringLiteral("A4&B1"), QStringLiteral("A3&B2"), QStringLiteral("B1&B2")}
            << texts({"1", "2", "#N/A", "3.542", "word42"});
        QTest::newRow("shapes that do not read")
            << QStringList{QStringLiteral("SUM(A1"), QStringLiteral("SUM(A2"), QStringLiteral("SUM(A2)")}
            << texts({"<not worked out>", "<not worked out>", "2"});
    }
    void formulasOfOneShapeAreWorkedOutEach()
    {
        QFETCH(QStringList, formulas);
        QFETCH(QStringList, results);
        QHash<QString, WorkbookValue> cells = sampleCells();
        cells.insert(QStringLiteral("S1!A1"), WorkbookValue::fromNumber(10));
        cells.insert(QStringLiteral("S2!A1"), WorkbookValue::fromNumber(20));
        for (qsizetype i = 0; i < formulas.size(); ++i) {
            QVERIFY2(shown(WorkbookFormula::evaluate(formulas[i], readerOf(cells))) == results[i],
                     qPrintable(formulas[i] + QStringLiteral(" gave ")
                                + shown(WorkbookFormula::evaluate(formulas[i], readerOf(cells)))));
        }
    }

    void unknownFunctionsAreNotGuessed()
    {
        QVERIFY(!WorkbookFormula::evaluate(QStringLiteral("VLOOKUP(1,A1:B2,2)"), readerOf({})));
    }

    // Nesting is worked out by recursion: past any real formula's depth the result is #VALUE!,
    // never a crash.
    void deeplyNestedFormulas_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("result");
        auto nested = [](int depth, const QString &open, const QString &inner, const QString &close) {
            return QString(open.repeated(depth) + inner + close.repeated(depth));
        };
        const QString p = QStringLiteral("(");
        const QString q = QStringLiteral(")");
        QTest::newRow("brackets a real formula uses") << nested(60, p, QStringLiteral("A1+1"), q) << "2";
        QTest::newRow("functions a real formula uses")
            << nested(60, QStringLiteral("ABS("), QStringLiteral("-A1"), q) << "1";
        QTest::newRow("3,000 brackets") << nested(3000, p, QStringLiteral("1"), q) << "#VALUE!";
        QTest::newRow("20,000 brackets") << nested(20000, p, QStringLiteral("1"), q) << "#VALUE!";
        QTest::newRow("20,000 functions")
            << nested(20000, QStringLiteral("SUM("), QStringLiteral("1"), q) << "#VALUE!";
        QTest::newRow("20,000 signs")
            << QString(QStringLiteral("-").repeated(20000) + QStringLiteral("1")) << "#VALUE!";
        QTest::newRow("deep part inside a sum")
            << QString(QStringLiteral("1+") + nested(20000, p, QStringLiteral("1"), q)) << "#VALUE!";
    }
    void deeplyNestedFormulas()
    {
        QFETCH(QString, formula);
        QFETCH(QString, result);
        const QHash<QString, WorkbookValue> cells = {{QStringLiteral("A1"), WorkbookValue::fromNumber(1)}};
        QCOMPARE(shown(WorkbookFormula::evaluate(formula, readerOf(cells))), result);
        QCOMPARE(WorkbookFormula::levelsInUse(), 0);
    }

    void typedEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cellFormat");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("impliedFormat");
        const int number = int(WorkbookValue::Kind::Number);
        const int text = int(WorkbookValue::Kind::Text);
        QTest::newRow("integer") << "123"
                                 << "General" << number << 123.0 << "";
        QTest::newRow("leading zeros read as a number") << "00123"
                                                        << "General" << number << 123.0 << "";
        QTest::newRow("leading zeros kept as text") << "00123"
                                                    << "@" << text << 0.0 << "";
        QTest::newRow("decimals and sign") << " -1.5 "
                                           << "General" << number << -1.5 << "";
        QTest::newRow("thousands") << "1,234,567.5"
                                   << "General" << number << 1234567.5 << "#,##0.00";
        QTest::newRow("bad thousands stay text") << "1,23"
                                                 << "General" << text << 0.0 << "";
        QTest::newRow("percent") << "12%"
                                 << "General" << number << 0.12 << "0%";
        QTest::newRow("day first date") << "05/03/2024"
                                        << "General" << number << 45356.0 << "dd/mm/yyyy";
        QTest::newRow("date with time") << "05/03/2024 12:00"
                                        << "General" << number << 45356.5 << "dd/mm/yyyy hh:mm";
        QTest::newRow("one-digit day and month, dashes") << "5-3-2024"
                                                         << "General" << number << 45356.0 << "dd/mm/yyyy";
        QTest::newRow("mixed separators") << "05/03-2024"
                                          << "General" << number << 45356.0 << "dd/mm/yyyy";
        QTest::newRow("two-digit year") << "05/03/24"
                                        << "General" << number << 45356.0 << "dd/mm/yyyy";
        QTest::newRow("date with seconds")
            << "05/03/2024 06:00:30"
            << "General" << number << 45356.0 + 21630.0 / 86400.0 << "dd/mm/yyyy hh:mm:ss";
        QTest::newRow("sixteen digits") << "1234567890123457"
                                        << "General" << number << 1234567890123457.0 << "";
        QTest::newRow("exponent") << "1.5e3"
                                  << "General" << number << 1500.0 << "0.00E+00";
        QTest::newRow("impossible date stays text") << "31/02/2024"
                                                    << "General" << text << 0.0 << "";
        QTest::newRow("formula text stays text") << "=SUM(A1:A2)"
                                                 << "General" << text << 0.0 << "";
        QTest::newRow("code with letters") << "NPL-001"
                                           << "General" << text << 0.0 << "";
        QTest::newRow("truth value") << "true"
                                     << "General" << int(WorkbookValue::Kind::Boolean) << 1.0 << "";
    }
    void typedEntries()
    {
        QFETCH(QString, text);
        QFETCH(QString, cellFormat);
        QFETCH(int, kind);
        QFETCH(double, number);
        QFETCH(QString, impliedFormat);
        const WorkbookEntry entry = WorkbookEntry::read(text, cellFormat);
        QCOMPARE(int(entry.value.kind), kind);
        if (kind == int(WorkbookValue::Kind::Text)) {
            QCOMPARE(entry.value.text, text);
        } else {
            QCOMPARE(entry.value.number, number);
        }
        QCOMPARE(entry.numberFormat, impliedFormat);
    }

    void shownTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("general") << 1234.5 << "General"
                                 << "1234.5";
        QTest::newRow("general binary noise") << 0.1 + 0.2 << "General"
                                              << "0.3";
        QTest::newRow("general large") << 1e20 << "General"
                                       << "1E+20";
        QTest::newRow("grouped") << 1234567.891 << "#,##0.00"
                                 << "1,234,567.89";
        QTest::newRow("grouped negative") << -1234.5 << "#,##0"
                                          << "-1,235";
        QTest::newRow("half away") << 2.675 << "0.00"
                                   << "2.68";
        QTest::newRow("optional decimals") << 12.5 << "#,##0.##"
                                           << "12.5";
        QTest::newRow("negative section") << -5.0 << "#,##0;(#,##0)"
                                          << "(5)";
        QTest::newRow("zero section") << 0.0 << "#,##0;-#,##0;\"-\""
                                      << "-";
        QTest::newRow("percent") << 0.125 << "0.0%"
                                 << "12.5%";
        QTest::newRow("scientific") << 12345.0 << "0.00E+00"
                                    << "1.23E+04";
        QTest::newRow("literal text") << 7.0 << "0\" kg\""
                                      << "7 kg";
        QTest::newRow("thousands scale") << 1234567.0 << "#,##0,"
                                         << "1,235";
        QTest::newRow("colour ignored") << -3.0 << "[Red]0.0"
                                        << "-3.0";
        QTest::newRow("date") << 45356.0 << "dd/mm/yyyy"
                              << "05/03/2024";
        QTest::newRow("date names") << 45356.0 << "d mmm yyyy"
                                    << "5 Mar 2024";
        QTest::newRow("minutes after hours") << 45356.5 + 90.0 / 1440 << "hh:mm"
                                             << "13:30";
        QTest::newRow("twelve hours") << 45356.5 + 90.0 / 1440 << "h:mm AM/PM"
                                      << "1:30 PM";
        QTest::newRow("built-in short date")
            << 45356.0 << WorkbookNumberFormat::builtinCode(14) << "05/03/2024";
    }
    void shownTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(WorkbookNumberFormat::text(WorkbookValue::fromNumber(value), format), text);
    }

    void textsUnderTextSections()
    {
        QCOMPARE(
            WorkbookNumberFormat::text(WorkbookValue::fromText(QStringLiteral("007")), QStringLiteral("@")),
            QStringLiteral("007"));
        QCOMPARE(WorkbookNumberFormat::text(WorkbookValue::fromText(QStringLiteral("x")),
                                            QStringLiteral("0;-0;0;\"<\"@\">\"")),
                 QStringLiteral("<x>"));
    }

    void dateSerials()
    {
        QCOMPARE(WorkbookNumberFormat::serialFromDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), 1.0);
        QCOMPARE(WorkbookNumberFormat::serialFromDateTime(QDateTime(QDate(1900, 3, 1), QTime(0, 0))), 61.0);
        QCOMPARE(WorkbookNumberFormat::serialFromDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 0))),
                 45356.75);
        QCOMPARE(WorkbookNumberFormat::dateTimeFromSerial(45356.75),
                 QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
        QCOMPARE(WorkbookNumberFormat::dateTimeFromSerial(59).date(), QDate(1900, 2, 28));
    }
};

PARV_TEST(WorkbookFormulaTest)
#include "tst_workbookformula.moc"
