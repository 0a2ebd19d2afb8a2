#include "tst_stockfixture.h"

#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tracking/stock/NormCheck.h"
#include "tracking/stock/SettledUse.h"
#include "tracking/stock/StockPrints.h"

#include <QObject>
#include <QTest>

using namespace SettledUse;

namespace {

// The rows of a list, one line each, the fields given between '|'.
QString dump(const RecordsetPtr &rs, std::initializer_list<const char *> fields)
{
    QStringList lines;
    RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        QStringList values;
        for (const char *f : fields) {
            const QVariant v = walk->value(QLatin1String(f));
            values << (v.isNull() ? QStringLiteral("NULL")
                       : v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                           ? v.toDate().toString(Qt::ISODate)
                       : v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                                                         : v.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Batch 3 of the enterprise, run by `engine`: M1 taken from import 10 (two types of that number)
// and import 11, used by exports 20 and 21 for product P1 (2 M1 each). The other engine's tables
// hold a decoy the batch must not show.
qint32 usageScenario(StockSandbox &s, int engine)
{
    const qint32 key = s.batch(3, 1, engine == 2 ? QStringLiteral("V2") : QString());
    s.batch(9, 1, QString()); // the latest batch of the enterprise
    s.exec(QStringLiteral(
               "INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES ('0999999999', ?, 50, 1)"),
           {StockSandbox::office()});
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('XM', 'Met')"));
    s.material(QStringLiteral("M1"), QStringLiteral("V¶i"), QStringLiteral("XM"));
    s.material(QStringLiteral("M9"), QStringLiteral("Kh«ng ®¬n vÞ"), QStringLiteral("NONE"));
    s.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TEN_SP, MA_HS, MA_DVT, TrangThai) "
                          "VALUES (?, ?, 'P1', '¸o', '6201', 'XM', 1)"),
           {StockSandbox::enterprise(), StockSandbox::office()});
    s.norm(QStringLiteral("P1"), QStringLiteral("M1"), 2);
    s.norm(QStringLiteral("P1"), QStringLiteral("M1"), 9, QStringLiteral("0999999999"));
    s.declaration({.import = true, .number = 10, .registered = QDate(2024, 1, 5)});
    s.declaration(
        {.import = true, .number = 10, .type = QStringLiteral("NKD01"), .registered = QDate(2024, 1, 5)});
    s.declaration({.import = true, .number = 11, .registered = QDate(2024, 1, 3)});
    s.declaration({.import = false, .number = 20, .registered = QDate(2024, 5, 1)});
    s.declaration({.import = false, .number = 21, .registered = QDate(2024, 4, 1)});

    const QString result = engine == 2 ? QStringLiteral("ETLNPLSD") : QStringLiteral("DTLNPLSD");
    const QString snapshot = engine == 2 ? QStringLiteral("ENPLNHAP_TL") : QStringLiteral("DNPLNHAP_TL");
    const QString decoyResult = engine == 2 ? QStringLiteral("DTLNPLSD") : QStringLiteral("ETLNPLSD");
    const QString decoySnapshot = engine == 2 ? QStringLiteral("DNPLNHAP_TL") : QStringLiteral("ENPLNHAP_TL");
    const auto use = [&](const QString &table, const char *material, int in, const char *type, int out,
                         double quantity) {
        s.exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, LAN_TL, MA_NPL, SOTKN, MA_LHN, NAMDKN, SOTKX, "
                              "MA_LHX, NAMDKX, MA_SP, LUONG_SP) VALUES (?, ?, 3, ?, ?, ?, 2024, ?, 'XSX01', "
                              "2024, 'P1', ?)")
                   .arg(table),
               {StockSandbox::enterprise(), StockSandbox::office(), QLatin1String(material), in,
                QLatin1String(type), out, quantity});
    };
    const auto line = [&](const QString &table, const char *material, int number, const char *type,
                          double opening, double left) {
        s.exec(
            QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, MA_NPL, TON_DAU, TON) "
                           "VALUES (?, ?, 3, ?, ?, 2024, ?, ?, ?)")
                .arg(table),
            {StockSandbox::enterprise(), StockSandbox::office(), number, QLatin1String(type),
             QLatin1String(material), opening, left});
        if (table == u"ENPLNHAP_TL") {
            s.exec(QStringLiteral("UPDATE ENPLNHAP_TL SET MA_PHU = '1' WHERE MA_PHU IS NULL"));
        }
    };
    use(result, "M1", 10, "NSX01", 20, 10);
    use(result, "M1", 10, "NSX01", 20, 5);
    use(result, "M1", 11, "NSX01", 21, 15);
    use(result, "M1", 10, "NKD01", 21, 0);
    use(result, "M9", 11, "NSX01", 21, 1);
    // Two result rows and two equal lines of one declaration count its stock once.
    line(snapshot, "M1", 10, "NSX01", 100, 60);
    line(snapshot, "M1", 10, "NSX01", 100, 60);
    line(snapshot, "M1", 10, "NKD01", 50, 50);
    line(snapshot, "M1", 11, "NSX01", 30, 0);
    use(decoyResult, "M1", 10, "NSX01", 20, 999);
    line(decoySnapshot, "M1", 10, "NSX01", 999, 1);
    return key;
}

} // namespace

/// A batch's raw-material use as its engine left it, and the exported products without norms.
class StockSettledUseTest : public QObject
{
    Q_OBJECT

private slots:
    void fourLists_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("engine");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s engine 1", qPrintable(name)) << kind << 1;
            QTest::addRow("%s engine 2", qPrintable(name)) << kind << 2;
        }
    }
    void fourLists()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, engine);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        // The enterprise's own setting is the other engine: the batch's engine decides.
        s.engine(engine == 2 ? 1 : 2);
        const qint32 key = usageScenario(s, engine);
        const Scope scope = Scope::current();
        const Batch batch = batchOf(gConn(), scope, key);
        QCOMPARE(batch.number, 3);
        QCOMPARE(batch.secondEngine, engine == 2);

        QCOMPARE(dump(materials(gConn(), scope, batch), {"MA_NPL", "TEN_DVT", "NHAP", "XUAT", "TON"}),
                 QStringLiteral("M1|Met|180|70|110"));
        QCOMPARE(dump(imports(gConn(), scope, batch, QStringLiteral("M1")),
                      {"SOTK", "MA_LH", "NAMDK", "NGAY_DK", "TON_NHAP", "TON_CUOI"}),
                 QStringLiteral("11|NSX01|2024|2024-01-03|30|0\n"
                                "10|NKD01|2024|2024-01-05|50|50\n"
                                "10|NSX01|2024|2024-01-05|100|60"));
        const DeclarationKey import{10, QStringLiteral("NSX01"), 2024};
        QCOMPARE(
            dump(exports(gConn(), scope, batch, QStringLiteral("M1"), import), {"SOTK", "MA_LH", "NGAY_DK"}),
            QStringLiteral("20|XSX01|2024-05-01"));
        QCOMPARE(
            dump(exports(gConn(), scope, batch, QStringLiteral("M1"), {10, QStringLiteral("NKD01"), 2024}),
                 {"SOTK"}),
            QStringLiteral("21"));
        QCOMPARE(dump(products(gConn(), scope, batch, QStringLiteral("M1"), import,
                               {20, QStringLiteral("XSX01"), 2024}),
                      {"MA_SP", "TEN_DVT", "SO_LUONG", "DM_CHUNG", "LUONG_SD"}),
                 QStringLiteral("P1|Met|15|2|30"));
    }

    // The materials and their sums take only the batch's snapshot lines that a result row of the
    // batch draws on: a line no export used, and a material whose results are another batch's,
    // change nothing.
    void materialsOfResultsOnly_data() { fourLists_data(); }
    void materialsOfResultsOnly()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, engine);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        const qint32 key = usageScenario(s, engine);
        const QString result = engine == 2 ? QStringLiteral("ETLNPLSD") : QStringLiteral("DTLNPLSD");
        const QString snapshot = engine == 2 ? QStringLiteral("ENPLNHAP_TL") : QStringLiteral("DNPLNHAP_TL");
        s.material(QStringLiteral("M2"), QStringLiteral("ChØ"), QStringLiteral("XM"));
        const auto line = [&](const char *material, int number, int batch, double opening) {
            s.exec(
                QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, MA_NPL, TON_DAU, "
                               "TON) VALUES (?, ?, ?, ?, 'NSX01', 2024, ?, ?, 0)")
                    .arg(snapshot),
                {StockSandbox::enterprise(), StockSandbox::office(), batch, number, QLatin1String(material),
                 opening});
        };
        line("M1", 12, 3, 1000); // no result row draws on it
        line("M2", 13, 3, 500);  // its result row is batch 9's
        line("M2", 13, 9, 500);
        if (engine == 2) {
            s.exec(QStringLiteral("UPDATE ENPLNHAP_TL SET MA_PHU = '1' WHERE MA_PHU IS NULL"));
        }
        s.exec(
            QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, LAN_TL, MA_NPL, SOTKN, MA_LHN, NAMDKN, SOTKX, "
                           "MA_LHX, NAMDKX, MA_SP, LUONG_SP) VALUES (?, ?, 9, 'M2', 13, 'NSX01', 2024, 20, "
                           "'XSX01', 2024, 'P1', 1)")
                .arg(result),
            {StockSandbox::enterprise(), StockSandbox::office()});
        const Batch batch = batchOf(gConn(), Scope::current(), key);
        QCOMPARE(dump(materials(gConn(), Scope::current(), batch), {"MA_NPL", "NHAP", "XUAT", "TON"}),
                 QStringLiteral("M1|180|70|110"));
    }

    // A material's stock brought in and left, over the batch and on each of its import
    // declarations: two equal lines of a declaration count once, a declaration's other type and
    // the other enterprise's results stay apart.
    void stockBroughtInAndLeft_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("left");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (int engine : {1, 2}) {
                const QByteArray row = name.toLatin1() + " engine " + QByteArray::number(engine);
                QTest::addRow("%s, the batch", row.constData())
                    << kind << engine << QVariant() << QString() << 180.0 << 110.0;
                QTest::addRow("%s, lines twice", row.constData())
                    << kind << engine << QVariant(10) << QStringLiteral("NSX01") << 100.0 << 60.0;
                QTest::addRow("%s, other type", row.constData())
                    << kind << engine << QVariant(10) << QStringLiteral("NKD01") << 50.0 << 50.0;
                QTest::addRow("%s, all used", row.constData())
                    << kind << engine << QVariant(11) << QStringLiteral("NSX01") << 30.0 << 0.0;
            }
        }
    }
    void stockBroughtInAndLeft()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, engine);
        QFETCH(QVariant, number);
        QFETCH(QString, type);
        QFETCH(double, in);
        QFETCH(double, left);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        const Batch batch = batchOf(gConn(), Scope::current(), usageScenario(s, engine));
        const DeclarationKey import = number.isNull() ? DeclarationKey{} : DeclarationKey{number, type, 2024};
        QCOMPARE(broughtIn(gConn(), Scope::current(), batch, QStringLiteral("M1"), import), in);
        QCOMPARE(leftAfter(gConn(), Scope::current(), batch, QStringLiteral("M1"), import), left);
        QCOMPARE(broughtIn(gConn(), Scope::current(), batch, QStringLiteral("M2"), import), 0.0);
    }

    // Without a dossier row the enterprise's own latest batch at the office is shown.
    void latestBatch_data() { TestDatabase::addKindRows(); }
    void latestBatch()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        usageScenario(s, 1);
        QCOMPARE(batchOf(gConn(), Scope::current(), 0).number, 9);
        QCOMPARE(batchOf(gConn(), Scope::current(), 123456).number, 9);
        const Batch typed = batchNumbered(gConn(), Scope::current(), 3);
        QCOMPARE(typed.number, 3);
        QVERIFY(!typed.secondEngine);
        QVERIFY(materials(gConn(), Scope::current(), batchNumbered(gConn(), Scope::current(), 9))->eof());
    }

    void normCheck_data() { TestDatabase::addKindRows(); }
    void normCheck()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        const QString otherOffice = QStringLiteral("C02C");
        for (const char *code :
             {"LISTED", "NORMED", "ELSEWHERE", "IMPORTED", "REEXPORT", "DECLARED", "HEADER"}) {
            s.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TEN_SP) VALUES (?, ?, ?, 'SP')"),
                   {StockSandbox::enterprise(), StockSandbox::office(), QLatin1String(code)});
        }
        s.norm(QStringLiteral("NORMED"), QStringLiteral("M1"), 1);
        s.norm(QStringLiteral("ELSEWHERE"), QStringLiteral("M1"), 1, QStringLiteral("0999999999"));
        s.exec(QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES (?, ?, 'HEADER')"),
               {StockSandbox::enterprise(), StockSandbox::office()});
        const qint32 exported
            = s.declaration({.import = false, .number = 30, .carries = QStringLiteral("S")});
        for (const char *code : {"LISTED", "NORMED", "ELSEWHERE", "HEADER"}) {
            s.taxedLine(exported, QLatin1String(code), 1);
        }
        s.goods(exported, QStringLiteral("DECLARED"), 1);
        s.taxedLine(s.importDeclaration(31), QStringLiteral("IMPORTED"), 1);
        s.taxedLine(s.declaration({.import = false, .number = 32, .carries = QStringLiteral("N")}),
                    QStringLiteral("REEXPORT"), 1);
        s.taxedLine(
            s.declaration(
                {.import = false, .number = 33, .carries = QStringLiteral("S"), .office = otherOffice}),
            QStringLiteral("IMPORTED"), 1);
        RecordsetPtr list = NormCheck::productsWithoutNorms(gConn(), Scope::current());
        list->setSort(QStringLiteral("MA_SP"));
        QCOMPARE(dump(list, {"MA_SP"}), QStringLiteral("ELSEWHERE\nHEADER\nLISTED"));
    }

    // The signed list's rows: its ruled block reaches row 42, or one row past the last product.
    void normCheckSheet_data()
    {
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("ruledTo");
        QTest::addColumn<QString>("golden");
        QTest::newRow("one") << 1 << 42 << QString();
        QTest::newRow("33") << 33 << 42 << QStringLiteral("bcqd79_08_33.txt");
        QTest::newRow("34") << 34 << 43 << QStringLiteral("bcqd79_08_34.txt");
    }
    void normCheckSheet()
    {
        QFETCH(int, products);
        QFETCH(int, ruledTo);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        for (int i = 1; i <= products; ++i) {
            s.exec(QStringLiteral(
                       "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TEN_SP, TEN_SP1) VALUES (?, ?, ?, '¸o', ?)"),
                   {StockSandbox::enterprise(), StockSandbox::office(),
                    QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                    i == 1 ? QVariant(QMetaType::fromType<QString>())
                           : QVariant(QStringLiteral(" Áo %1 ").arg(i))});
        }
        RecordsetPtr list = Recordset::open(
            gConn(), QStringLiteral("SELECT MA_SP, TEN_SP, TEN_SP1 FROM SSP ORDER BY MA_SP"));
        const NormCheck::Sheet sheet
            = NormCheck::sheet(*list, QStringLiteral("C«ng ty"), QStringLiteral("0100"),
                               QStringLiteral("TØnh B¾c Ninh"), QDate(2026, 3, 5));
        QCOMPARE(sheet.lines.size(), products);
        QCOMPARE(sheet.ruledTo, ruledTo);
        QCOMPARE(sheet.signatureRow, ruledTo + 2);
        QCOMPARE(sheet.lines.first().name, QStringLiteral("áo")); // a null Unicode name: the TCVN3 one
        QCOMPARE(sheet.lines.last().position, products);
        QCOMPARE(sheet.enterpriseDate, QStringLiteral(" Bắc Ninh, ngày 5 tháng 3 năm 2026"));
        QCOMPARE(sheet.enterprise, QStringLiteral("Công ty"));

        // Printed on the ruled list: the rows, the ruling and the signatures where they belong.
        Sandbox::copyTemplates();
        ScriptedDialogs dialogs;
        QVERIFY(StockPrints::writeNormCheck(sheet, *list));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        if (!golden.isEmpty()) {
            // The whole workbook on either side of the boundary of the ruled block.
            const QString actual = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
            QCOMPARE(actual, GoldenFile::expected(QStringLiteral("tracking/") + golden, actual));
        }
        WorkbookApplication app;
        WorkbookSheet &shown
            = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
        const auto text = [&shown](const QString &address) { return shown.Range(address).Text(); };
        QCOMPARE(text(QStringLiteral("B4")), QStringLiteral("Tên doanh nghiệp: Công ty"));
        QCOMPARE(text(QStringLiteral("B5")), QStringLiteral("Mã doanh nghiệp: 0100"));
        QCOMPARE(text(QStringLiteral("A9")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("C9")), QStringLiteral("P001"));
        QCOMPARE(text(QStringLiteral("A%1").arg(8 + products)), QString::number(products));
        QCOMPARE(text(QStringLiteral("A%1").arg(9 + products)), QString());
        QCOMPARE(shown.Range(QStringLiteral("E%1").arg(ruledTo)).Borders(xl::EdgeBottom).LineStyle(),
                 xl::Continuous);
        QCOMPARE(shown.Range(QStringLiteral("E%1").arg(ruledTo + 1)).Borders(xl::EdgeBottom).LineStyle(),
                 xl::LineStyleNone);
        QCOMPARE(text(QStringLiteral("C%1").arg(ruledTo + 2)), sheet.enterpriseDate);
        QCOMPARE(text(QStringLiteral("A%1").arg(ruledTo + 3)),
                 QStringLiteral("Công chức Hải quan kiểm tra, đối chiếu"));
        QCOMPARE(text(QStringLiteral("C%1").arg(ruledTo + 4)),
                 QStringLiteral("   (Ký, đóng dấu, ghi rõ họ, tên)"));
    }
};

PARV_TEST(StockSettledUseTest)

#include "tst_stocksettleduse.moc"
