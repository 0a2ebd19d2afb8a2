#include "../platform/workbooks/tst_workbookfiles.h"
#include "Sandbox.h"
#include "TestRegistry.h"
#include "common/ColumnImport.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>
#include <QTest>

using namespace ColumnImport;

using namespace WorkbookFiles;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}
QVariant V(const char *text)
{
    return S(text);
}

/// Cells of a sheet: row, column (1-based) and value.
struct CellValue
{
    int row;
    int column;
    QVariant value;
};

class ColumnImportFixture : public Sandbox
{
public:
    /// A workbook whose sheet at `sheetIndex` is named `sheetName` and holds the cells.
    QString book(const QList<CellValue> &cells, const QString &sheetName = QStringLiteral("Sheet1"),
                 int sheetIndex = 1)
    {
        const QString file = folder() + QStringLiteral("/book%1.xlsx").arg(++m_books);
        WorkbookApplication application;
        Workbook &workbook = application.Workbooks().Add();
        while (workbook.Worksheets().Count() < sheetIndex) {
            workbook.Worksheets().Add();
        }
        WorkbookSheet &sheet = workbook.Worksheets(sheetIndex);
        sheet.setName(sheetName);
        for (const CellValue &cell : cells) {
            sheet.Cells(cell.row, cell.column).setValue(cell.value);
        }
        workbook.SaveAs(file);
        workbook.Close();
        return file;
    }

    /// The same cells in a legacy workbook of the 97-2003 format, in a second sheet of that name.
    QString legacyBook(const QList<CellValue> &cells, const QString &sheetName)
    {
        const QString file = folder() + QStringLiteral("/legacy%1.xls").arg(++m_books);
        LegacySheet second{sheetName.toLatin1(), {}};
        for (const CellValue &cell : cells) {
            second.cells.append({cell.row - 1, cell.column - 1, cell.value});
        }
        writeFile(file,
                  compoundDocument(biffStream({{"Sheet1", {{0, 0, QStringLiteral("other")}}}, second})));
        return file;
    }

    struct Run
    {
        Outcome outcome;
        QList<Record> records;
    };
    Run run(const Definition &definition, const Layout &layout, const QString &file)
    {
        Run result;
        result.outcome = ColumnImport::run(definition, layout, file,
                                           [&](const Record &record) { result.records << record; });
        return result;
    }

private:
    int m_books = 0;
};

/// Field 0 the end column A (key text), field 1 the one under test.
Definition twoFields(const Field &second)
{
    Definition definition;
    definition.sheetValue = QStringLiteral("T_SN");
    definition.firstRowValue = QStringLiteral("T_HD");
    definition.unicodeValue = QStringLiteral("T_IsNunicode");
    definition.fields = {Field{QStringLiteral("T_Ma"), Kind::KeyText}, second};
    return definition;
}

Layout layoutOf(const QStringList &columns, const QString &firstRow = QStringLiteral("2"),
                bool unicode = false)
{
    return Layout{QStringLiteral("Sheet1"), firstRow, columns, unicode};
}

} // namespace

class ColumnImportTest : public QObject
{
    Q_OBJECT

private slots:
    // Each kind of field, by what its box and its cell hold.
    void fieldKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("letterRule");
        QTest::addColumn<bool>("blankBoxIsEmpty");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QVariant>("expected"); // invalid: the run fails at the row
        const int key = int(Kind::KeyText);
        const int text = int(Kind::Text);
        const int number = int(Kind::Number);
        const int rate = int(Kind::Rate);
        const QVariant fails;
        QTest::newRow("key text kept untrimmed") << key << false << false << S("B") << V(" ab ") << V(" ab ");
        QTest::newRow("key text, empty box") << key << false << false << S("") << V("ab") << fails;
        QTest::newRow("key text, box naming no column")
            << key << false << false << S("1B") << V("ab") << fails;
        QTest::newRow("key text, lower-case letters")
            << key << false << false << S("b") << V("ab") << V("ab");
        QTest::newRow("text, empty box") << text << false << false << S("") << V("ab") << V("");
        QTest::newRow("text, empty cell") << text << false << false << S("B") << QVariant() << V("");
        QTest::newRow("text of a number") << text << false << false << S("B") << QVariant(2.5) << V("2.5");
        QTest::newRow("text of a whole number")
            << text << false << false << S("B") << QVariant(1234567.0) << V("1234567");
        QTest::newRow("text of a date")
            << text << false << false << S("B") << QVariant(QDate(2026, 3, 1)) << V("01/03/2026");
        QTest::newRow("letter rule, x") << text << true << false << S("x") << V("ab") << V("X");
        QTest::newRow("letter rule, X") << text << true << false << S("X") << V("ab") << V("X");
        QTest::newRow("column X without the rule") << text << false << false << S("X") << V("ab") << V("");
        QTest::newRow("box of spaces counting as empty")
            << text << false << true << S("  ") << V("ab") << V("");
        QTest::newRow("box of spaces naming no column")
            << text << false << false << S("  ") << V("ab") << fails;
        QTest::newRow("number, empty box") << number << false << false << S("") << V("ab") << QVariant(0.0);
        QTest::newRow("number, empty cell")
            << number << false << false << S("B") << QVariant() << QVariant(0.0);
        QTest::newRow("number") << number << false << false << S("B") << QVariant(3.25) << QVariant(3.25);
        QTest::newRow("number written as text")
            << number << false << false << S("B") << V("12.5") << QVariant(12.5);
        QTest::newRow("number, letters") << number << false << false << S("B") << V("abc") << fails;
        QTest::newRow("number, a date")
            << number << false << false << S("B") << QVariant(QDate(2026, 3, 1)) << fails;
        QTest::newRow("rate, empty box") << rate << false << false << S("") << V("ab") << QVariant(0.0);
        QTest::newRow("rate, letters") << rate << false << false << S("B") << V("abc") << QVariant(0.0);
        QTest::newRow("rate written as text") << rate << false << false << S("B") << V("7") << QVariant(7.0);
        QTest::newRow("rate") << rate << false << false << S("B") << QVariant(10.0) << QVariant(10.0);
        QTest::newRow("rate, empty cell") << rate << false << false << S("B") << QVariant() << QVariant(0.0);
    }
    void fieldKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, letterRule);
        QFETCH(bool, blankBoxIsEmpty);
        QFETCH(QString, box);
        QFETCH(QVariant, cell);
        QFETCH(QVariant, expected);
        ColumnImportFixture fx;
        QList<CellValue> cells{{1, 1, QStringLiteral("Ma")}, {2, 1, QStringLiteral("K1")}};
        if (cell.isValid()) {
            cells.append({2, 2, cell});
        }
        Field field{QStringLiteral("T_F"), Kind(kind)};
        field.letterRule = letterRule;
        field.blankBoxIsEmpty = blankBoxIsEmpty;
        const auto run = fx.run(twoFields(field), layoutOf({QStringLiteral("A"), box}), fx.book(cells));
        if (!expected.isValid()) {
            QVERIFY(!run.outcome.ok());
            QCOMPARE(run.outcome.handed, 0);
            QVERIFY(!run.outcome.error->description().isEmpty());
            return;
        }
        QVERIFY2(run.outcome.ok(), qPrintable(run.outcome.error->description()));
        QCOMPARE(run.records.size(), 1);
        QCOMPARE(run.records[0].row(), 2);
        QCOMPARE(run.records[0].values().at(1), expected);
    }

    // The rows handed over run from the first data row to the row before the first whose end
    // cell, trimmed, is blank; nothing below it is read.
    void endColumn_data()
    {
        QTest::addColumn<QString>("endBox");
        QTest::addColumn<QList<int>>("keyRows"); // rows whose end cell holds a code
        QTest::addColumn<int>("blankRow");       // a row whose end cell holds spaces, 0: none
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("to the first empty end cell")
            << S("A") << QList<int>{2, 3, 4, 6} << 0 << QList<int>{2, 3, 4};
        QTest::newRow("an end cell of spaces ends") << S("A") << QList<int>{2, 3, 5} << 4 << QList<int>{2, 3};
        QTest::newRow("first data row empty") << S("A") << QList<int>{3, 4} << 0 << QList<int>{};
        QTest::newRow("lower-case end column") << S("a") << QList<int>{2, 3} << 0 << QList<int>{2, 3};
    }
    void endColumn()
    {
        QFETCH(QString, endBox);
        QFETCH(QList<int>, keyRows);
        QFETCH(int, blankRow);
        QFETCH(QList<int>, expected);
        ColumnImportFixture fx;
        QList<CellValue> cells;
        for (const int row : keyRows) {
            cells.append({row, 1, QStringLiteral(" K%1 ").arg(row)});
            cells.append({row, 2, double(row)});
        }
        if (blankRow) {
            cells.append({blankRow, 1, QStringLiteral("   ")});
            cells.append({blankRow, 2, 1.0});
        }
        const auto run = fx.run(twoFields({QStringLiteral("T_SL"), Kind::Number}), layoutOf({endBox, S("B")}),
                                fx.book(cells));
        QVERIFY(run.outcome.ok());
        QList<int> rows;
        for (const Record &record : run.records) {
            rows << record.row();
            // Only the end test trims: the code keeps its spaces.
            QCOMPARE(record.text(0), QStringLiteral(" K%1 ").arg(record.row()));
            QCOMPARE(record.number(1), double(record.row()));
        }
        QCOMPARE(rows, expected);
        QCOMPARE(run.outcome.handed, qint32(expected.size()));
    }

    // A code box S("X") under the letter rule gives S("X") for every row while the sheet's column X
    // decides where the data end.
    void letterRuleOnTheEndColumn()
    {
        ColumnImportFixture fx;
        Definition definition = twoFields({QStringLiteral("T_SL"), Kind::Number});
        definition.fields[0].letterRule = true;
        const int x = 24;
        const QString file = fx.book({{2, 1, QStringLiteral("A2")},
                                      {3, 1, QStringLiteral("A3")},
                                      {4, 1, QStringLiteral("A4")},
                                      {2, x, QStringLiteral("x2")},
                                      {3, x, QStringLiteral("x3")},
                                      {2, 2, 5.0}});
        const auto run = fx.run(definition, layoutOf({S("x"), S("B")}), file);
        QVERIFY(run.outcome.ok());
        QCOMPARE(run.records.size(), 2);
        QCOMPARE(run.records[0].text(0), QStringLiteral("X"));
        QCOMPARE(run.records[1].text(0), QStringLiteral("X"));
        QCOMPARE(run.records[0].number(1), 5.0);
    }

    // A failing cell ends the run; the rows above it have been handed over.
    void failureKeepsTheRowsAbove()
    {
        ColumnImportFixture fx;
        const QString file = fx.book({{2, 1, QStringLiteral("K2")},
                                      {2, 2, 1.0},
                                      {3, 1, QStringLiteral("K3")},
                                      {3, 2, QStringLiteral("m\u00e9t")},
                                      {4, 1, QStringLiteral("K4")},
                                      {4, 2, 4.0}});
        const auto run
            = fx.run(twoFields({QStringLiteral("T_SL"), Kind::Number}), layoutOf({S("A"), S("B")}), file);
        QVERIFY(!run.outcome.ok());
        QCOMPARE(run.outcome.handed, 1);
        QCOMPARE(run.records.size(), 1);
        QVERIFY2(run.outcome.error->description().contains(QStringLiteral("B3")),
                 qPrintable(run.outcome.error->description()));

        // A receiver's error ends the run the same way.
        int calls = 0;
        const Outcome stopped
            = ColumnImport::run(twoFields({QStringLiteral("T_SL"), Kind::Rate}), layoutOf({S("A"), S("B")}),
                                file, [&](const Record &record) {
                                    ++calls;
                                    if (record.row() == 3) {
                                        throw Error(5, QStringLiteral("test"), QStringLiteral("refused"));
                                    }
                                });
        QCOMPARE(calls, 2);
        QCOMPARE(stopped.handed, 1);
        QCOMPARE(stopped.error->description(), QStringLiteral("refused"));
    }

    // With the flag, the fields marked for it are converted from Unicode to TCVN3 (after their
    // own step); without it they are handed over as read. A TCVN3 field is converted whenever it
    // holds characters TCVN3 lacks. Numbers are never converted.
    void unicodeFlag_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("country");
        QTest::newRow("flag set") << true
                                  << Tcvn3::fromUnicode(QStringLiteral("\u00e1o ")) + QStringLiteral("1")
                                  << QStringLiteral("chi\u1ebfc")
                                  << Tcvn3::fromUnicode(QStringLiteral("Vi\u1ec7t Nam"));
        QTest::newRow("flag cleared") << false << QStringLiteral("\u00c1O ") << QStringLiteral("chi\u1ebfc")
                                      << Tcvn3::fromUnicode(QStringLiteral("Vi\u1ec7t Nam"));
    }
    void unicodeFlag()
    {
        QFETCH(bool, flag);
        QFETCH(QString, code);
        QFETCH(QString, unit);
        QFETCH(QString, country);
        ColumnImportFixture fx;
        Definition definition = twoFields({QStringLiteral("T_DVT"), Kind::Text});
        definition.fields[0].unicode = true;
        definition.fields[0].beforeUnicode
            = [](const QString &text) -> QString { return text.toLower() + QLatin1Char('1'); };
        definition.fields << Field{QStringLiteral("T_NUOC"), Kind::Text};
        definition.fields[2].tcvn3 = true;
        definition.fields << Field{QStringLiteral("T_SL"), Kind::Number};
        const QString file = fx.book({{2, 1, QStringLiteral("\u00c1O ")},
                                      {2, 2, QStringLiteral("chi\u1ebfc")},
                                      {2, 3, QStringLiteral("Vi\u1ec7t Nam")},
                                      {2, 4, QStringLiteral("3")}});
        const auto run = fx.run(definition, layoutOf({S("A"), S("B"), S("C"), S("D")}, S("2"), flag), file);
        QVERIFY(run.outcome.ok());
        QCOMPARE(run.records.size(), 1);
        QCOMPARE(run.records[0].text(0), code);
        // Not marked for the flag: as read.
        QCOMPARE(run.records[0].text(1), unit);
        QCOMPARE(run.records[0].text(2), country);
        QCOMPARE(run.records[0].number(3), 3.0);
    }

    // The first row is a whole number from 1 to 32767, and the counter never steps past 32767.
    void rowCounter_data()
    {
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QList<int>>("keyRows");
        QTest::addColumn<int>("handed");
        QTest::addColumn<bool>("fails");
        QTest::newRow("last row handed, then the step fails")
            << S("32767") << QList<int>{32767, 32768} << 1 << true;
        QTest::newRow("last row alone still steps past") << S("32767") << QList<int>{32767} << 1 << true;
        QTest::newRow("the row before the last, data ending")
            << S("32766") << QList<int>{32766} << 1 << false;
        QTest::newRow("a first row past the counter") << S("32768") << QList<int>{32768} << 0 << true;
        QTest::newRow("first row 0") << S("0") << QList<int>{1} << 0 << true;
        QTest::newRow("first row not whole") << S("2.5") << QList<int>{2} << 0 << true;
        QTest::newRow("first row not a number") << S("abc") << QList<int>{2} << 0 << true;
        QTest::newRow("first row with blanks") << S(" 3 ") << QList<int>{3, 4} << 2 << false;
    }
    void rowCounter()
    {
        QFETCH(QString, firstRow);
        QFETCH(QList<int>, keyRows);
        QFETCH(int, handed);
        QFETCH(bool, fails);
        ColumnImportFixture fx;
        QList<CellValue> cells;
        for (const int row : keyRows) {
            cells.append({row, 1, QStringLiteral("K")});
        }
        const auto run = fx.run(twoFields({QStringLiteral("T_SL"), Kind::Number}),
                                layoutOf({S("A"), S("B")}, firstRow), fx.book(cells));
        QCOMPARE(run.outcome.handed, handed);
        QCOMPARE(!run.outcome.ok(), fails);
    }

    // The sheet is taken by its name, in a workbook of either format; a name the workbook lacks
    // fails before any row.
    void sheetByName_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("handed");
        QTest::newRow(".xlsx") << false << S("Hang") << 2;
        QTest::newRow(".xlsx, name in other case") << false << S("HANG") << 2;
        QTest::newRow(".xlsx, no such sheet") << false << S("Sheet9") << -1;
        QTest::newRow(".xls") << true << S("Hang") << 2;
        QTest::newRow(".xls, no such sheet") << true << S("Sheet9") << -1;
    }
    void sheetByName()
    {
        QFETCH(bool, legacy);
        QFETCH(QString, sheet);
        QFETCH(int, handed);
        ColumnImportFixture fx;
        const QList<CellValue> cells{{2, 1, QStringLiteral("K2")},
                                     {2, 2, 2.5},
                                     {3, 1, QStringLiteral("K3")},
                                     {3, 2, QStringLiteral("4")}};
        const QString file = legacy ? fx.legacyBook(cells, QStringLiteral("Hang"))
                                    : fx.book(cells, QStringLiteral("Hang"), 2);
        Layout layout = layoutOf({S("A"), S("B")});
        layout.sheet = sheet;
        const auto run = fx.run(twoFields({QStringLiteral("T_SL"), Kind::Number}), layout, file);
        if (handed < 0) {
            QVERIFY(!run.outcome.ok());
            QCOMPARE(run.outcome.error->number(), 9L);
            QCOMPARE(run.outcome.handed, 0);
            return;
        }
        QVERIFY2(run.outcome.ok(), qPrintable(run.outcome.error->description()));
        QCOMPARE(run.outcome.handed, handed);
        QCOMPARE(run.records[0].number(1), 2.5);
        QCOMPARE(run.records[1].number(1), 4.0);

        // A file that is no workbook fails the same way, with nothing handed over.
        const auto missing = fx.run(twoFields({QStringLiteral("T_SL"), Kind::Number}), layout,
                                    fx.folder() + QStringLiteral("/none.xlsx"));
        QVERIFY(!missing.outcome.ok());
    }

    // The layout is kept value by value, empty ones included; the flag reads set only for S("Yes").
    void layoutKept()
    {
        ColumnImportFixture fx;
        Definition definition = twoFields({QStringLiteral("T_SL"), Kind::Number});
        const Layout empty = Layout::load(definition);
        QCOMPARE(empty.sheet, QString());
        QCOMPARE(empty.columns, (QStringList{QString(), QString()}));
        QVERIFY(!empty.unicode);

        const Layout typed{
            QStringLiteral("Hang"), QStringLiteral("3"), {QStringLiteral("C"), QString()}, true};
        typed.save(definition);
        QCOMPARE(
            GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("T_IsNunicode")),
            QStringLiteral("Yes"));
        const Layout loaded = Layout::load(definition);
        QCOMPARE(loaded.sheet, typed.sheet);
        QCOMPARE(loaded.firstRow, typed.firstRow);
        QCOMPARE(loaded.columns, typed.columns);
        QVERIFY(loaded.unicode);

        Layout cleared = loaded;
        cleared.unicode = false;
        cleared.columns[0].clear();
        cleared.save(definition);
        QCOMPARE(
            GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("T_IsNunicode")),
            QStringLiteral("No"));
        QCOMPARE(Layout::load(definition).columns, (QStringList{QString(), QString()}));

        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), QStringLiteral("T_IsNunicode"),
                        QStringLiteral("yes"));
        QVERIFY(!Layout::load(definition).unicode);
    }

    // Sheet reads a sheet's cells for imports that walk the rows themselves.
    void plainSheet()
    {
        ColumnImportFixture fx;
        const QString file = fx.book({{2, 1, QStringLiteral("K2")},
                                      {2, 3, QStringLiteral("=1+2")},
                                      {3, 1, QStringLiteral("K3")},
                                      {3, 3, 7.0}},
                                     QStringLiteral("Hang"));
        Sheet sheet(file);
        QCOMPARE(sheet.find(QStringLiteral("hang")), 1);
        QCOMPARE(sheet.find(QStringLiteral("Sheet9")), 0);
        sheet.read(sheet.named(QStringLiteral("Hang")), 2, QStringLiteral("A"), {QStringLiteral("C")});
        QCOMPARE(sheet.rowCount(), 2);
        QCOMPARE(sheet.text(3, QStringLiteral("C")), QStringLiteral("7"));
        QCOMPARE(sheet.formulaR1C1(3, QStringLiteral("C")), QStringLiteral("7"));
        QCOMPARE(sheet.formulaR1C1(2, QStringLiteral("c")), QStringLiteral("=1+2"));
        QVERIFY_THROWS_EXCEPTION(Error, sheet.value(2, QStringLiteral("1C")));
    }
};

PARV_TEST(ColumnImportTest)
#include "tst_columnimport.moc"
