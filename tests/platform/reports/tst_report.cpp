#include "../data/tst_recordsetfixture.h"
#include "GoldenFile.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportRenderer.h"
#include "platform/reports/ReportRows.h"
#include "tst_reportfixture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace ReportFixture;
using RecordsetFixture::errorOf;

// Reading layouts: what a layout may say, and that every mistake in one is refused with its line.
class ReportLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void refusesFaultyLayouts_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not XML") << QByteArray("<report><details>") << QStringLiteral("not readable XML");
        QTest::newRow("another root")
            << QByteArray("<layout/>") << QStringLiteral("root element must be <report>");
        QTest::newRow("unknown part")
            << QByteArray("<report><chart/></report>") << QStringLiteral("<chart> is not part of a report");
        QTest::newRow("unknown attribute")
            << QByteArray("<report><details height='5' colour='red'/></report>")
            << QStringLiteral("has no attribute \"colour\"");
        QTest::newRow("height not a number") << QByteArray("<report><details height='five'/></report>")
                                             << QStringLiteral("\"height\" of <details> is not a number");
        QTest::newRow("undeclared parameter")
            << QByteArray("<report><details height='5'><text>{?TENDV}</text></details></report>")
            << QStringLiteral("no parameter is declared as TENDV");
        QTest::newRow("undeclared total")
            << QByteArray("<report><details height='5'><text>{#Tong}</text></details></report>")
            << QStringLiteral("no total is declared as Tong");
        QTest::newRow("column without a table")
            << QByteArray("<report><details height='5'><text>{TEN}</text></details></report>")
            << QStringLiteral("the column TEN needs a table");
        QTest::newRow("column of an undeclared table") << QByteArray(
            "<report><table name='A'/><details height='5'><text>{B.TEN}</text></details></report>")
                                                       << QStringLiteral("no table is declared as B");
        QTest::newRow("brace left open") << QByteArray(
            "<report><parameter name='X'/><details height='5'><text>{?X</text></details></report>")
                                         << QStringLiteral("without its \"}\"");
        QTest::newRow("query with a value pasted in") << QByteArray(
            "<report><table name='T'><query>SELECT * FROM T WHERE A = {A}</query></table></report>")
                                                      << QStringLiteral("a query takes only parameters");
        QTest::newRow("query with an undeclared parameter")
            << QByteArray(
                   "<report><table name='T'><query>SELECT * FROM T WHERE A = {?A}</query></table></report>")
            << QStringLiteral("uses A, which is no declared parameter");
        QTest::newRow("page summary") << QByteArray(
            "<report><table name='T'/><total name='S' value='X' reset='page' summary='true'/></report>")
                                      << QStringLiteral("a page total can only be a running total");
        QTest::newRow("reset by an undeclared group")
            << QByteArray("<report><table name='T'/><total name='S' value='X' reset='nhom'/></report>")
            << QStringLiteral("reset by group nhom, which is not declared");
        QTest::newRow("saved row of an undeclared column")
            << QByteArray("<report><table name='T'><column name='A'/><row B='1'/></table></report>")
            << QStringLiteral("a saved row names B");
        QTest::newRow("undefined subreport")
            << QByteArray("<report><details height='5'><subreport name='Sub'/></details></report>")
            << QStringLiteral("no subreport is defined as Sub");
        QTest::newRow("unknown page size") << QByteArray("<report><page size='B9'/></report>")
                                           << QStringLiteral("\"size\" of <page> must be one of A3, A4");
        QTest::newRow("flag neither true nor false")
            << QByteArray("<report><details height='5' newPageAfter='maybe'/></report>")
            << QStringLiteral("\"newPageAfter\" of <details> must be one of true, false");
        QTest::newRow("section twice")
            << QByteArray("<report><details height='5'/><details height='5'/></report>")
            << QStringLiteral("<details> is given twice");
    }
    void refusesFaultyLayouts()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, reason);
        const QString text = errorText([&] { ReportLayout::parse(xml, QStringLiteral("T.xml")); });
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("T.xml")), qPrintable(text));
    }

    void namesTheLineOfAMistake()
    {
        const QByteArray xml = "<report>\n<parameter name='A'/>\n<details height='5'>\n"
                               "<text>{?B}</text>\n</details>\n</report>";
        const QString text = errorText([&] { ReportLayout::parse(xml, QStringLiteral("T.xml")); });
        QVERIFY2(text.contains(QStringLiteral("(line 4)")), qPrintable(text));
    }

    // The program names report files "BC07.RPT", "PhieuTN.rpt" with backslashes; the layouts
    // are the ".xml" files of the same base name.
    void findsTheLayoutOfAProgramName_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::newRow("same case, backslash")
            << QStringLiteral("\\Reports\\BC07.rpt") << QStringLiteral("BC07.xml");
        QTest::newRow("other case") << QStringLiteral("/Reports/bc07.RPT") << QStringLiteral("BC07.xml");
        QTest::newRow("layout named directly")
            << QStringLiteral("/Reports/PhieuTN.xml") << QStringLiteral("PhieuTN.xml");
        QTest::newRow("no such report") << QStringLiteral("/Reports/BC08.rpt") << QString();
    }
    void findsTheLayoutOfAProgramName()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Reports"));
        for (const QString &name : {QStringLiteral("BC07"), QStringLiteral("PhieuTN")}) {
            writeLayout(dir.path() + QStringLiteral("/Reports"), name, "<report/>");
        }
        const QString resolved = ReportLayout::resolvePath(dir.path() + asked);
        QCOMPARE(QFileInfo(resolved).fileName(), found);
    }

    void missingLayoutIsReported_data()
    {
        QTest::addColumn<bool>("otherFileThere");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing there") << false << QStringLiteral("PhieuTN.rpt does not exist");
        QTest::newRow("a file of another program") << true << QStringLiteral("has no layout PhieuTN.xml");
    }
    void missingLayoutIsReported()
    {
        QFETCH(bool, otherFileThere);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        if (otherFileThere) {
            QFile other(dir.filePath(QStringLiteral("PhieuTN.rpt")));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("\xd0\xcf\x11\xe0");
        }
        try {
            Report::open(dir.path() + QStringLiteral("\\PhieuTN.rpt"));
            QFAIL("a missing report opened");
        } catch (const Error &e) {
            QCOMPARE(e.number(), 53L);
            QVERIFY2(e.description().contains(reason), qPrintable(e.description()));
        }
    }

    void listsFieldsTablesAndSubreportsInOrder()
    {
        QTemporaryDir dir;
        const QString path = writeLayout(dir.path(), QStringLiteral("R"), R"(<report>
            <parameter name="TENPTN"/><parameter name="@LANTL" type="integer"/>
            <table name="HANG"/><table name="DV"/>
            <report name="Lines"><table name="LINES"/></report></report>)");
        const ReportPtr report = Report::open(path);
        QCOMPARE(report->parameterFieldCount(), 2);
        QCOMPARE(report->parameterFieldName(1), QStringLiteral("@LANTL"));
        QVERIFY(report->hasParameterField(QStringLiteral("tenptn")));
        QCOMPARE(report->tableCount(), 2);
        QCOMPARE(report->table(1).name(), QStringLiteral("DV"));
        QCOMPARE(report->table(QStringLiteral("hang")).name(), QStringLiteral("HANG"));
        QCOMPARE(report->subreportCount(), 1);
        QCOMPARE(report->openSubreport(QStringLiteral("LINES")).table(0).name(), QStringLiteral("LINES"));
        QCOMPARE(errorOf([&] { report->table(QStringLiteral("NONE")); }), ErrorNumber::ItemNotFound);
        QCOMPARE(errorOf([&] { report->openSubreport(QStringLiteral("NONE")); }), ErrorNumber::ItemNotFound);
        QCOMPARE(errorOf([&] { report->setParameterValue(QStringLiteral("NONE"), 1); }),
                 ErrorNumber::ItemNotFound);
    }
};

namespace {

// A table T of rows (ID, TEN, NGAY, LUONG), each given as its values.
bool valuesTable(Connection &c, const QList<QVariantList> &rows)
{
    if (!c.execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, TEN VARCHAR(20), NGAY DATE, "
                                  "LUONG DOUBLE PRECISION)"))) {
        return false;
    }
    for (const QVariantList &row : rows) {
        if (!c.execute(QStringLiteral("INSERT INTO T (ID, TEN, NGAY, LUONG) VALUES (?, ?, ?, ?)"), row)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Laying reports out: groups, totals, pages, subreports, parameters and data sources.
class ReportRenderTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    ReportPtr open(const QByteArray &body, int pageHeight = 210)
    {
        return Report::open(writeLayout(m_dir.path(), QStringLiteral("R"), layout(body, pageHeight)));
    }

private slots:
    // Counts and sums restart with each group and never with the page; the report total holds
    // every group; a summary in the group header holds the whole group ahead of its rows.
    void totalsFollowTheirGroups_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("texts");
        // Header: group, whole-group summary, running count (0 before the rows).
        // Detail: name, count in group / count in report, sum in group. Footer: count, sum.
        QTest::newRow("ascending") << QStringLiteral("ascending")
                                   << QStringList{QStringLiteral("H A 5 0"),    QStringLiteral("D A1 1/1 1"),
                                                  QStringLiteral("D A2 2/2 5"), QStringLiteral("F A 2 5"),
                                                  QStringLiteral("H B 5 0"),    QStringLiteral("D B1 1/3 2"),
                                                  QStringLiteral("D B2 2/4 5"), QStringLiteral("F B 2 5"),
                                                  QStringLiteral("H C 5 0"),    QStringLiteral("D C1 1/5 5"),
                                                  QStringLiteral("F C 1 5"),    QStringLiteral("R 5 15")};
        QTest::newRow("descending") << QStringLiteral("descending")
                                    << QStringList{QStringLiteral("H C 5 0"),    QStringLiteral("D C1 1/1 5"),
                                                   QStringLiteral("F C 1 5"),    QStringLiteral("H B 5 0"),
                                                   QStringLiteral("D B1 1/2 2"), QStringLiteral("D B2 2/3 5"),
                                                   QStringLiteral("F B 2 5"),    QStringLiteral("H A 5 0"),
                                                   QStringLiteral("D A1 1/4 1"), QStringLiteral("D A2 2/5 5"),
                                                   QStringLiteral("F A 2 5"),    QStringLiteral("R 5 15")};
        QTest::newRow("original") << QStringLiteral("original")
                                  << QStringList{QStringLiteral("H B 5 0"),    QStringLiteral("D B1 1/1 2"),
                                                 QStringLiteral("D B2 2/2 5"), QStringLiteral("F B 2 5"),
                                                 QStringLiteral("H A 5 0"),    QStringLiteral("D A1 1/3 1"),
                                                 QStringLiteral("D A2 2/4 5"), QStringLiteral("F A 2 5"),
                                                 QStringLiteral("H C 5 0"),    QStringLiteral("D C1 1/5 5"),
                                                 QStringLiteral("F C 1 5"),    QStringLiteral("R 5 15")};
    }
    void totalsFollowTheirGroups()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, texts);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr rows = goods(db.connection(), {{QStringLiteral("B"), QStringLiteral("B1"), 2},
                                                          {QStringLiteral("A"), QStringLiteral("A1"), 1},
                                                          {QStringLiteral("B"), QStringLiteral("B2"), 3},
                                                          {QStringLiteral("A"), QStringLiteral("A2"), 4},
                                                          {QStringLiteral("C"), QStringLiteral("C1"), 5}});
        const ReportPtr report = open(QStringLiteral(R"(<table name="HANG"/>
            <total name="DemNhom" op="count" reset="nhom"/>
            <total name="DemCong" op="count"/>
            <total name="TongNhom" value="LUONG" reset="nhom"/>
            <total name="TongCong" value="HANG.LUONG"/>
            <total name="CaNhom" value="LUONG" reset="nhom" summary="true"/>
            <group name="nhom" by="NHOM" order="%1">
              <header height="5"><text x="0" y="0" w="128" h="5">H {NHOM} {#CaNhom} {#DemNhom}</text></header>
              <footer height="5"><text x="0" y="0" w="128" h="5">F {NHOM} {#DemNhom} {#TongNhom}</text></footer>
            </group>
            <details height="5"><text x="0" y="0" w="128" h="5">D {TEN} {#DemNhom}/{#DemCong} {#TongNhom}</text></details>
            <reportFooter height="5"><text x="0" y="0" w="128" h="5">R {#DemCong} {#TongCong}</text></reportFooter>)")
                                          .arg(order)
                                          .toUtf8());
        report->table(0).setDataSource(rows);
        QCOMPARE(allTexts(report->render()), texts);
    }

    // Rows read as the pages are laid out print as the rows read at once when the query sorts
    // them by the groups; in any other order they are refused, never printed in the wrong groups.
    void streamedRowsKeepTheGroupsOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("sort");
        QTest::newRow("ascending") << QStringLiteral("ascending") << QStringLiteral("NHOM, ID");
        QTest::newRow("descending") << QStringLiteral("descending") << QStringLiteral("NHOM DESC, ID");
        QTest::newRow("original") << QStringLiteral("original") << QStringLiteral("NHOM, ID");
    }
    void streamedRowsKeepTheGroupsOrder()
    {
        QFETCH(QString, order);
        QFETCH(QString, sort);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        QList<Goods> goodsRows;
        for (int i = 0; i < 300; ++i) {
            const QString group = QString(QChar(u'A' + i % 3));
            goodsRows.append({group, group + QString::number(i), double(i) / 4});
        }
        QVERIFY(goods(c, goodsRows));
        const QByteArray layout = QStringLiteral(R"(<table name="HANG"/>
            <total name="TongNhom" value="LUONG" reset="nhom"/>
            <total name="CaNhom" value="LUONG" reset="nhom" summary="true"/>
            <group name="nhom" by="NHOM" order="%1">
              <header height="5"><text x="0" y="0" w="128" h="5">H {NHOM} {#CaNhom}</text></header>
              <footer height="5"><text x="0" y="0" w="128" h="5">F {NHOM} {#TongNhom}</text></footer>
            </group>
            <details height="5"><text x="0" y="0" w="128" h="5">D {TEN} {#TongNhom} {RecordNumber}</text></details>
            <pageFooter height="5"><text x="0" y="0" w="128" h="5">{PageNumber}/{TotalPageCount}</text></pageFooter>)")
                                      .arg(order)
                                      .toUtf8();
        const auto print = [&](const QString &sql, bool streamed) {
            const ReportPtr report = open(layout, 100);
            report->table(0).setRows(streamed ? ReportRows::streamed(c, sql, {}, {}, int(goodsRows.size()))
                                              : ReportRows::fromQuery(c, sql));
            return report->render().dump();
        };
        const QString sorted = QStringLiteral("SELECT ID, NHOM, TEN, LUONG FROM HANG ORDER BY ") + sort;
        const QString held = print(sorted, false);
        QVERIFY(held.count(QStringLiteral("page ")) > 5);
        QCOMPARE(print(sorted, true), held);
        const QString unsorted = QStringLiteral("SELECT ID, NHOM, TEN, LUONG FROM HANG ORDER BY ID");
        QCOMPARE(print(unsorted, false), held);
        const QString refused = errorText([&] { print(unsorted, true); });
        QVERIFY2(refused.contains(QStringLiteral("nhom")), qPrintable(refused));
    }

    // Least, greatest and average totals by group and over the report, running and summary.
    void leastGreatestAndAverageTotals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr rows = goods(db.connection(), {{QStringLiteral("A"), QStringLiteral("A1"), 4},
                                                          {QStringLiteral("A"), QStringLiteral("A2"), 1},
                                                          {QStringLiteral("A"), QStringLiteral("A3"), 7},
                                                          {QStringLiteral("B"), QStringLiteral("B1"), 2},
                                                          {QStringLiteral("B"), QStringLiteral("B2"), 6}});
        const ReportPtr report = open(R"(<table name="HANG"/>
            <total name="Min" value="LUONG" op="min" reset="nhom"/>
            <total name="Max" value="LUONG" op="max" reset="nhom"/>
            <total name="TB" value="LUONG" op="average" reset="nhom" summary="true"/>
            <total name="MinCong" value="LUONG" op="min" summary="true"/>
            <total name="MaxCong" value="LUONG" op="max" summary="true"/>
            <group name="nhom" by="NHOM">
              <header height="5"><text x="0" y="0" w="128" h="5">H {NHOM} {#TB}</text></header>
              <footer height="5"><text x="0" y="0" w="128" h="5">F {#Min} {#Max}</text></footer>
            </group>
            <details height="5"><text x="0" y="0" w="128" h="5">D {#Min} {#Max}</text></details>
            <reportFooter height="5"><text x="0" y="0" w="128" h="5">R {#MinCong} {#MaxCong}</text></reportFooter>)");
        report->table(0).setDataSource(rows);
        QCOMPARE(allTexts(report->render()),
                 (QStringList{QStringLiteral("H A 4"), QStringLiteral("D 4 4"), QStringLiteral("D 1 4"),
                              QStringLiteral("D 1 7"), QStringLiteral("F 1 7"), QStringLiteral("H B 4"),
                              QStringLiteral("D 2 2"), QStringLiteral("D 2 6"), QStringLiteral("F 2 6"),
                              QStringLiteral("R 1 7")}));
    }

    // A page holds 6 rows under its header: the header opens every page, each footer carries
    // its own page's sum and "x / y" with the final page count.
    void pageHeaderAndFooterOnEveryPage()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr rows = goods(db.connection(), groupRows(QStringLiteral("A"), 14));
        const ReportPtr report = open(R"(<table name="HANG"/>
            <total name="Trang" value="LUONG" reset="page"/>
            <total name="Tong" value="LUONG"/>
            <pageHeader height="5"><text x="0" y="0" w="128" h="5">STT</text></pageHeader>
            <details height="5"><text x="0" y="0" w="128" h="5">{LUONG}</text></details>
            <pageFooter height="5"><text x="0" y="0" w="60" h="5">P {#Trang} {#Tong}</text>
              <text x="60" y="0" w="68" h="5">Trang {PageNumber} / {TotalPageCount}</text></pageFooter>)",
                                      60);
        report->table(0).setDataSource(rows);
        const QList<QStringList> pages = pageTexts(report->render());
        // Each footer: the page's own sum, the sum so far, "page / pages".
        const auto page = [](int from, int to, int sum, int soFar, int n) {
            QStringList texts{QStringLiteral("STT")};
            for (int i = from; i <= to; ++i) {
                texts.append(QString::number(i));
            }
            return texts
                   + QStringList{QStringLiteral("P %1 %2").arg(sum).arg(soFar),
                                 QStringLiteral("Trang %1 / 3").arg(n)};
        };
        QCOMPARE(pages, (QList<QStringList>{page(1, 6, 21, 21, 1), page(7, 12, 57, 78, 2),
                                            page(13, 14, 27, 105, 3)}));
    }

    // The page footer stands at the foot of the page, whatever the page holds.
    void pageFooterAtTheFootOfThePage()
    {
        const ReportPtr report
            = open(R"(<pageFooter height="5"><text x="0" y="0" w="60" h="5">F</text></pageFooter>)", 60);
        const ReportDocument &document = report->render();
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(document.pages.at(0).ops.at(0).rect.top(), 60.0 - 10 - 5);
    }

    // A group that goes on to the next page gets its header again there when the layout asks;
    // a footer that asks for a new page after it does not leave an empty page at the end.
    void groupsAcrossPages()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr rows
            = goods(db.connection(), groupRows(QStringLiteral("A"), 8) + groupRows(QStringLiteral("B"), 2));
        const ReportPtr report = open(R"(<table name="HANG"/>
            <group by="NHOM" repeatHeader="true">
              <header height="5"><text x="0" y="0" w="128" h="5">G {NHOM}</text></header>
              <footer height="5" newPageAfter="true"><text x="0" y="0" w="128" h="5">E {NHOM}</text></footer>
            </group>
            <pageHeader height="5"><text x="0" y="0" w="128" h="5">STT</text></pageHeader>
            <details height="5"><text x="0" y="0" w="128" h="5">{TEN}</text></details>)",
                                      60);
        report->table(0).setDataSource(rows);
        const QList<QStringList> pages = pageTexts(report->render());
        QCOMPARE(pages.size(), 3);
        // Page one holds the header, the group header and rows 1 to 6 exactly.
        QCOMPARE(pages.at(0).size(), 8);
        QCOMPARE(pages.at(0).mid(0, 3),
                 (QStringList{QStringLiteral("STT"), QStringLiteral("G A"), QStringLiteral("A 1")}));
        QCOMPARE(pages.at(1),
                 (QStringList{QStringLiteral("STT"), QStringLiteral("G A"), QStringLiteral("A 7"),
                              QStringLiteral("A 8"), QStringLiteral("E A")}));
        QCOMPARE(pages.at(2),
                 (QStringList{QStringLiteral("STT"), QStringLiteral("G B"), QStringLiteral("B 1"),
                              QStringLiteral("B 2"), QStringLiteral("E B")}));
    }

    // A subreport prints, under each row of its report, the rows of its own table that belong
    // to that row, with totals of its own; the main report keeps its own rows.
    void subreportFedByItsOwnSource()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr lines = goods(db.connection(), {{QStringLiteral("1"), QStringLiteral("a"), 1},
                                                           {QStringLiteral("3"), QStringLiteral("c"), 5},
                                                           {QStringLiteral("1"), QStringLiteral("b"), 2}});
        const ReportPtr report = open(R"(
            <table name="ORDERS"><column name="ID"/><column name="NAME"/>
              <row ID="1" NAME="First"/><row ID="2" NAME="Second"/><row ID="3" NAME="Third"/></table>
            <details height="12">
              <text x="0" y="0" w="128" h="5">O {ID} {NAME}</text>
              <subreport name="Lines" x="10" y="5" w="100" h="5"><link column="NHOM" equals="ORDERS.ID"/></subreport>
            </details>
            <report name="Lines">
              <table name="LINES"/>
              <total name="Sum" value="LUONG"/>
              <details height="5"><text x="0" y="0" w="100" h="5">L {TEN} {LUONG}</text></details>
              <reportFooter height="5"><text x="0" y="0" w="100" h="5">S {#Sum}</text></reportFooter>
            </report>)");
        report->openSubreport(QStringLiteral("Lines")).table(QStringLiteral("LINES")).setDataSource(lines);
        const ReportDocument &document = report->render();
        QCOMPARE(allTexts(document),
                 (QStringList{QStringLiteral("O 1 First"), QStringLiteral("L a 1"), QStringLiteral("L b 2"),
                              QStringLiteral("S 3"), QStringLiteral("O 2 Second"), QStringLiteral("S 0"),
                              QStringLiteral("O 3 Third"), QStringLiteral("L c 5"), QStringLiteral("S 5")}));
        // Printed where the subreport stands: 10 mm in from the margin, below its row.
        const ReportOp &firstLine = document.pages.at(0).ops.at(1);
        QCOMPARE(firstLine.rect.left(), 10 + 10 + 0.5);
        QCOMPARE(firstLine.rect.top(), 10.0 + 5);
        // The next row starts below the subreport's rows and the room the band keeps under it.
        QCOMPARE(document.pages.at(0).ops.at(4).rect.top(), 10.0 + 5 + 3 * 5 + 2);
    }

    void parametersPrintAsTheirTypes()
    {
        const ReportPtr report = open(R"L(
            <parameter name="TENDV"/>
            <parameter name="Company" encoding="unicode"/>
            <parameter name="@LANTL" type="integer"/>
            <parameter name="TYGIA" type="number"/>
            <parameter name="NGAY" type="date"/>
            <parameter name="SOHSTK" default="(none)"/>
            <reportHeader height="30">
              <text x="0" y="0" w="128" h="5">{?TENDV}</text>
              <text x="0" y="5" w="128" h="5">{?Company}</text>
              <text x="0" y="10" w="128" h="5">{?@LANTL}</text>
              <text x="0" y="15" w="128" h="5">{?TYGIA|#,##0.00}</text>
              <text x="0" y="20" w="128" h="5">{?NGAY}</text>
              <text x="0" y="25" w="128" h="5">{?SOHSTK}</text>
            </reportHeader>)L");
        report->setParameterValue(QStringLiteral("tendv"), QStringLiteral("C\u00abng ty May Vi\u00d6t"));
        report->setParameterValue(QStringLiteral("Company"), QStringLiteral("Công ty May Việt"));
        report->setParameterValue(QStringLiteral("@LANTL"), QStringLiteral("12"));
        report->setParameterValue(QStringLiteral("TYGIA"), 21036.5);
        report->setParameterValue(QStringLiteral("NGAY"), QDate(2008, 2, 7));
        QCOMPARE(allTexts(report->render()),
                 (QStringList{QStringLiteral("Công ty May Việt"), QStringLiteral("Công ty May Việt"),
                              QStringLiteral("12"), QStringLiteral("21,036.50"), QStringLiteral("07/02/2008"),
                              QStringLiteral("(none)")}));
        // A value set later is what the next rendering prints.
        report->setParameterValue(QStringLiteral("SOHSTK"), QStringLiteral("HS-1"));
        QCOMPARE(allTexts(report->render()).last(), QStringLiteral("HS-1"));
    }

    void parameterValuesMustFitTheirType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text for a whole number")
            << QStringLiteral("N") << QVariant(QStringLiteral("abc")) << QStringLiteral("not a whole number");
        QTest::newRow("fraction for a whole number")
            << QStringLiteral("N") << QVariant(1.5) << QStringLiteral("not a whole number");
        QTest::newRow("beyond 32 bits")
            << QStringLiteral("N") << QVariant(qint64(1) << 40) << QStringLiteral("not a whole number");
        QTest::newRow("text for a date")
            << QStringLiteral("D") << QVariant(QStringLiteral("soon")) << QStringLiteral("not a date");
    }
    void parameterValuesMustFitTheirType()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, reason);
        const ReportPtr report
            = open(R"(<parameter name="N" type="integer"/><parameter name="D" type="date"/>)");
        const QString text = errorText([&] { report->setParameterValue(name, value); });
        QVERIFY2(text.contains(reason), qPrintable(text));
    }

    void parameterWithoutValueIsAnError()
    {
        const ReportPtr report = open(R"(<parameter name="TENPTN"/>
            <reportHeader height="5"><text x="0" y="0" w="128" h="5">{?TENPTN}</text></reportHeader>)");
        const QString text = errorText([&] { report->render(); });
        QVERIFY2(text.contains(QStringLiteral("parameter TENPTN has no value")), qPrintable(text));
    }

    // TCVN3 values reach the PDF as Unicode text, next to texts that were Unicode already.
    void tcvn3PrintsAsUnicodeInThePdf()
    {
        const ReportPtr report = open(R"(<parameter name="TENDV"/>
            <reportHeader height="10">
              <text x="0" y="0" w="128" h="5">Phiếu tiếp nhận</text>
              <text x="0" y="5" w="128" h="5">{?TENDV}</text>
            </reportHeader>)");
        report->setParameterValue(QStringLiteral("TENDV"),
                                  QStringLiteral("C\u00abng ty May Vi\u00d6t \u00a7inh \u00e8c"));
        QByteArray pdf = report->toPdf();
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        QCOMPARE(document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(document.pageCount(), 1);
        const QString text = document.getAllText(0).text().simplified();
        QVERIFY2(text.contains(QStringLiteral("Phiếu tiếp nhận")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Công ty May Việt Đinh ốc")), qPrintable(text));
    }

    void landscapePagesStayLandscape()
    {
        const ReportPtr report = Report::open(writeLayout(m_dir.path(), QStringLiteral("Wide"), R"(<report>
            <page size="A4" orientation="landscape"/>
            <reportHeader height="5"><text x="0" y="0" w="100" h="5">x</text></reportHeader></report>)"));
        QCOMPARE(report->render().pageSize, QSizeF(297, 210));
        QByteArray pdf = report->toPdf();
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        const QSizeF points = document.pagePointSize(0);
        QVERIFY2(qAbs(points.width() - 297 / 25.4 * 72) < 1 && qAbs(points.height() - 210 / 25.4 * 72) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(points.width()).arg(points.height())));
    }

    // The recordset prints in its own order with its filter, and its current row stays.
    void recordsetPrintsAsTheCallerHoldsIt()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr rows
            = goods(db.connection(), groupRows(QStringLiteral("A"), 3) + groupRows(QStringLiteral("B"), 2));
        rows->setFilter(QStringLiteral("NHOM = 'A'"));
        rows->setSort(QStringLiteral("LUONG DESC"));
        rows->moveFirst();
        rows->moveNext();
        const int bookmark = rows->bookmark();
        const ReportPtr report = open(R"(<table name="HANG"/>
            <details height="5"><text x="0" y="0" w="128" h="5">{TEN}</text></details>)");
        report->table(0).setDataSource(rows);
        QCOMPARE(allTexts(report->render()),
                 (QStringList{QStringLiteral("A 3"), QStringLiteral("A 2"), QStringLiteral("A 1")}));
        QCOMPARE(rows->bookmark(), bookmark);
    }

    // A table with its own query reads the database it is logged on to, with the report's
    // parameters bound as values.
    void queryTableReadsTheDatabase_data() { TestDatabase::addKindRows(); }
    void queryTableReadsTheDatabase()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        goods(db.connection(), groupRows(QStringLiteral("A"), 2) + groupRows(QStringLiteral("B"), 3));
        const ReportPtr report = open(R"(<parameter name="NHOM"/>
            <table name="HANG"><query>SELECT TEN, LUONG FROM HANG WHERE NHOM = {?NHOM} ORDER BY ID</query></table>
            <details height="5"><text x="0" y="0" w="128" h="5">{TEN}</text></details>)");
        report->setParameterValue(QStringLiteral("NHOM"), QStringLiteral("B"));
        QVERIFY(errorText([&] { report->render(); }).contains(QStringLiteral("was not logged on")));

        report->table(QStringLiteral("HANG")).setLogOnInfo(db.settings());
        QCOMPARE(allTexts(report->render()),
                 (QStringList{QStringLiteral("B 1"), QStringLiteral("B 2"), QStringLiteral("B 3")}));
        report->setParameterValue(QStringLiteral("NHOM"), QStringLiteral("B' OR 'x'='x"));
        QCOMPARE(allTexts(report->render()), QStringList());

        // The caller's own connection serves as well.
        const ReportPtr shared = open(R"(<parameter name="NHOM"/>
            <table name="HANG"><query>SELECT TEN FROM HANG WHERE NHOM = {?NHOM}</query></table>
            <details height="5"><text x="0" y="0" w="128" h="5">{TEN}</text></details>)");
        shared->setParameterValue(QStringLiteral("NHOM"), QStringLiteral("A"));
        shared->table(0).setConnection(db.connection());
        QCOMPARE(allTexts(shared->render()).size(), 2);
    }

    // With nothing handed over, a table shows the rows kept in the layout, TCVN3 columns as
    // Unicode; once the saved data is discarded it prints empty; rows handed over win.
    void savedRowsUntilDiscarded()
    {
        const ReportPtr report
            = open(R"(<table name="T"><column name="TEN"/><column name="GHI" encoding="unicode"/>
              <row TEN="Vải bông" GHI="ghi chú"/><row TEN="Đinh ốc" GHI="x"/></table>
            <details height="5"><text x="0" y="0" w="128" h="5">{TEN}|{GHI}</text></details>)");
        QCOMPARE(allTexts(report->render()),
                 (QStringList{QStringLiteral("Vải bông|ghi chú"), QStringLiteral("Đinh ốc|x")}));
        report->discardSavedData();
        QCOMPARE(allTexts(report->render()), QStringList());
    }

    // A text that may grow makes its band taller; the borders of its neighbours grow with it,
    // and the next band starts below.
    void growingTextPushesTheRowDown()
    {
        const ReportPtr report = open(R"(<table name="T"><column name="A"/>
              <row A="a long name of goods that cannot fit on one line of a narrow column"/><row A="short"/></table>
            <details height="6">
              <field x="0" y="0" w="30" h="6" value="A" canGrow="true" border="all"/>
              <text x="30" y="0" w="20" h="6" border="all">x</text>
            </details>)");
        const ReportDocument &document = report->render();
        QList<ReportOp> texts;
        QList<ReportOp> lines;
        for (const ReportOp &op : document.pages.at(0).ops) {
            (op.kind == ReportOp::Kind::Text ? texts : lines).append(op);
        }
        QCOMPARE(texts.size(), 4);
        const double grown = texts.at(0).rect.height();
        QVERIFY2(grown > 6 * 2, qPrintable(QString::number(grown)));
        QCOMPARE(texts.at(1).rect.height(), grown);
        QCOMPARE(texts.at(2).rect.top(), texts.at(0).rect.top() + grown);
        QCOMPARE(texts.at(2).rect.height(), 6.0);
        // The neighbour's right border runs the full grown height.
        const bool neighbourBorder = std::any_of(lines.begin(), lines.end(), [&](const ReportOp &op) {
            return qFuzzyCompare(op.line.x1(), 10.0 + 50) && qFuzzyCompare(op.line.length(), grown);
        });
        QVERIFY(neighbourBorder);
    }

    // A text stays in its box: cut at the box's edge unless it may grow, when it wraps and the box
    // grows with it; nothing of it prints beside the box or past the page's margin. The page is
    // painted and its ink looked for: 148 mm wide, margins of 10 mm, the band from 10 mm down.
    void textStaysInItsBox_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<double>("boxRight");
        QTest::addColumn<bool>("grows");
        QTest::newRow("fixed box") << QByteArray(R"(<field x="0" y="0" w="30" h="5" value="A"/>)") << 40.0
                                   << false;
        QTest::newRow("growing box") << QByteArray(
            R"(<field x="0" y="0" w="30" h="5" value="A" canGrow="true"/>)")
                                     << 40.0 << true;
        QTest::newRow("box past the margin")
            << QByteArray(R"(<field x="100" y="0" w="60" h="5" value="A"/>)") << 138.0 << false;
    }
    void textStaysInItsBox()
    {
        QFETCH(QByteArray, field);
        QFETCH(double, boxRight);
        QFETCH(bool, grows);
        const ReportPtr report = open(R"(<table name="T"><column name="A"/>
              <row A="a long name of goods that cannot fit on one line of a narrow column"/></table>
            <details height="5">)" + field
                                      + R"(</details>)");
        const ReportDocument &document = report->render();
        constexpr double dotsPerMm = 8;
        QImage page(qRound(148 * dotsPerMm), qRound(210 * dotsPerMm), QImage::Format_RGB32);
        // Fonts are sized by the device's resolution, as on paper.
        page.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        page.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            document.paintPage(painter, 0, dotsPerMm);
        }
        // Ink in a block of the page given in millimetres.
        auto inked = [&](double left, double top, double right, double bottom) {
            for (int y = qRound(top * dotsPerMm); y < qRound(bottom * dotsPerMm); ++y) {
                for (int x = qRound(left * dotsPerMm); x < qRound(right * dotsPerMm); ++x) {
                    if (qGray(page.pixel(x, y)) < 128) {
                        return true;
                    }
                }
            }
            return false;
        };
        QVERIFY(inked(boxRight - 20, 10, boxRight, 15));
        QVERIFY(!inked(boxRight + 0.2, 0, 148, 210));
        // Only a growing box reaches below its first line, its text wrapped into it.
        QCOMPARE(inked(0, 15.5, boxRight, 30), grows);
    }

    // A viewer zoomed in or out paints on a screen whose resolution is not the page's scale: the
    // page still looks as printed at that scale, its header texts whole in their cells.
    void aZoomedPageLooksAsPrinted_data()
    {
        QTest::addColumn<double>("dotsPerMm");
        QTest::newRow("zoomed out") << 1.6;
        QTest::newRow("zoomed in") << 6.0;
    }
    void aZoomedPageLooksAsPrinted()
    {
        QFETCH(double, dotsPerMm);
        const ReportPtr report = open(R"(<table name="T"><column name="A"/><row A="x"/></table>
            <details height="12"><text x="0" y="0" w="40" h="10" border="all">Dùng quá 275 ngày</text>
              <text x="40" y="0" w="30" h="10" border="all">Số ngày quá hạn</text></details>)");
        const ReportDocument &document = report->render();
        const auto paintedAt = [&](double deviceDotsPerMm) {
            QImage image(qRound(148 * dotsPerMm), qRound(210 * dotsPerMm), QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(deviceDotsPerMm * 1000));
            image.setDotsPerMeterY(qRound(deviceDotsPerMm * 1000));
            image.fill(Qt::white);
            QPainter painter(&image);
            document.paintPage(painter, 0, dotsPerMm);
            return image;
        };
        const QImage printed = paintedAt(dotsPerMm);
        // A screen of 96 dots an inch.
        const QImage screen = paintedAt(96 / 25.4);
        int inked = 0;
        int differ = 0;
        for (int y = 0; y < printed.height(); ++y) {
            for (int x = 0; x < printed.width(); ++x) {
                const bool a = qGray(printed.pixel(x, y)) < 128;
                inked += a ? 1 : 0;
                differ += a != (qGray(screen.pixel(x, y)) < 128) ? 1 : 0;
            }
        }
        QVERIFY(inked > 100);
        QVERIFY2(differ * 50 < inked, qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(inked)));
    }

    // On a screen a text breaks into the lines it was measured in, however many pixels the
    // screen's font of that size takes: 8 points at 96 dots an inch round to 11 pixels, 3 % wider
    // than laid out, which wrapped "1109/XSXXK/2024" into a second line under its row and pushed
    // the last line of a header out of its cell. Painted unclipped, nothing falls outside the box
    // that was measured for it.
    void aTextKeepsItsMeasuredLinesOnScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("widest"); // the widest line, which just fits its box
        QTest::newRow("a number on one line")
            << QStringLiteral("1109/XSXXK/2024") << int(Qt::AlignLeft) << QStringLiteral("1109/XSXXK/2024");
        QTest::newRow("a header in two lines")
            << QStringLiteral("Dùng quá 275 ngày") << int(Qt::AlignHCenter) << QStringLiteral("Dùng quá");
        QTest::newRow("a header in three lines")
            << QStringLiteral("Số ngày quá hạn") << int(Qt::AlignHCenter) << QStringLiteral("Số ngày");
    }
    void aTextKeepsItsMeasuredLinesOnScreen()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QString, widest);
        for (const double points : {8.0, 10.0}) {
            const ReportFontSpec font{QStringLiteral("Times New Roman"), points};
            ReportOp op;
            op.kind = ReportOp::Kind::Text;
            op.text = text;
            op.font = font;
            op.flags = alignment | Qt::AlignVCenter | Qt::TextWordWrap;
            const double wide = ReportRenderer::textWidth(font, widest) + 0.05;
            const double high = ReportRenderer::textHeight(font, wide, text, op.flags);
            op.rect = QRectF(10, 10, wide, high);
            const double dotsPerMm = 96 / 25.4;
            QImage screen(qRound(60 * dotsPerMm), qRound(40 * dotsPerMm), QImage::Format_RGB32);
            screen.setDotsPerMeterX(qRound(dotsPerMm * 1000));
            screen.setDotsPerMeterY(qRound(dotsPerMm * 1000));
            screen.fill(Qt::white);
            {
                QPainter painter(&screen);
                ReportDocument::paint(painter, ReportPage{{op}}, dotsPerMm);
            }
            // A pixel's room around the box for antialiasing.
            const QRect box = QRectF(op.rect.topLeft() * dotsPerMm, op.rect.bottomRight() * dotsPerMm)
                                  .toAlignedRect()
                                  .adjusted(-1, -1, 1, 1);
            int inside = 0;
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x) {
                    if (qGray(screen.pixel(x, y)) < 160) {
                        QVERIFY2(box.contains(x, y),
                                 qPrintable(QStringLiteral("%1 pt: ink at %2, %3 outside %4, %5 %6x%7")
                                                .arg(points)
                                                .arg(x)
                                                .arg(y)
                                                .arg(box.x())
                                                .arg(box.y())
                                                .arg(box.width())
                                                .arg(box.height())));
                        ++inside;
                    }
                }
            }
            QVERIFY(inside > 20);
        }
    }

    // A heading that grows into more lines than its row was drawn for keeps every line whole:
    // the marks over its first line and the descenders of its last ("ngày", "hạn") stay clear of
    // the cell's borders and are not cut by its clip, on a screen and in a PDF alike.
    void aGrownHeadingKeepsClearOfItsBorders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widest"); // the widest word, which just fits the column
        QTest::newRow("four lines") << QStringLiteral("Dùng quá 275 ngày") << QStringLiteral("ngày");
        QTest::newRow("four lines with marks") << QStringLiteral("Số ngày quá hạn") << QStringLiteral("ngày");
        QTest::newRow("three lines") << QStringLiteral("Lượng sản phẩm") << QStringLiteral("Lượng");
    }
    void aGrownHeadingKeepsClearOfItsBorders()
    {
        QFETCH(QString, text);
        QFETCH(QString, widest);
        ReportFontSpec bold{QStringLiteral("Times New Roman"), 8};
        bold.bold = true;
        const double wide = ReportRenderer::textWidth(bold, widest) + 2 + 0.5;
        const ReportPtr report = open(QStringLiteral(R"(<table name="T"><column name="A"/><row A="1"/></table>
            <pageHeader height="6"><text x="0" y="0" w="%1" h="6" border="all" canGrow="true"
              bold="true" align="center" valign="middle" padding="1" font="Times New Roman" size="8"
              encoding="unicode">%2</text></pageHeader>
            <details height="5"><field x="0" y="0" w="10" h="5" value="A"/></details>)")
                                          .arg(wide)
                                          .arg(text)
                                          .toUtf8());
        const ReportPage page = report->render().page(0);
        ReportOp heading;
        double bottom = 0;
        for (const ReportOp &op : page.ops) {
            if (op.kind == ReportOp::Kind::Text && op.text == text) {
                heading = op;
            } else if (op.kind == ReportOp::Kind::Line && op.line.y1() == op.line.y2()) {
                bottom = std::max(bottom, op.line.y1());
            }
        }
        QCOMPARE(heading.text, text);
        QVERIFY2(heading.rect.height() > 6, "the heading did not grow");
        for (const double dotsPerMm : {96 / 25.4, 300 / 25.4, 1200 / 25.4}) {
            const auto painted = [&](const ReportOp &op) {
                QImage image(qRound(60 * dotsPerMm), qRound(60 * dotsPerMm), QImage::Format_RGB32);
                image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
                image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                ReportDocument::paint(painter, ReportPage{{op}}, dotsPerMm);
                return image;
            };
            ReportOp unclipped = heading;
            unclipped.clip = QRectF();
            const QImage clipped = painted(heading);
            const QImage whole = painted(unclipped);
            QVERIFY2(
                clipped == whole,
                qPrintable(QStringLiteral("%1 dots a mm: the cell's clip cuts the text").arg(dotsPerMm)));
            // Half a border's width either side of the cell's edges is the border's own.
            const double pen = std::max(0.2 * dotsPerMm, 1.0) / 2 + 1;
            const double top = heading.clip.top() * dotsPerMm + pen;
            const double low = heading.clip.bottom() * dotsPerMm - pen;
            for (int y = 0; y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x) {
                    if (qGray(whole.pixel(x, y)) < 200) {
                        QVERIFY2(y > top && y < low,
                                 qPrintable(QStringLiteral("%1 dots a mm: ink at row %2, the cell's text "
                                                           "room %3 to %4")
                                                .arg(dotsPerMm)
                                                .arg(y)
                                                .arg(top)
                                                .arg(low)));
                    }
                }
            }
        }
        QVERIFY(bottom >= heading.clip.bottom() - 0.01);
    }

    // A page painted at once looks as its drawings painted one by one in their order: texts
    // over borders, lines and boxes of two widths.
    void aPageLooksAsItsDrawingsInOrder()
    {
        const ReportPtr report = open(R"(<table name="T"><column name="A"/>
              <row A="cotton"/><row A="a long name of goods that wraps in its box"/></table>
            <details height="12"><field x="0" y="0" w="30" h="6" value="A" border="all" canGrow="true"/>
              <line x1="0" y1="3" x2="60" y2="3" width="0.8"/>
              <box x="20" y="1" w="40" h="8" width="0.3"/>
              <text x="25" y="2" w="30" h="5" border="bottom">{A}</text></details>)");
        const ReportDocument &document = report->render();
        constexpr double dotsPerMm = 8;
        const auto blank = [] {
            QImage image(qRound(148 * dotsPerMm), qRound(210 * dotsPerMm), QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
            image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
            image.fill(Qt::white);
            return image;
        };
        QImage whole = blank();
        {
            QPainter painter(&whole);
            document.paintPage(painter, 0, dotsPerMm);
        }
        QImage inOrder = blank();
        const ReportPage page = document.page(0);
        QVERIFY(page.ops.size() > 10);
        {
            QPainter painter(&inOrder);
            for (const ReportOp &op : page.ops) {
                ReportDocument::paint(painter, ReportPage{{op}}, dotsPerMm);
            }
        }
        int inked = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const int a = qGray(whole.pixel(x, y));
                const int b = qGray(inOrder.pixel(x, y));
                // Blending a shade over another rounds a little differently in the other order.
                QVERIFY2(std::abs(a - b) <= 2, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
                inked += a < 128 ? 1 : 0;
            }
        }
        QVERIFY(inked > 1000);
    }

    // A figure too wide for its column prints whole in a smaller font; one that fits keeps its
    // size.
    void aFigureShrinksIntoItsBox()
    {
        const ReportPtr report
            = open(QByteArray(R"(<table name="T"><column name="N"/>
              <row N="1234567890.12345678"/><row N="12.5"/></table>
            <details height="5">)")
                   + "<field x=\"0\" y=\"0\" w=\"20\" h=\"5\" value=\"N\" format=\"#,##0.########\" "
                     "shrink=\"true\" align=\"right\"/></details>");
        const ReportDocument &document = report->render();
        QList<ReportOp> texts;
        for (const ReportOp &op : document.pages.at(0).ops) {
            if (op.kind == ReportOp::Kind::Text) {
                texts.append(op);
            }
        }
        QCOMPARE(texts.size(), 2);
        // The layout's own size is the one the figure that fits keeps.
        QCOMPARE(texts.at(1).font.size, report->definition().font.size);
        QVERIFY2(texts.at(0).font.size < texts.at(1).font.size && texts.at(0).font.size >= 4,
                 qPrintable(QString::number(texts.at(0).font.size)));
        // Measured as the renderer lays text out, at 720 dots to the inch, in millimetres.
        QImage device(1, 1, QImage::Format_Mono);
        device.setDotsPerMeterX(28346);
        device.setDotsPerMeterY(28346);
        const double wide
            = QFontMetricsF(texts.at(0).font.toFont(), &device).horizontalAdvance(texts.at(0).text)
              / (28346 / 1000.0);
        QVERIFY2(wide <= texts.at(0).rect.width() && wide > texts.at(0).rect.width() * 0.8,
                 qPrintable(QStringLiteral("%1 mm in %2").arg(wide).arg(texts.at(0).rect.width())));
    }

    // The whole grouped goods list, page by page, against the kept dump.
    void groupedListMatchesItsDump()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        QList<Goods> rows = groupRows(QStringLiteral("B"), 30) + groupRows(QStringLiteral("A"), 12)
                            + groupRows(QStringLiteral("C"), 3);
        rows[30].name = QStringLiteral("V\u00b6i b\u00abng"); // first of A, in TCVN3
        const RecordsetPtr recordset = goods(db.connection(), rows);
        const ReportPtr report = Report::open(dataFolder() + QStringLiteral("/grouped.rpt"));
        report->setParameterValue(QStringLiteral("TIEUDE"), QStringLiteral("Bảng kê hàng hoá"));
        report->setParameterValue(QStringLiteral("TENDV"), QStringLiteral("C\u00abng ty May Vi\u00d6t"));
        report->setParameterValue(QStringLiteral("@LANTL"), 7);
        report->table(QStringLiteral("HANG")).setDataSource(recordset);
        const QString dump = report->render().dump();
        const QString goldenPath = GoldenFile::path(QStringLiteral("platform/reports/grouped.dump.txt"));
        if (qEnvironmentVariableIsSet("PARV_UPDATE_GOLDEN")) {
            QFile out(goldenPath);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(dump.toUtf8());
        }
        QFile in(goldenPath);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(goldenPath));
        const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        const QStringList actual = dump.split(QLatin1Char('\n'));
        for (int i = 0; i < std::min(expected.size(), actual.size()); ++i) {
            QVERIFY2(expected.at(i) == actual.at(i),
                     qPrintable(QStringLiteral("line %1:\n  kept:     %2\n  rendered: %3")
                                    .arg(i + 1)
                                    .arg(expected.at(i), actual.at(i))));
        }
        QCOMPARE(actual.size(), expected.size());
    }

    // A long grouped report paginated in small steps, its pages asked for last first while the
    // count is not known yet, then again once it is: every page, on its own, carries the rows,
    // group headers, running and page totals and numbers it would have printed in order.
    void pagesLaidOutInAnyOrderPrintAsInOrder()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const QList<Goods> goodsRows = groupRows(QStringLiteral("A"), 40) + groupRows(QStringLiteral("B"), 25)
                                       + groupRows(QStringLiteral("C"), 47);
        const RecordsetPtr rows = goods(db.connection(), goodsRows);
        const ReportPtr report = open(R"(<table name="HANG"/>
            <total name="Trang" value="LUONG" reset="page"/>
            <total name="Chay" value="LUONG"/>
            <total name="Nhom" value="LUONG" reset="g"/>
            <group name="g" by="NHOM" repeatHeader="true">
              <header height="5"><text x="0" y="0" w="128" h="5">G {NHOM} {GroupNumber}</text></header>
              <footer height="5"><text x="0" y="0" w="128" h="5">E {NHOM} {#Nhom}</text></footer>
            </group>
            <details height="5"><text x="0" y="0" w="128" h="5">{RecordNumber} {#Chay}</text></details>
            <pageFooter height="5"><text x="0" y="0" w="128" h="5">P {#Trang} {PageNumber}/{TotalPageCount}</text></pageFooter>)",
                                      60);
        report->table(0).setDataSource(rows);

        // What each page must hold, from the rows alone: 7 bands a page (35 mm between the
        // margins and the footer).
        QList<QStringList> expected{{}};
        int used = 0;
        double running = 0;
        double page = 0;
        double group = 0;
        int groupNumber = 0;
        QList<double> pageSums;
        const auto place = [&](const QString &text, bool repeatHeader, const QString &header) {
            if (used == 7) {
                pageSums.append(page);
                page = 0;
                expected.append(repeatHeader ? QStringList{header} : QStringList());
                used = repeatHeader ? 1 : 0;
            }
            expected.last().append(text);
            ++used;
        };
        for (int r = 0; r < goodsRows.size(); ++r) {
            const Goods &g = goodsRows.at(r);
            if (r == 0 || goodsRows.at(r - 1).group != g.group) {
                ++groupNumber;
                group = 0;
                place(QStringLiteral("G %1 %2").arg(g.group).arg(groupNumber), false, {});
            }
            const QString header = QStringLiteral("G %1 %2").arg(g.group).arg(groupNumber);
            running += g.quantity;
            group += g.quantity;
            place(QStringLiteral("%1 %2").arg(r + 1).arg(running), true, header);
            page += g.quantity; // on the page the row went to
            if (r + 1 == goodsRows.size() || goodsRows.at(r + 1).group != g.group) {
                place(QStringLiteral("E %1 %2").arg(g.group).arg(group), false, {});
            }
        }
        pageSums.append(page);
        const int count = int(expected.size());
        QVERIFY(count > 15);
        const auto withFooter = [&](int p, const QString &total) {
            return expected.at(p)
                   + QStringList{QStringLiteral("P %1 %2/%3").arg(pageSums.at(p)).arg(p + 1).arg(total)};
        };

        const ReportDocument &document = report->document();
        int known = 0;
        while (!document.paginate(0)) {
            QVERIFY(document.knownPageCount() >= known);
            known = document.knownPageCount();
            for (int p = known - 1; p >= 0; p -= 3) {
                QCOMPARE(document.provisionalPage(p).ops.isEmpty(), false);
                QStringList texts;
                for (const ReportOp &op : document.provisionalPage(p).ops) {
                    texts.append(op.text);
                }
                QCOMPARE(texts, withFooter(p, QStringLiteral("...")));
            }
        }
        QCOMPARE(document.pageCount(), count);
        for (int p = count - 1; p >= 0; --p) {
            QCOMPARE(document.pageText(p).split(QLatin1Char('\n')), withFooter(p, QString::number(count)));
        }
    }

    // The first page shows while the pages after it are not found yet; a page asked again once
    // many others have been laid out since is drawn as it was the first time.
    void aPageAskedAgainIsTheSame()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr rows = goods(db.connection(), groupRows(QStringLiteral("A"), 300));
        const ReportPtr report = open(R"(<table name="HANG"/>
            <total name="Tong" value="LUONG"/>
            <details height="5"><text x="0" y="0" w="128" h="5" canGrow="true">{TEN} {#Tong}</text></details>
            <pageFooter height="5"><text x="0" y="0" w="128" h="5">{PageNumber}/{TotalPageCount}</text></pageFooter>)",
                                      60);
        report->table(0).setDataSource(rows);
        const ReportDocument &document = report->document();
        QVERIFY(!document.paginate(0));
        QVERIFY(!document.isComplete());
        QVERIFY(document.knownPageCount() < 10);
        const auto drawn = [](const ReportPage &page) {
            QStringList ops;
            for (const ReportOp &op : page.ops) {
                ops.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(int(op.kind))
                               .arg(op.rect.x())
                               .arg(op.rect.y())
                               .arg(op.rect.width())
                               .arg(op.rect.height())
                               .arg(op.text));
            }
            return ops;
        };
        const QStringList first = drawn(document.provisionalPage(0));
        QCOMPARE(first.first().section(QLatin1Char(' '), 5), QStringLiteral("A 1 1"));
        QCOMPARE(first.last().section(QLatin1Char(' '), 5), QStringLiteral("1/..."));
        const int count = document.pageCount();
        QCOMPARE(count, 43);
        const QStringList firstFinal = drawn(document.page(0));
        const QStringList last = drawn(document.page(count - 1));
        for (int p = 1; p < count; p += 2) {
            document.page(p);
        }
        QCOMPARE(drawn(document.page(count - 1)), last);
        QCOMPARE(drawn(document.page(0)), firstFinal);
        QCOMPARE(firstFinal.mid(0, first.size() - 1), first.mid(0, first.size() - 1));
        QCOMPARE(firstFinal.last().section(QLatin1Char(' '), 5), QStringLiteral("1/43"));
    }

    // A table's rows, kept compactly, read back as they were given: type, value and nullness.
    void rowsKeepTheirValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("whole number") << QVariant(7);
        QTest::newRow("long whole number") << QVariant(qint64(1) << 40);
        QTest::newRow("negative") << QVariant(qint64(-3));
        QTest::newRow("real") << QVariant(10.5);
        QTest::newRow("yes") << QVariant(true);
        QTest::newRow("text") << QVariant(QStringLiteral("V\u00b6i"));
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29));
        QTest::newRow("moment") << QVariant(QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
        QTest::newRow("null real") << QVariant(QMetaType::fromType<double>());
        QTest::newRow("null date") << QVariant(QMetaType::fromType<QDateTime>());
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("bytes") << QVariant(QByteArray("ab"));
    }
    void rowsKeepTheirValues()
    {
        QFETCH(QVariant, value);
        ReportRows rows;
        rows.columns = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        // Twice, the second time from what is kept already.
        rows.appendRow({value, QStringLiteral("x")});
        rows.appendRow({value});
        for (int r = 0; r < 2; ++r) {
            const QVariant back = rows.value(r, 0);
            QCOMPARE(back.typeId(), value.typeId());
            QCOMPARE(back.isNull(), value.isNull());
            QCOMPARE(back, value);
            // A number read without a QVariant is the same number; anything else is none.
            const bool number = !value.isNull()
                                && (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
                                    || value.typeId() == QMetaType::Double);
            QCOMPARE(rows.number(r, 0).has_value(), number);
            if (number) {
                QCOMPARE(*rows.number(r, 0), value.toDouble());
            }
        }
        QVERIFY(!rows.number(0, 1).has_value());
        QVERIFY(!rows.number(2, 0).has_value());
        QCOMPARE(rows.value(0, 1), QVariant(QStringLiteral("x")));
        QVERIFY(!rows.value(1, 1).isValid());
        QVERIFY(!rows.value(2, 0).isValid());
    }

    // Moments at the same hour of the same day in other kinds of time are other moments: each
    // comes back in its own kind, however many rows share them.
    void momentsKeepTheirKindOfTime()
    {
        const QDate day(2024, 3, 1);
        const QTime hour(8, 30);
        const QList<QDateTime> moments{QDateTime(day, hour),
                                       QDateTime(day, hour, Qt::UTC),
                                       QDateTime(day, hour, Qt::OffsetFromUTC, 7 * 3600),
                                       QDateTime(day, hour, Qt::OffsetFromUTC, 3600),
                                       QDateTime(day, hour, QTimeZone("Asia/Ho_Chi_Minh")),
                                       QDateTime(day.addDays(1), hour),
                                       QDateTime(day, hour.addMSecs(1))};
        ReportRows rows;
        rows.columns = QStringList{QStringLiteral("A")};
        for (int pass = 0; pass < 2; ++pass) {
            for (const QDateTime &moment : moments) {
                rows.appendRow({moment});
            }
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QDateTime &given = moments.at(r % moments.size());
            const QDateTime back = rows.value(r, 0).toDateTime();
            QCOMPARE(back, given);
            QCOMPARE(back.timeSpec(), given.timeSpec());
            QCOMPARE(back.offsetFromUtc(), given.offsetFromUtc());
            QCOMPARE(back.date(), given.date());
            QCOMPARE(back.time(), given.time());
        }
    }

    // Rows read straight from a query hold what a recordset of the query holds, types and
    // all (dates, reals after whole numbers, nulls), and only the columns asked for when asked.
    void queryRowsHoldWhatARecordsetHolds_data() { TestDatabase::addKindRows(); }
    void queryRowsHoldWhatARecordsetHolds()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(valuesTable(c, {{1, QStringLiteral("a"), QDate(2024, 1, 5), 2},
                                {2, QVariant(), QVariant(), 2.5},
                                {3, QStringLiteral("a"), QDate(2024, 1, 5), QVariant()}}));
        const QString sql
            = QStringLiteral("SELECT ID, TEN, NGAY, LUONG, (SELECT SUM(U.ID) FROM T U WHERE U.ID <= T.ID) * "
                             "(CASE WHEN T.ID = 3 THEN 0.5 ELSE 1 END) AS X FROM T ORDER BY ID");
        const RecordsetPtr recordset = Recordset::open(c, sql);
        const auto rows = ReportRows::fromQuery(c, sql);
        QCOMPARE(rows->columns.size(), recordset->fieldCount());
        QCOMPARE(rows->rowCount(), recordset->recordCount());
        for (int r = 0; r < rows->rowCount(); ++r) {
            for (int f = 0; f < recordset->fieldCount(); ++f) {
                const QVariant held = recordset->valueAt(recordset->bookmarkAt(r + 1), f);
                const QVariant read = rows->value(r, f);
                QVERIFY2(read.typeId() == held.typeId() && read.isNull() == held.isNull() && read == held,
                         qPrintable(QStringLiteral("row %1 %2: %3 (%4) read, %5 (%6) held")
                                        .arg(r + 1)
                                        .arg(rows->columns.at(f), read.toString(),
                                             QString::fromLatin1(read.typeName()), held.toString(),
                                             QString::fromLatin1(held.typeName()))));
            }
        }
        const auto two = ReportRows::fromQuery(c, sql, {}, {QStringLiteral("luong"), QStringLiteral("ID")});
        QCOMPARE(two->columns.size(), 2);
        QCOMPARE(two->columnIndex(QStringLiteral("LUONG")), 1);
        QCOMPARE(two->value(1, 1), recordset->valueAt(recordset->bookmarkAt(2), 3));
        QVERIFY(errorText([&] { ReportRows::fromQuery(c, QStringLiteral("SELECT NOPE FROM T")); }).size()
                > 0);
    }

    // A scanned row's numbers, read without its values, are the numbers its values hold: whole
    // numbers, reals and an expression's reals after whole numbers are numbers, nulls are null,
    // a text of digits and a date are no numbers; values asked for after rows that asked only
    // numbers are that row's own.
    void scannedNumbersAreTheValuesNumbers_data() { TestDatabase::addKindRows(); }
    void scannedNumbersAreTheValuesNumbers()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(valuesTable(c, {{1, QStringLiteral("12"), QDate(2024, 1, 5), 2},
                                {2, QVariant(), QVariant(), 1234567.0123456789},
                                {3, QStringLiteral("a"), QDate(2024, 1, 5), QVariant()},
                                {4, QStringLiteral("b"), QDate(2024, 2, 1), -0.1}}));
        const QString sql = QStringLiteral("SELECT ID, TEN, NGAY, LUONG, ID * (CASE WHEN ID = 3 THEN 0.5 "
                                           "ELSE 1 END) AS X FROM T ORDER BY ID");
        const auto rows = ReportRows::fromQuery(c, sql);
        QStringList read;
        QStringList differ;
        int row = 0;
        QVERIFY(ReportRows::scan(c, sql, {}, {}, {}, [&](const ReportRows::ScannedRow &values) {
            for (qsizetype f = 0; f < values.size(); ++f) {
                const std::optional<double> number = values.number(f);
                read << (values.isNull(f) ? QStringLiteral("null")
                         : number         ? QString::number(*number, 'g', 17)
                                          : QStringLiteral("-"));
                // Rows 1 and 3 are read as values too, row 3 after a row read for its numbers only.
                const QVariant held = rows->value(row, int(f));
                if (row % 2 == 0
                    && (values.at(f) != held || values.at(f).isNull() != held.isNull()
                        || (number && *number != held.toDouble()))) {
                    differ << QStringLiteral("row %1 field %2").arg(row + 1).arg(f);
                }
            }
            ++row;
            return true;
        }));
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QStringLiteral(", "))));
        QCOMPARE(
            read.join(QLatin1Char(' ')),
            QStringLiteral(
                "1 - - 2 1 2 null null 1234567.0123456789 2 3 - - null 1.5 4 - - -0.10000000000000001 4"));
    }

    // Rows read as they are asked for hold what the rows read at once hold, however they are
    // reached: on to the end, back to the first, across the rows kept aside in the file, after
    // another statement on the connection (which makes PostgreSQL's driver drop a pending
    // result), and past the rows the query still has.
    void streamedRowsHoldWhatTheQueryHolds_data() { TestDatabase::addKindRows(); }
    void streamedRowsHoldWhatTheQueryHolds()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        constexpr int count = 20000;
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, TEN VARCHAR(20), "
                                         "NGAY DATE, LUONG DOUBLE PRECISION)")));
        QVERIFY2(c.execute(QStringLiteral(
                               "INSERT INTO T (ID, TEN, NGAY, LUONG) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                               "ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i, CASE WHEN i % 5 = 0 THEN NULL "
                               "ELSE 'M' || CAST(i % 7 AS VARCHAR(5)) END, ?, i * 1.5 FROM n"),
                           {count, QDate(2024, 3, 9)}),
                 qPrintable(TestDatabase::errorsOf(c)));
        // X is whole until row 15000, a real from there (SQLite types such a column by its values).
        const QString sql = QStringLiteral("SELECT ID, TEN, NGAY, LUONG, CASE WHEN ID >= 15000 THEN ID * 0.5 "
                                           "ELSE ID END AS X FROM T ORDER BY ID");
        const auto held = ReportRows::fromQuery(c, sql);
        QCOMPARE(held->rowCount(), count);
        const auto streamed = ReportRows::streamed(c, sql, {}, {}, count + 3);
        QVERIFY(streamed->isStreamed());
        QCOMPARE(streamed->columns, held->columns);
        QCOMPARE(streamed->rowCount(), count + 3);
        // Before the reader meets the first real of X, its whole numbers are whole: the same figures.
        bool widened = false;
        const auto same = [&](int r) {
            for (int f = 0; f < held->columns.size(); ++f) {
                const QVariant want = held->value(r, f);
                const QVariant got = streamed->value(r, f);
                const bool sameType = got.typeId() == want.typeId() || (f == 4 && !widened);
                if (!sameType || got.isNull() != want.isNull() || got != want
                    || streamed->number(r, f) != held->number(r, f)) {
                    return QStringLiteral("row %1 %2: %3 (%4), not %5 (%6)")
                        .arg(r)
                        .arg(held->columns.at(f), got.toString(), QString::fromLatin1(got.typeName()),
                             want.toString(), QString::fromLatin1(want.typeName()));
                }
            }
            return QString();
        };
        for (int r = 0; r < 3000; ++r) {
            QVERIFY2(same(r).isEmpty(), qPrintable(same(r)));
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), count);
        // Read on to the last row: X is real from its first row on.
        QCOMPARE(streamed->value(count - 1, 0), held->value(count - 1, 0));
        widened = true;
        for (const int r : {3000, count - 1, 0, 1, 9000, 2047, 2048, 14999, 15000, 4095, 17000}) {
            QVERIFY2(same(r).isEmpty(), qPrintable(same(r)));
        }
        for (int r = 0; r < count; ++r) {
            QVERIFY2(same(r).isEmpty(), qPrintable(same(r)));
        }
        // Counted, but no longer in the query: nothing.
        QVERIFY(!streamed->value(count, 0).isValid());
        QVERIFY(!streamed->value(count + 2, 3).isValid());
        QVERIFY(errorText([&] {
                    ReportRows::streamed(c, QStringLiteral("SELECT NOPE FROM T"), {}, {}, 1);
                }).size()
                > 0);
    }

    // Rows read in pages by their key are the rows of the one ordered statement, each once and in
    // its place: ties on the key's first columns across the pages' ends, row keys that do not
    // follow the order, a key field that is not printed, a page whose first row makes a column
    // real after whole pages, and a page cut short by another statement on the connection.
    void keyedRowsHoldWhatTheQueryHolds_data() { TestDatabase::addKindRows(); }
    void keyedRowsHoldWhatTheQueryHolds()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        constexpr int count = 10000;
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, M VARCHAR(20), S INTEGER, "
                                         "LUONG DOUBLE PRECISION)")));
        // The first 6,144 rows in order are M0 and M1 (three pages of 2,048 and 4,096), M2 after.
        QVERIFY2(
            c.execute(QStringLiteral(
                          "INSERT INTO T (ID, M, S, LUONG) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                          "ALL SELECT i + 1 FROM n WHERE i < ?) SELECT (i * 7) % 10007, CASE WHEN i <= "
                          "3072 THEN 'M0' WHEN i <= 6144 THEN 'M1' ELSE 'M2' END, i % 5, i * 1.5 FROM n"),
                      {count}),
            qPrintable(TestDatabase::errorsOf(c)));
        const QString select = QStringLiteral("SELECT M, S, LUONG, CASE WHEN M = 'M2' THEN ID * 0.5 ELSE ID "
                                              "END AS X, ID FROM T WHERE ID > ?");
        const auto held = ReportRows::fromQuery(
            c, select + QStringLiteral(" ORDER BY M, S, ID"), {0},
            {QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("LUONG"), QStringLiteral("X")});
        QCOMPARE(held->rowCount(), count);
        const ReportRows::KeyedQuery keyed{select,
                                           {0},
                                           {QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("ID")},
                                           {QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("ID")}};
        const auto paged = ReportRows::streamed(c, keyed, held->columns, count);
        QVERIFY(paged->isStreamed());
        QCOMPARE(paged->columns, held->columns);
        QCOMPARE(paged->rowCount(), count);
        QCOMPARE(paged->value(2100, 0), held->value(2100, 0));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), count);
        QCOMPARE(paged->value(count - 1, 0), held->value(count - 1, 0));
        for (int r = 0; r < count; ++r) {
            for (int f = 0; f < held->columns.size(); ++f) {
                const QVariant want = held->value(r, f);
                const QVariant got = paged->value(r, f);
                QVERIFY2(got.typeId() == want.typeId() && got == want && got.isNull() == want.isNull(),
                         qPrintable(QStringLiteral("row %1 %2: %3 (%4), not %5 (%6)")
                                        .arg(r)
                                        .arg(held->columns.at(f), got.toString(),
                                             QString::fromLatin1(got.typeName()), want.toString(),
                                             QString::fromLatin1(want.typeName()))));
            }
        }
        QVERIFY(!paged->value(count, 0).isValid());
    }

    // A layout worked out while the first pages show takes the place of the one opened once it
    // is known: the document keeps to the layout in use until then, a whole render waits for
    // it; the same layout changes nothing, and one with other tables is refused.
    void laterLayoutTakesThePlaceOfTheFirst_data()
    {
        QTest::addColumn<QByteArray>("later");
        QTest::addColumn<QString>("shown"); // after the render; empty when it is refused
        QTest::addColumn<bool>("changed");
        QTest::newRow("another layout") << layout(R"(<reportHeader height="5">
            <text x="0" y="0" w="60" h="5">later</text></reportHeader>)")
                                        << QStringLiteral("later") << true;
        QTest::newRow("the same one") << QByteArray() << QStringLiteral("first") << false;
        QTest::newRow("other tables") << layout(R"(<table name="OTHER"/><reportHeader height="5">
            <text x="0" y="0" w="60" h="5">later</text></reportHeader>)")
                                      << QString() << false;
    }
    void laterLayoutTakesThePlaceOfTheFirst()
    {
        QFETCH(QByteArray, later);
        QFETCH(QString, shown);
        QFETCH(bool, changed);
        // Known only once waited for.
        struct Later : ReportLaterLayout
        {
            QByteArray xml;
            bool *asked;
            std::optional<QByteArray> take(int waitMs) override
            {
                *asked = true;
                return waitMs < 0 ? std::optional<QByteArray>(xml) : std::nullopt;
            }
        };
        const ReportPtr report = open(R"(<reportHeader height="5">
            <text x="0" y="0" w="60" h="5">first</text></reportHeader>)");
        bool asked = false;
        auto work = std::make_unique<Later>();
        work->xml = later;
        work->asked = &asked;
        report->setLaterLayout(std::move(work));
        QCOMPARE(report->document().pageText(0).trimmed(), QStringLiteral("first"));
        QVERIFY(!report->settle(0));
        QVERIFY(asked);
        QCOMPARE(report->document().pageText(0).trimmed(), QStringLiteral("first"));
        const int revision = report->revision();
        if (shown.isEmpty()) {
            QCOMPARE(errorOf([&] { report->render(); }), ErrorNumber::InvalidArgument);
            QCOMPARE(report->render().pageText(0).trimmed(), QStringLiteral("first"));
        } else {
            QCOMPARE(report->render().pageText(0).trimmed(), shown);
        }
        QCOMPARE(report->revision() != revision, changed);
        QVERIFY(report->settle(0));
    }
};

PARV_TEST(ReportLayoutTest)
PARV_TEST(ReportRenderTest)

#include "tst_report.moc"
