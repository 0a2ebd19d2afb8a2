#include "EngineRunner.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/dialogs/Dialogs.h"
#include "reports/enterpriselayout/ThanhLyE_BC_DT.h"
#include "reports/frame/PagedPlan.h"
#include "tst_enterprisefixture.h"

#include <QApplication>
#include <QTest>

#include <cmath>

using namespace ReportSheet;
using namespace EdtTest;
using SettlementReport::Outcome;

Q_DECLARE_METATYPE(ReportSheet::SourceRow)

namespace {

using Fields = QList<std::pair<QString, QVariant>>;
// The same where ReportSheet's Fields is also in sight.
using Changes = Fields;

// An ETLNPLSD_TH row of declaration 101: 10 of V1 at 200 dong (rate 20, duty 10 %), 4 used by
// export declaration 90 with duty 80, actually exported on 7 February; `changes` over that.
SourceRow th(const Fields &changes = {})
{
    SourceRow row{{QStringLiteral("SOTKN"), 101},
                  {QStringLiteral("MA_LHN"), QStringLiteral("NSX")},
                  {QStringLiteral("NAMDKN"), 2024},
                  {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                  {QStringLiteral("NGAY_DKN"), day(2)},
                  {QStringLiteral("NGAY_THN"), day(3)},
                  {QStringLiteral("MA_NPL"), QStringLiteral("V1")},
                  {QStringLiteral("MA_PHU"), QStringLiteral("P1")},
                  {QStringLiteral("STT"), 1},
                  {QStringLiteral("NHAP"), 10},
                  {QStringLiteral("DGIA_TT"), 200},
                  {QStringLiteral("TYGIA_VND"), 20},
                  {QStringLiteral("TS_XNK"), 10},
                  {QStringLiteral("SOTKX"), 90},
                  {QStringLiteral("MA_LHX"), QStringLiteral("XSX")},
                  {QStringLiteral("MA_HQX"), QStringLiteral("HQ1")},
                  {QStringLiteral("NAMDKX"), 2024},
                  {QStringLiteral("NGAY_DKX"), day(5, 2)},
                  {QStringLiteral("NGAY_THX"), day(6, 2)},
                  {QStringLiteral("NGAY_THUC_XN"), day(7, 2)},
                  {QStringLiteral("LUONG_SD"), 4},
                  {QStringLiteral("THUE_XNK"), 80},
                  {QStringLiteral("GHI_CHU"), QVariant()},
                  {QStringLiteral("THUE_XNK_TKT"), QVariant()},
                  {QStringLiteral("NPL_TON"), QVariant()}};
    for (const auto &[name, value] : changes) {
        row.set(name, value);
    }
    return row;
}

// The stock row the engine adds for a line used in part: no export declaration, 6 left.
Fields stockRow(const QVariant &left = 60)
{
    return {{QStringLiteral("SOTKX"), QVariant()},
            {QStringLiteral("MA_LHX"), QVariant()},
            {QStringLiteral("NGAY_DKX"), QVariant()},
            {QStringLiteral("NGAY_THX"), QVariant()},
            {QStringLiteral("NGAY_THUC_XN"), QVariant()},
            {QStringLiteral("LUONG_SD"), QVariant()},
            {QStringLiteral("THUE_XNK"), QVariant()},
            {QStringLiteral("THUE_XNK_TKT"), left},
            {QStringLiteral("NPL_TON"), 6},
            {QStringLiteral("GHI_CHU"), QStringLiteral("DT")}};
}

ThanhLyE_BC_DT::Bc19Lookups lookups(const QVariantHash &taxLeft)
{
    ThanhLyE_BC_DT::Bc19Lookups l;
    l.materialName
        = [](const QVariant &code) { return QString(QStringLiteral("V\u1ea3i ") + code.toString()); };
    l.materialUnit = [](const QVariant &) { return QStringLiteral("kg"); };
    l.typeName = [](const QVariant &code) { return code.toString(); };
    l.taxLeft = [taxLeft](const SourceRow &row) {
        return taxLeft.value(row.value(QStringLiteral("SOTKN")).toString()).toString();
    };
    return l;
}

const QString kData = QStringLiteral("10: 1|101/NSX 02/01/2024|03/01/2024|V\u1ea3i V1/V1|kg|10|10|20|10|"
                                     "=F10*G10*H10*(I10/100)|");
const QString kTotal
    = QStringLiteral("11: 1|T\u1ed4NG C\u1ed8NG cho TK s\u1ed1:  101/NSX 02/01/2024<||||||||||||");
const QString kClosing = QStringLiteral(
    "12: T\u1ed4NG C\u1ed8NG cho to\u00e0n b\u1ed9 h\u1ed3 s\u01a1 thanh l\u00fd||||||||||||||");

// Ruled rows of a BC19 dump that a part shows as the whole report does: no closing total, no
// footer.
bool dataRow(const QString &row)
{
    for (const QString &footer : {QStringLiteral("to\u00e0n b\u1ed9 h\u1ed3 s\u01a1"),
                                  QStringLiteral("ng\u00e0y"), QStringLiteral("C\u00f4ng ch\u1ee9c"),
                                  QStringLiteral("Gi\u00e1m \u0111\u1ed1c"), QStringLiteral("(K\u00fd")}) {
        if (row.contains(footer)) {
            return false;
        }
    }
    return true;
}

// Declarations 1001.. of batch 3: each two lines of one raw material, the first used by an
// export declaration (of which only 9001 is declared), the second kept in stock, and the tax
// left of every second declaration.
void declarations(Fixture &fx, int count)
{
    fx.exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, SOTK, NAMDK, NGAY_THUC_XN) "
                           "VALUES ('DN1', 'HQ1', 'XSX01', 9001, 2024, ?)"),
            {day(20, 2)});
    for (int k = 1; k <= count; ++k) {
        const int sotkn = 1000 + k;
        for (int line = 1; line <= 2; ++line) {
            const bool used = line == 1;
            fx.exec(
                QStringLiteral(
                    "INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, "
                    "NGAY_THN, "
                    "MA_NPL, MA_PHU, STT, NHAP, DGIA_TT, TYGIA_VND, TS_XNK, SOTKX, MA_LHX, MA_HQX, NAMDKX, "
                    "NGAY_DKX, NGAY_THX, LUONG_SD, THUE_XNK, THUE_XNK_TKT, NPL_TON, GHI_CHU) "
                    "VALUES ('DN1', 3, 'HQ1', ?, 'NSX01', 2024, ?, ?, 'V1', ?, ?, 10, 200, 20, 10, ?, ?, "
                    "'HQ1', 2024, ?, ?, ?, ?, ?, ?, ?)"),
                {sotkn, day(2), day(1 + k % 20), QStringLiteral("P%1").arg(line), line,
                 used ? QVariant(9000 + k % 2) : QVariant(),
                 used ? QVariant(QStringLiteral("XSX01")) : QVariant(),
                 used ? QVariant(day(5, 2)) : QVariant(), used ? QVariant(day(6, 2)) : QVariant(),
                 used ? QVariant(4) : QVariant(), used ? QVariant(80.5 + k) : QVariant(),
                 used ? QVariant() : QVariant(120), used ? QVariant() : QVariant(6),
                 used ? QVariant() : QVariant(QStringLiteral("DT"))});
        }
        if (k % 2 == 0) {
            fx.exec(QStringLiteral(
                        "INSERT INTO ETHUE_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_TONG_TON) "
                        "VALUES ('DN1', 3, ?, 'NSX01', 'HQ1', 2024, ?)"),
                    {sotkn, 100.5 + k});
        }
    }
}

} // namespace

/// BC19 for offices without machine settlement: its row kinds, its declaration and closing
/// totals, the parts of its plan and the workbook; and both forms on the synthetic year.
class EdtBc19Test : public QObject
{
    Q_OBJECT

private slots:
    void rowKinds_data()
    {
        QTest::addColumn<SourceRow>("row");
        QTest::addColumn<QStringList>("expected");
        // A use by an export declaration: its duty in O (added to the totals), P 0.
        QTest::newRow("used") << th()
                              << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|4||80|0"),
                                             kTotal + QStringLiteral("|80"),
                                             kClosing + QStringLiteral("80|0")};
        QTest::newRow("duty of a half rounds to the even dong")
            << th({{QStringLiteral("THUE_XNK"), 12.5}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|4||12|0"),
                           kTotal + QStringLiteral("|12"), kClosing + QStringLiteral("12|0")};
        QTest::newRow("duty of a half rounds up to the even dong")
            << th({{QStringLiteral("THUE_XNK"), 13.5}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|4||14|0"),
                           kTotal + QStringLiteral("|14"), kClosing + QStringLiteral("14|0")};
        QTest::newRow("no duty adds nothing")
            << th({{QStringLiteral("THUE_XNK"), QVariant()}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|4|||0"),
                           kTotal + QStringLiteral("|0"), kClosing + QStringLiteral("0|0")};
        // The export declaration is not in DTOKHAIMD: the row's own date; without either, none;
        // without a registration date K ends with "/".
        QTest::newRow("export declaration not declared")
            << th({{QStringLiteral("NGAY_THUC_XN"), QVariant()}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|06/02/2024|4||80|0"),
                           kTotal + QStringLiteral("|80"), kClosing + QStringLiteral("80|0")};
        QTest::newRow("no export date, no registration date")
            << th({{QStringLiteral("NGAY_THUC_XN"), QVariant()},
                   {QStringLiteral("NGAY_THX"), QVariant()},
                   {QStringLiteral("NGAY_DKX"), QVariant()}})
            << QStringList{kData + QStringLiteral("90/XSX/||4||80|0"), kTotal + QStringLiteral("|80"),
                           kClosing + QStringLiteral("80|0")};
        // The engine's stock row: the quantity left in N, the duty left in P, O empty.
        QTest::newRow("stock row") << th(stockRow())
                                   << QStringList{kData + QStringLiteral("|||6||60"),
                                                  kTotal + QStringLiteral("|0"),
                                                  kClosing + QStringLiteral("0|0")};
        QTest::newRow("stock row, duty left of a half")
            << th(stockRow(60.5))
            << QStringList{kData + QStringLiteral("|||6||60"), kTotal + QStringLiteral("|0"),
                           kClosing + QStringLiteral("0|0")};
        // A line the batch did not use: its whole quantity in N, its whole duty in P, and the
        // duty the row holds is neither shown nor added.
        QTest::newRow("line not used")
            << th({{QStringLiteral("LUONG_SD"), 0}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|0|10||=J10"),
                           kTotal + QStringLiteral("|0"), kClosing + QStringLiteral("0|0")};
        // Nothing used, whether the driver gives the 0 as a real or a text; a part of a unit is a use.
        QTest::newRow("line not used, a real 0")
            << th({{QStringLiteral("LUONG_SD"), 0.0}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|0|10||=J10"),
                           kTotal + QStringLiteral("|0"), kClosing + QStringLiteral("0|0")};
        QTest::newRow("line not used, a text 0")
            << th({{QStringLiteral("LUONG_SD"), QStringLiteral(" 0 ")}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|0|10||=J10"),
                           kTotal + QStringLiteral("|0"), kClosing + QStringLiteral("0|0")};
        QTest::newRow("a use of a thousandth")
            << th({{QStringLiteral("LUONG_SD"), 0.001}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|0.001||80|0"),
                           kTotal + QStringLiteral("|80"), kClosing + QStringLiteral("80|0")};
        QTest::newRow("nothing used of a row marked DT")
            << th({{QStringLiteral("LUONG_SD"), 0}, {QStringLiteral("GHI_CHU"), QStringLiteral("DT")}})
            << QStringList{kData + QStringLiteral("90/XSX/05/02/2024|07/02/2024|0||80|0"),
                           kTotal + QStringLiteral("|80"), kClosing + QStringLiteral("80|0")};
    }
    // Each kind of row with its declaration's total and the closing total; no tax left shows
    // an empty P in the declaration's total.
    void rowKinds()
    {
        QFETCH(SourceRow, row);
        QFETCH(QStringList, expected);
        const ThanhLyE_BC_DT::Bc19Sheet sheet = ThanhLyE_BC_DT::planBc19({row}, lookups({}));
        const QStringList actual = planRows(sheet.plan, 10, 17);
        if (actual != expected) {
            qInfo().noquote() << actual.join(QLatin1Char('\n'));
        }
        QCOMPARE(actual.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    }

    // Lines of one declaration count from 1 and share a total; the total's P is the declaration's
    // tax left, rounded, not the lines' P; the closing total adds the rounded values.
    void totals()
    {
        const SourceRows rows{th(), th({{QStringLiteral("STT"), 2}, {QStringLiteral("THUE_XNK"), 10.5}}),
                              th({{QStringLiteral("SOTKN"), 102}, {QStringLiteral("THUE_XNK"), 2.5}}),
                              th({{QStringLiteral("SOTKN"), 103}})};
        // Each row let go as soon as it is told planned: none is read after, and each is told once.
        SourceRows held = rows;
        // Its own rows, as the report's are: what is let go is what the plan is made from.
        held.detach();
        QList<int> told(rows.size(), 0);
        const ThanhLyE_BC_DT::Bc19Sheet sheet
            = ThanhLyE_BC_DT::planBc19(held,
                                       lookups({{QStringLiteral("101"), QStringLiteral("1234.5")},
                                                {QStringLiteral("103"), QStringLiteral("7")}}),
                                       [&](qsizetype row) {
                                           ++told[row];
                                           held[row] = {};
                                       });
        QCOMPARE(told, QList<int>(rows.size(), 1));
        // Handed over one by one as read, the rows make the same plan.
        const ThanhLyE_BC_DT::Bc19Sheet streamed = ThanhLyE_BC_DT::planBc19(
            [&rows](const std::function<void(const SourceRow &)> &each) {
                for (const SourceRow &row : rows) {
                    each(row);
                }
            },
            lookups({{QStringLiteral("101"), QStringLiteral("1234.5")},
                     {QStringLiteral("103"), QStringLiteral("7")}}));
        QCOMPARE(planRows(streamed.plan, 10, 17), planRows(sheet.plan, 10, 17));
        QCOMPARE(streamed.closing, sheet.closing);
        QStringList shown;
        for (const QString &row : planRows(sheet.plan, 10, 17)) {
            const QStringList cells = row.split(QLatin1Char('|'));
            shown << cells.at(0) + QLatin1Char('|') + cells.mid(14).join(QLatin1Char('|'));
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("10: 1|80|0"), QStringLiteral("11: 2|10|0"),
                                     QStringLiteral("12: 1|90|1234"), QStringLiteral("13: 1|2|0"),
                                     QStringLiteral("14: 2|2"), QStringLiteral("15: 1|80|0"),
                                     QStringLiteral("16: 3|80|7"),
                                     QStringLiteral("17: T\u1ed4NG C\u1ed8NG cho to\u00e0n b\u1ed9 "
                                                    "h\u1ed3 s\u01a1 thanh l\u00fd|172|1241")}));
    }

    void declarationKey_data()
    {
        QTest::addColumn<Changes>("next");
        QTest::addColumn<bool>("same");
        // The very values of the row before, and the same key in another form: each part is
        // compared as its own value, a text trimmed, a number as a number.
        QTest::newRow("the very key") << Changes{} << true;
        QTest::newRow("number as a real") << Changes{{QStringLiteral("SOTKN"), 101.0}} << true;
        QTest::newRow("year as a text")
            << Changes{{QStringLiteral("NAMDKN"), QStringLiteral("2024")}} << true;
        QTest::newRow("type with a trailing blank")
            << Changes{{QStringLiteral("MA_LHN"), QStringLiteral("NSX ")}} << true;
        QTest::newRow("another number") << Changes{{QStringLiteral("SOTKN"), 102}} << false;
        QTest::newRow("another real number") << Changes{{QStringLiteral("SOTKN"), 101.5}} << false;
        QTest::newRow("another type") << Changes{{QStringLiteral("MA_LHN"), QStringLiteral("NSY")}} << false;
        QTest::newRow("no office") << Changes{{QStringLiteral("MA_HQ"), QVariant()}} << false;
    }
    // Whether a row goes on its declaration or starts the next: its line number, and no total
    // between the two rows.
    void declarationKey()
    {
        QFETCH(Changes, next);
        QFETCH(bool, same);
        Changes second = next;
        second.append({QStringLiteral("STT"), 2});
        const ThanhLyE_BC_DT::Bc19Sheet sheet = ThanhLyE_BC_DT::planBc19({th(), th(second)}, lookups({}));
        const QString row11 = planRows(sheet.plan, 11, 17).value(0);
        QVERIFY2(row11.startsWith(same ? QStringLiteral("11: 2|101/NSX") : QStringLiteral("11: 1|T")),
                 qPrintable(row11));
        // Both null: one declaration all the same.
        const ThanhLyE_BC_DT::Bc19Sheet noOffice = ThanhLyE_BC_DT::planBc19(
            {th({{QStringLiteral("MA_HQ"), QVariant()}}),
             th({{QStringLiteral("MA_HQ"), QVariant()}, {QStringLiteral("STT"), 2}})},
            lookups({}));
        QVERIFY(planRows(noOffice.plan, 11, 17).value(0).startsWith(QStringLiteral("11: 2|")));
    }

    void rowsAsRead_data() { TestDatabase::addKindRows(); }
    // Read from the database, a row repeating the raw material or the declaration of the row
    // before, or another, shows its own: the texts made for the row before are taken only for
    // the very same values.
    void rowsAsRead()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        const QString insert = QStringLiteral(
            "INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, NGAY_THN, "
            "MA_NPL, MA_PHU, STT, NHAP, DGIA_TT, TYGIA_VND, TS_XNK, THUE_XNK_TKT, NPL_TON, GHI_CHU) "
            "VALUES ('DN1', 3, 'HQ1', ?, ?, 2024, ?, ?, ?, ?, 1, 10, 200, 20, 10, 120, 6, 'DT')");
        // 1001: V1, then V2 on two lines; 1002 (another type) goes on with V2, then V3.
        const QList<QVariantList> rows{
            {1001, QStringLiteral("NSX01"), day(2), day(3), QStringLiteral("V1"), QStringLiteral("P1")},
            {1001, QStringLiteral("NSX01"), day(2), day(3), QStringLiteral("V2"), QStringLiteral("P1")},
            {1001, QStringLiteral("NSX01"), day(2), day(3), QStringLiteral("V2"), QStringLiteral("P2")},
            {1002, QStringLiteral("NSX02"), day(2), day(4), QStringLiteral("V2"), QStringLiteral("P1")},
            {1002, QStringLiteral("NSX02"), day(2), day(4), QStringLiteral("V3"), QStringLiteral("P1")}};
        for (const QVariantList &row : rows) {
            fx.exec(insert, row);
        }
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_DT::InBCTT79_19_E_DT(Fixture::dossier(3), 0), Outcome::Written);
        const QString dump = lastShown(dialogs);
        const QList<std::pair<QString, QString>> expected{{QStringLiteral("D10"), QStringLiteral("/V1\"")},
                                                          {QStringLiteral("D11"), QStringLiteral("/V2\"")},
                                                          {QStringLiteral("D12"), QStringLiteral("/V2\"")},
                                                          {QStringLiteral("B13"), QStringLiteral("1001/")},
                                                          {QStringLiteral("D14"), QStringLiteral("/V2\"")},
                                                          {QStringLiteral("B14"), QStringLiteral("1002/")},
                                                          {QStringLiteral("D15"), QStringLiteral("/V3\"")},
                                                          {QStringLiteral("B16"), QStringLiteral("1002/")}};
        for (const auto &[cell, text] : expected) {
            QVERIFY2(dumpLine(dump, cell).contains(text),
                     qPrintable(cell + QStringLiteral(": ") + dumpLine(dump, cell)));
        }
        QVERIFY2(dumpLine(dump, QStringLiteral("A14")).contains(QStringLiteral("1")),
                 qPrintable(dumpLine(dump, QStringLiteral("A14"))));
    }

    void partsMakeTheWhole_data() { TestDatabase::addKindRows(); }
    // Twelve declarations of two lines at one page a part: the parts one after the other hold
    // the whole report's rows.
    void partsMakeTheWhole()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        declarations(fx, 40);
        const PartsAndWhole r = partsAndWhole(
            fx, QStringLiteral("BCTT79_19_E_DT"), 3, 1, 10,
            [](qint32 id) { return ThanhLyE_BC_DT::InBCTT79_19_E_DT(Fixture::dossier(3), id); }, dataRow);
        QCOMPARE(r.failure, QString());
        QVERIFY2(r.partCount > 1, qPrintable(QString::number(r.partCount)));
        QCOMPARE(r.whole.size(), 40 * 3);
        QCOMPARE(r.parts, r.whole);
    }

    void workbook_data() { TestDatabase::addKindRows(); }
    // The enterprise in the header, the actual export date of a declared export and the row's
    // own of another, the block ruled to the closing total and the footer below it.
    void workbook()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        declarations(fx, 2);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_DT::InBCTT79_19_E_DT(Fixture::dossier(3), 0), Outcome::Written);
        QCOMPARE(dialogs.messages(), QStringList());
        const QString dump = lastShown(dialogs);
        QCOMPARE(dumpLine(dump, QStringLiteral("B3")).section(QStringLiteral(" | "), 0, 0),
                 QStringLiteral("text \"T\u00ean doanh nghi\u1ec7p: C\u00f4ng ty May\""));
        QCOMPARE(dumpLine(dump, QStringLiteral("B4")).section(QStringLiteral(" | "), 0, 0),
                 QStringLiteral("text \"M\u00e3 doanh nghi\u1ec7p: DN1\""));
        // 1001 (to 9001, declared) on 2 January, 1002 (to 9000, not declared) on 3 January.
        QVERIFY(dumpLine(dump, QStringLiteral("L10")).contains(QStringLiteral("\"20/02/2024\"")));
        QVERIFY(dumpLine(dump, QStringLiteral("L13")).contains(QStringLiteral("\"06/02/2024\"")));
        QVERIFY(!dumpLine(dump, QStringLiteral("P12")).contains(QStringLiteral("number")));
        QVERIFY(dumpLine(dump, QStringLiteral("P15")).contains(QStringLiteral("number 102 ")));
        QVERIFY(dumpLine(dump, QStringLiteral("O16")).contains(QStringLiteral("number 164 ")));
        QVERIFY(dumpLine(dump, QStringLiteral("P16")).contains(QStringLiteral("number 102 ")));
        QVERIFY(dumpLine(dump, QStringLiteral("Q16")).contains(QStringLiteral("bottom thin")));
        QVERIFY(!dumpLine(dump, QStringLiteral("Q17")).contains(QStringLiteral("border")));
        QVERIFY(dumpLine(dump, QStringLiteral("L18"))
                    .contains(QStringLiteral("ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024")));
        QVERIFY(dumpLine(dump, QStringLiteral("B19"))
                    .contains(QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan")));
    }

    void exportDatesAndOrder_data() { TestDatabase::addKindRows(); }
    // An export's actual date is the latest of the enterprise's versions of it that have one:
    // another enterprise's declaration of the same number dates nothing. A row without an import
    // date comes first.
    void exportDatesAndOrder()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        declarations(fx, 2);
        const QString version = QStringLiteral(
            "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, SOTK, NAMDK, PhienBan_TK, NGAY_THUC_XN) "
            "VALUES (?, 'HQ1', 'XSX01', ?, 2024, 'SD', ?)");
        fx.exec(version, {QStringLiteral("DN1"), 9001, day(25, 2)});
        fx.exec(version, {QStringLiteral("DN1"), 9001, QVariant(QMetaType::fromType<QDate>())});
        fx.exec(version, {QStringLiteral("DN2"), 9000, day(9, 3)});
        fx.exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, "
                               "NGAY_DKN, MA_NPL, MA_PHU, STT, NHAP, DGIA_TT, TYGIA_VND, TS_XNK, "
                               "THUE_XNK_TKT, NPL_TON, GHI_CHU) VALUES ('DN1', 3, 'HQ1', 1003, 'NSX01', "
                               "2024, ?, 'V1', 'P1', 1, 10, 200, 20, 10, 120, 6, 'DT')"),
                {day(2)});
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_DT::InBCTT79_19_E_DT(Fixture::dossier(3), 0), Outcome::Written);
        QCOMPARE(dialogs.messages(), QStringList());
        const QString dump = lastShown(dialogs);
        QVERIFY2(dumpLine(dump, QStringLiteral("B10")).contains(QStringLiteral("1003/")),
                 qPrintable(dumpLine(dump, QStringLiteral("B10"))));
        QVERIFY2(dumpLine(dump, QStringLiteral("B12")).contains(QStringLiteral("1001/")),
                 qPrintable(dumpLine(dump, QStringLiteral("B12"))));
        QVERIFY2(dumpLine(dump, QStringLiteral("L12")).contains(QStringLiteral("\"25/02/2024\"")),
                 qPrintable(dumpLine(dump, QStringLiteral("L12"))));
        QVERIFY2(dumpLine(dump, QStringLiteral("B15")).contains(QStringLiteral("1002/")),
                 qPrintable(dumpLine(dump, QStringLiteral("B15"))));
        QVERIFY2(dumpLine(dump, QStringLiteral("L15")).contains(QStringLiteral("\"06/02/2024\"")),
                 qPrintable(dumpLine(dump, QStringLiteral("L15"))));
    }

    void yearReports_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s BC18", qPrintable(name)) << kind << QStringLiteral("BCTT79_18_E1_DT");
            QTest::addRow("%s BC19", qPrintable(name)) << kind << QStringLiteral("BCTT79_19_E_DT");
        }
    }
    // Both forms of the small year's batch after a second-engine run: written, and their parts
    // at one page each together the whole report.
    void yearReports()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        // The year as the second engine's run from the dossier window left it, run once for every
        // test program that reads it.
        PARV_TEST_DATABASE(
            db, kind, RunDossier::database(SmallYear::settings(1, true), 2, RunDossier::Way::ThroughWindow));
        Fixture fx(db, false);
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        Connection &c = fx.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        QVERIFY(dossier > 0);
        const qint32 batch
            = fx.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        QVERIFY(batch > 0);
        const bool bc18 = code == QLatin1String("BCTT79_18_E1_DT");
        // Pages enough for about five parts: a part never splits a raw material or declaration.
        const QString scope = QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?");
        const QVariantList key{Global::state().Key_MADNCurr, Global::state().MaHQ, batch};
        const double lines
            = fx.scalar(QStringLiteral("SELECT COUNT(*) FROM ")
                            + (bc18 ? QStringLiteral("ETLNPLSD") : QStringLiteral("ETLNPLSD_TH")) + scope,
                        key)
                  .toDouble();
        const QString grouped
            = bc18 ? QString(QStringLiteral("SELECT COUNT(DISTINCT MA_NPL) FROM ETLNPLSD") + scope)
                   : QString(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT SOTKN, MA_LHN, "
                                            "NAMDKN FROM ETLNPLSD_TH")
                             + scope + QStringLiteral(") T"));
        const double groups = fx.scalar(grouped, key).toDouble();
        QVERIFY(groups >= 5);
        const int pages = int(std::ceil(std::ceil(groups / 5) * lines / groups / PagedPlan::kRowsPerPage));
        const PartsAndWhole r = partsAndWhole(
            fx, code, batch, pages, bc18 ? 12 : 10,
            [bc18, year = DossierCommands::currentDossier(batch)](qint32 id) {
                return bc18 ? ThanhLyE_BC::InBCTT79_18_E1_DT(year, id, false)
                            : ThanhLyE_BC_DT::InBCTT79_19_E_DT(year, id);
            },
            bc18 ? std::function<bool(const QString &)>{} : dataRow);
        QCOMPARE(r.failure, QString());
        QVERIFY2(r.partCount > 1, qPrintable(QString::number(r.partCount)));
        QVERIFY2(r.whole.size() > 20, qPrintable(QString::number(r.whole.size())));
        QCOMPARE(r.parts, r.whole);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    // Nothing to write: the clerk is told and no workbook opens.
    void empty()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        declarations(fx, 1);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(ThanhLyE_BC_DT::InBCTT79_19_E_DT(Fixture::dossier(9), 0), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }
};

PARV_TEST(EdtBc19Test)
#include "tst_enterprisebc19.moc"
