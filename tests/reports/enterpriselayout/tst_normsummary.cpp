#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "reports/Install.h"
#include "reports/enterpriselayout/EDtNormsTax.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_enterprisefixture.h"

#include <QApplication>
#include <QTest>

using namespace ThanhLyE_BC_DT;
using SettlementReport::Outcome;

Q_DECLARE_METATYPE(QList<ThanhLyE_BC_DT::NormProduct>)

namespace {

NormLine line(const char *material, const QVariant &norm, const QVariant &loss = 0)
{
    return {QLatin1String(material), QStringLiteral("T\u00ean ") + QLatin1String(material), norm, loss};
}

NormProduct product(const char *code, const QList<NormLine> &lines)
{
    return {QLatin1String(code), QStringLiteral("S\u1ea3n ph\u1ea9m ") + QLatin1String(code), lines};
}

// Batch 3 of DN1 at HQ1: export declarations 901 (products SP2 and SP1) and 902 (SP1 again and
// NPL9, a raw material exported again, neither in the product nor in the norm catalogue), SP3
// without norms, SP4 the fourth; SP1's norm 2 at a loss of 2.5 %. DN2 and batch 4 carry SP0,
// which must never show.
class NormsFixture : public EdtTest::Fixture
{
public:
    explicit NormsFixture(TestDatabase &db, bool exports = true)
        : Fixture(db)
    {
        if (!exports) {
            return;
        }
        declaration(1, "DN1", 3, 901, {"SP2", "SP1"});
        declaration(2, "DN1", 3, 902, {"SP1", "NPL9", "SP3", "SP4"});
        declaration(3, "DN2", 3, 903, {"SP0"});
        declaration(4, "DN1", 4, 904, {"SP0"});
        for (const char *code : {"SP0", "SP1", "SP2", "SP3", "SP4"}) {
            ok &= exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, TEN_SP1) VALUES "
                                      "('DN1', 'HQ1', ?, ?, ?)"),
                       {QLatin1String(code), QString(QStringLiteral("\u00b8o ") + QLatin1String(code)),
                        QString(QStringLiteral("  \u00c1o ") + QLatin1String(code) + QStringLiteral(" "))});
        }
        for (const char *code : {"V1", "V2", "K3"}) {
            ok &= exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1) VALUES "
                                      "('DN1', 'HQ1', ?, ?, ?)"),
                       {QLatin1String(code), QString(QStringLiteral("V\u00b6i ") + QLatin1String(code)),
                        QString(QStringLiteral("V\u1ea3i ") + QLatin1String(code))});
        }
        // Entered V2 first: the norm lines keep the order they were entered in.
        norm("DN1", "SP1", "V2", 2, 2.5);
        norm("DN1", "SP1", "V1", 1.5, 0);
        norm("DN1", "SP2", "V1", 3, QVariant());
        norm("DN1", "SP2", "K3", 0.25, 10);
        norm("DN1", "SP2", "V2", QVariant(), 1);
        norm("DN1", "SP4", "V1", 4, 0);
        norm("DN1", "SP0", "V1", 9, 0);
        norm("DN2", "SP3", "V1", 9, 0);
    }

    bool ok = true;

private:
    void declaration(int id, const char *dv, int batch, int sotkx, const QList<const char *> &products)
    {
        ok &= exec(
            QStringLiteral("INSERT INTO DDSTKXFIFO (MA_DV, MA_HQ, LAN_TL, _DToKhaiMDID, SOTKX, MA_LHX, "
                           "NAMDKX, MA_HQX) VALUES (?, 'HQ1', ?, ?, ?, 'XSX01', 2024, 'HQ1')"),
            {QLatin1String(dv), batch, id, sotkx});
        int phu = 0;
        for (const char *code : products) {
            ok &= exec(QStringLiteral("INSERT INTO DHANGMDTH (_DToKhaiMDID, MA_PHU, MA_NPL_SP, LUONG) "
                                      "VALUES (?, ?, ?, 10)"),
                       {id, QString::number(++phu), QLatin1String(code)});
        }
    }
    void norm(const char *dv, const char *product, const char *material, const QVariant &dm,
              const QVariant &loss)
    {
        ok &= exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, TL_HH) "
                                  "VALUES (?, 'HQ1', ?, ?, ?, ?)"),
                   {QLatin1String(dv), QLatin1String(product), QLatin1String(material), dm, loss});
    }
};

} // namespace

// The norm summary of the products a batch exports.
class EdtNormsTest : public QObject
{
    Q_OBJECT

private slots:
    void bands_data()
    {
        QTest::addColumn<QList<NormProduct>>("products");
        QTest::addColumn<int>("deepest");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the fourth product opens a band under the deepest block")
            << QList<NormProduct>{product("P1", {line("A", 1), line("B", 1)}),
                                  product("P2", {line("C", 1), line("D", 1), line("E", 1)}),
                                  product("P3", {line("F", 1)}), product("P4", {line("G", 1)})}
            << 7
            << QStringList{QStringLiteral("2: 1|P1 (Sản phẩm P1)|||2|P2 (Sản phẩm P2)|||3|P3 (Sản phẩm P3)"),
                           QStringLiteral("3: A|Tên A|1|0|C|Tên C|1|0|F|Tên F|1|0"),
                           QStringLiteral("4: B|Tên B|1|0|D|Tên D|1|0"),
                           QStringLiteral("5: ||||E|Tên E|1|0"),
                           QStringLiteral("6: 4|P4 (Sản phẩm P4)"),
                           QStringLiteral("7: G|Tên G|1|0")};
        QTest::newRow("a product without norms is its header row")
            << QList<NormProduct>{product("P1", {})} << 2
            << QStringList{QStringLiteral("2: 1|P1 (Sản phẩm P1)")};
        QTest::newRow("a band of header rows only opens the next on the row under them")
            << QList<NormProduct>{product("P1", {}), product("P2", {}), product("P3", {}),
                                  product("P4", {line("A", 2, 2.5)})}
            << 4
            << QStringList{QStringLiteral("2: 1|P1 (Sản phẩm P1)|||2|P2 (Sản phẩm P2)|||3|P3 (Sản phẩm P3)"),
                           QStringLiteral("3: 4|P4 (Sản phẩm P4)"), QStringLiteral("4: A|Tên A|2.05|0")};
        QTest::newRow("the norm with its loss; a missing loss counts 0, a missing norm is empty")
            << QList<NormProduct>{product("P1", {line("A", 2, 2.5), line("B", 2, 0), line("C", 3, QVariant()),
                                                 line("D", QVariant(), 5)})}
            << 6
            << QStringList{QStringLiteral("2: 1|P1 (Sản phẩm P1)"), QStringLiteral("3: A|Tên A|2.05|0"),
                           QStringLiteral("4: B|Tên B|2|0"), QStringLiteral("5: C|Tên C|3|0"),
                           QStringLiteral("6: D|Tên D||0")};
    }
    // Bands of three blocks, each band as deep as its deepest block.
    void bands()
    {
        QFETCH(QList<NormProduct>, products);
        QFETCH(int, deepest);
        QFETCH(QStringList, rows);
        const NormSheet sheet = planNorms(products);
        QCOMPARE(EdtTest::planRows(sheet.plan, 1, 12), rows);
        QCOMPARE(sheet.deepest, deepest);
        QCOMPARE(sheet.plan.ends().constLast().end, deepest);
        // Every header: the ordinal white on black, the rest of the block grey.
        QCOMPARE(sheet.shades.size(), 2 * products.size());
        QCOMPARE(sheet.shades.at(0).interior, 1);
        QCOMPARE(sheet.shades.at(0).fontColour, 2);
        QCOMPARE(sheet.shades.at(1).interior, 15);
        QCOMPARE(sheet.shades.at(1).lastColumn, 4);
    }

    void written_data() { TestDatabase::addKindRows(); }
    // The batch's products once each in code order, their norm lines in the order entered, the
    // grid from A2 to L, as the clerk gets them.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        QVERIFY(fx.ok);
        ScriptedDialogs dialogs;
        QCOMPARE(InBCTHDINHMUC_SP_E_DT(fx.dossier(3)), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = EdtTest::lastShown(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/edtnorms-cases.txt"), dump));
    }

    void empty_data()
    {
        QTest::addColumn<bool>("exports");
        QTest::newRow("no export declaration in BK02") << false;
        QTest::newRow("declarations without taxed lines") << true;
    }
    // Nothing exported: the notice, no workbook, the pointer back.
    void empty()
    {
        QFETCH(bool, exports);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormsFixture fx(db, false);
        if (exports) {
            QVERIFY(fx.exec(QStringLiteral("INSERT INTO DDSTKXFIFO (MA_DV, MA_HQ, LAN_TL, _DToKhaiMDID) "
                                           "VALUES ('DN1', 'HQ1', 3, 77)")));
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 TK n\u00b5o"), MsgResult::Ok);
        QCOMPARE(InBCTHDINHMUC_SP_E_DT(fx.dossier(3)), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void failed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("the schedule unreadable") << QStringLiteral("DDSTKXFIFO");
        QTest::newRow("the norms unreadable once the workbook is open") << QStringLiteral("DDINHMUC");
    }
    // A failed read is reported once with the report's location; a workbook begun is closed,
    // never shown.
    void failed()
    {
        QFETCH(QString, table);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        QVERIFY(fx.ok);
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE ") + table));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(InBCTHDINHMUC_SP_E_DT(fx.dossier(3)), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Module:ThanhLyE_BC_DT\\Sub:InBCTHDINHMUC_SP_E_DT()\\")),
                 qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The dossier's button reaches the writer once the set's hooks are installed.
    void hooked()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        QVERIFY(fx.ok);
        installReports();
        const DossierHooks::Hook hook = DossierHooks::get(QStringLiteral("InBCTHDINHMUC_SP_E_DT"));
        QVERIFY(hook);
        ScriptedDialogs dialogs;
        QVERIFY(hook(fx.dossier(3), {}));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
    }
};

PARV_TEST(EdtNormsTest)
#include "tst_normsummary.moc"
