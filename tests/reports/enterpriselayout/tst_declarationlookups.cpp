#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Recordset.h"
#include "reports/enterpriselayout/ThanhLyE_BC_DT.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace {

using Lookup = std::function<QString(qint32 SOTK, qint32 LAN_TL)>;

// The look-ups by name, the raw material of GetNPLTonTKN being "V1".
Lookup lookupOf(const QString &name)
{
    using namespace ThanhLyE_BC_DT;
    const QString type = QStringLiteral("NSX01");
    const QString office = QStringLiteral("HQ1");
    using Plain = QString (*)(qint32, const QString &, qint32, const QString &, const DossierKey &);
    // The fixture's enterprise and office.
    const auto dossier = [](qint32 batch) {
        return DossierKey{
            .enterprise = QStringLiteral("DN1"), .office = QStringLiteral("HQ1"), .number = batch};
    };
    const QHash<QString, Plain> plain{{QStringLiteral("GetThueTonTKN"), &GetThueTonTKN},
                                      {QStringLiteral("GetThueTonDauTKN"), &GetThueTonDauTKN},
                                      {QStringLiteral("GetThueHKTTKN"), &GetThueHKTTKN},
                                      {QStringLiteral("GetThueBanDauTKN"), &GetThueBanDauTKN},
                                      {QStringLiteral("GetTGBanDauTKN_USD"), &GetTGBanDauTKN_USD},
                                      {QStringLiteral("GetTGNPLSDNayTKN"), &GetTGNPLSDNayTKN},
                                      {QStringLiteral("GetHDTMTKN"), &GetHDTMTKN}};
    if (name == QLatin1String("GetNPLTonTKN")) {
        return [=](qint32 sotk, qint32 batch) {
            return GetNPLTonTKN(QStringLiteral("V1"), sotk, type, 2024, office, dossier(batch));
        };
    }
    const Plain f = plain.value(name);
    return [=](qint32 sotk, qint32 batch) { return f(sotk, type, 2024, office, dossier(batch)); };
}

// Enterprise DN1 at HQ1, batch 3; DN2 holds the same settlement keys, which must never count.
// 101: two lines of V1 (stock 5 and 7), tax 1234.5 left of 2000, duty 30 and 20 on uses;
// 102: one line of 10 at 100, duty and VAT 10 %, rate 20, stock 4 at the start, uses of 0 only;
// 103: a line without a rate and one at 50, null taxes.
class LookupsFixture : public Sandbox
{
public:
    explicit LookupsFixture(TestDatabase &db)
        : Sandbox(db)
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.MaHQ = QStringLiteral("HQ1");
        for (const char *dv : {"DN1", "DN2"}) {
            const QLatin1String unit(dv);
            const double more = QLatin1String(dv) == QLatin1String("DN1") ? 1 : 100;
            line(unit, 101, "V1", 1, 5 * more, 0, 10, 1, 5, {}, {}, {});
            line(unit, 101, "V1", 1, 7, 0, 10, 1, 5, {}, {}, {});
            line(unit, 102, "V2", 10, 0, 4, 100, 20, 10, {}, 10, {});
            line(unit, 103, "V3", 2, 0, 0, 10, 0, {}, {}, {}, {});
            line(unit, 103, "V3", 1, 0, 0, 100, 50, {}, {}, {}, {});
            exec(QStringLiteral(
                     "INSERT INTO ETHUE_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_TONG_TON, "
                     "THUE_TONG_TON_DAU) VALUES (?, 3, 101, 'NSX01', 'HQ1', 2024, ?, 2000), "
                     "(?, 3, 102, 'NSX01', 'HQ1', 2024, 300, 300), "
                     "(?, 3, 103, 'NSX01', 'HQ1', 2024, NULL, NULL)"),
                 {unit, 1234.5 * more, unit, unit});
            for (const auto &[sotk, used, tax] : {std::tuple{101, 3.0, 30.0},
                                                  {101, 2.0, 20.0},
                                                  {101, 0.0, 99.0},
                                                  {102, 0.0, 5.0},
                                                  {102, -1.0, 5.0}}) {
                exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, "
                                    "LUONG_SD, THUE_XNK) VALUES (?, 3, 'HQ1', ?, 'NSX01', 2024, ?, ?)"),
                     {unit, sotk, used, tax * more});
            }
        }
        // A declaration is one enterprise's: DN2's 104 is none of DN1's.
        exec(
            QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, SOTK, NAMDK, SO_HD) VALUES "
                           "('DN1', 'HQ1', 'NSX01', 101, 2024, ?), ('DN1', 'HQ1', 'NSX01', 102, 2024, NULL), "
                           "('DN2', 'HQ1', 'NSX01', 104, 2024, 'X')"),
            {QStringLiteral("HD-DN1")});
    }

private:
    void line(const QString &dv, int sotk, const char *material, double luong, double ton, double tonDau,
              double price, const QVariant &rate, const QVariant &duty, const QVariant &excise,
              const QVariant &vat, const QVariant &levy)
    {
        exec(QStringLiteral(
                 "INSERT INTO ENPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, LUONG, TON, "
                 "TON_DAU, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC) "
                 "VALUES (?, 3, ?, 'NSX01', 'HQ1', 2024, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {dv, sotk, QLatin1String(material), luong, ton, tonDau, price, rate, duty, excise, vat, levy});
    }
};

// The batch's own look-ups of BC18 (the stock left, "stockLeft") and form 19 (the tax left,
// "taxLeft") asked for the result row of raw material `material` on declaration `sotk`, which
// the batch's results are given first, read back as the writers read them.
QString batchLookup(Sandbox &fx, const QString &lookup, const QString &material, int sotk)
{
    const DossierKey dossier{
        .enterprise = QStringLiteral("DN1"), .office = QStringLiteral("HQ1"), .number = 3};
    const bool stock = lookup == QLatin1String("stockLeft");
    const QString table = stock ? QStringLiteral("ETLNPLSD") : QStringLiteral("ETLNPLSD_TH");
    fx.exec(QStringLiteral("INSERT INTO ") + table
                + QStringLiteral(" (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN) VALUES ('DN1', 3, "
                                 "'HQ1', ?, ?, 'NSX01', 2024)"),
            {material, sotk});
    const RecordsetPtr rows = Recordset::open(
        gConn(),
        QStringLiteral("SELECT MA_NPL, SOTKN, MA_LHN, NAMDKN, MA_HQ FROM ") + table
            + QStringLiteral(" WHERE MA_DV = 'DN1' AND LAN_TL = 3 AND MA_NPL = ? AND SOTKN = ?"),
        {material, sotk});
    const ReportSheet::SourceRows read = ReportSheet::readAll(*rows);
    if (read.isEmpty()) {
        return QStringLiteral("(no row)");
    }
    return stock ? ThanhLyE_BC_DT::Bc18Lookups::of(dossier).stockLeft(read.first())
                 : ThanhLyE_BC_DT::Bc19Lookups::of(dossier).taxLeft(read.first());
}

} // namespace

/// The per-declaration settlement look-ups of the report set for offices without machine
/// settlement: one value of the current enterprise's declaration in a batch, as text.
class EdtLookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void values_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<int>("sotk");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("expected");
        struct Row
        {
            const char *name;
            const char *lookup;
            int sotk;
            int batch;
            const char *expected;
        };
        const Row rows[] = {
            {"stock left, two lines", "GetNPLTonTKN", 101, 3, "12"},
            {"stock left, no line of the material", "GetNPLTonTKN", 102, 3, ""},
            {"stock left, another batch", "GetNPLTonTKN", 101, 4, ""},
            {"tax left with a half", "GetThueTonTKN", 101, 3, "1234.5"},
            {"tax left, whole", "GetThueTonTKN", 102, 3, "300"},
            {"tax left, no row", "GetThueTonTKN", 104, 3, ""},
            {"tax at the start", "GetThueTonDauTKN", 101, 3, "2000"},
            {"duty of the used rows only", "GetThueHKTTKN", 101, 3, "50"},
            {"duty, nothing used", "GetThueHKTTKN", 102, 3, ""},
            {"initial tax, duty and VAT", "GetThueBanDauTKN", 102, 3, "210"},
            {"initial tax, no rates", "GetThueBanDauTKN", 103, 3, "0"},
            {"value over the rate", "GetTGBanDauTKN_USD", 102, 3, "50"},
            {"value, a line without a rate adds nothing", "GetTGBanDauTKN_USD", 103, 3, "2"},
            {"value of the opening stock", "GetTGNPLSDNayTKN", 102, 3, "400"},
            {"contract", "GetHDTMTKN", 101, 3, "HD-DN1"},
            {"contract of any batch", "GetHDTMTKN", 101, 9, "HD-DN1"},
            {"no contract number", "GetHDTMTKN", 102, 3, ""},
            {"another enterprise's declaration", "GetHDTMTKN", 104, 3, ""},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Row &r : rows) {
                QTest::addRow("%s %s", qPrintable(kindName), r.name)
                    << kind << QString::fromLatin1(r.lookup) << r.sotk << r.batch
                    << QString::fromLatin1(r.expected);
            }
        }
    }
    // Values of the current enterprise only; no row is the empty text without a message.
    void values()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, lookup);
        QFETCH(int, sotk);
        QFETCH(int, batch);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        ScriptedDialogs dialogs;
        QCOMPARE(lookupOf(lookup)(sotk, batch), expected);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    void nullIsReported_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("location");
        QTest::newRow("tax left, as the circular-79 reports read it")
            << QStringLiteral("GetThueTonTKN") << QStringLiteral("Module:ThanhLyE_BC\\Sub:GetThueTonTKN()\\");
        QTest::newRow("tax at the start")
            << QStringLiteral("GetThueTonDauTKN")
            << QStringLiteral("Module:ThanhLyE_BC_DT\\Sub:GetThueTonDauTKN()\\");
    }
    void batchLookups_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("material");
        QTest::addColumn<int>("sotk");
        QTest::addColumn<QString>("expected");
        struct Row
        {
            const char *name;
            const char *lookup;
            const char *material;
            int sotk;
            const char *expected;
        };
        const Row rows[] = {
            {"stock left, two lines", "stockLeft", "V1", 101, "12"},
            {"stock left, no line of the material", "stockLeft", "V1", 102, ""},
            {"stock left, none left", "stockLeft", "V2", 102, "0"},
            {"stock left, another enterprise's declaration", "stockLeft", "V1", 104, ""},
            {"tax left with a half", "taxLeft", "V1", 101, "1234.5"},
            {"tax left, whole", "taxLeft", "V2", 102, "300"},
            {"tax left, no row", "taxLeft", "V1", 104, ""},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Row &r : rows) {
                QTest::addRow("%s %s", qPrintable(kindName), r.name)
                    << kind << QString::fromLatin1(r.lookup) << QString::fromLatin1(r.material) << r.sotk
                    << QString::fromLatin1(r.expected);
            }
        }
    }
    // The writers read the batch's values at once: each declaration gets what its own look-up
    // gives, of the current enterprise only.
    void batchLookups()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, lookup);
        QFETCH(QString, material);
        QFETCH(int, sotk);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        ScriptedDialogs dialogs;
        QCOMPARE(batchLookup(fx, lookup, material, sotk), expected);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    void declaredOfLine_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("phu");
        QTest::addColumn<int>("sotk");
        QTest::addColumn<double>("expected");
        struct Row
        {
            const char *name;
            const char *material;
            const char *phu;
            int sotk;
            double expected;
        };
        const Row rows[] = {
            {"the line of its raw material and MA_PHU", "V1", "a", 101, 40.5},
            {"another raw material of the same declaration", "V2", "b", 101, 7},
            {"no line of the raw material with that MA_PHU", "V2", "a", 101, 0},
            {"a Null quantity", "V1", "c", 101, 0},
            {"another enterprise's declaration", "V1", "a", 104, 0},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Row &r : rows) {
                QTest::addRow("%s %s", qPrintable(kindName), r.name)
                    << kind << QString::fromLatin1(r.material) << QString::fromLatin1(r.phu) << r.sotk
                    << r.expected;
            }
        }
    }
    // BC18's inspected quantity of a batch's line: its declaration's inspected line of the same
    // raw material and MA_PHU, of the current enterprise's declarations only.
    void declaredOfLine()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, material);
        QFETCH(QString, phu);
        QFETCH(int, sotk);
        QFETCH(double, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        const auto inspected = [&](const char *dv, int declaration, const char *line, const char *code,
                                   const QVariant &quantity) {
            QVERIFY(fx.exec(
                QStringLiteral("INSERT INTO DHANGMDKH (SOTK, MA_LH, NAMDK, MA_HQ, MA_PHU, MA_NPL_SP, "
                               "LUONG, _DToKhaiMDID) SELECT SOTK, MA_LH, NAMDK, MA_HQ, ?, ?, ?, "
                               "_DToKhaiMDID FROM DTOKHAIMD WHERE MA_DV = ? AND SOTK = ?"),
                {QLatin1String(line), QLatin1String(code), quantity, QLatin1String(dv), declaration}));
        };
        inspected("DN1", 101, "a", "V1", 40.5);
        inspected("DN1", 101, "b", "V2", 7.0);
        inspected("DN1", 101, "c", "V1", QVariant(QMetaType::fromType<double>()));
        inspected("DN2", 104, "a", "V1", 9.0);
        // The batch's lines of both raw materials on both declarations.
        for (const auto &[code, declaration, line] :
             {std::tuple{"V1", 101, "a"}, {"V2", 101, "b"}, {"V1", 101, "c"}, {"V1", 104, "a"}}) {
            QVERIFY(
                fx.exec(QStringLiteral("INSERT INTO ETLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, "
                                       "NAMDKN, MA_PHU) VALUES ('DN1', 3, 'HQ1', ?, ?, 'NSX01', 2024, ?)"),
                        {QLatin1String(code), declaration, QLatin1String(line)}));
        }
        const RecordsetPtr rows = Recordset::open(
            gConn(),
            QStringLiteral(
                "SELECT MA_NPL, SOTKN, MA_LHN, NAMDKN, MA_HQ, MA_PHU FROM ETLNPLSD WHERE MA_DV = 'DN1' "
                "AND LAN_TL = 3 AND SOTKN = ?"),
            {sotk});
        const ReportSheet::SourceRows read = ReportSheet::readAll(*rows);
        QVERIFY(!read.isEmpty());
        ReportSheet::SourceRow line = read.first();
        line.set(QStringLiteral("MA_NPL"), material);
        line.set(QStringLiteral("MA_PHU"), phu);
        const DossierKey dossier{
            .enterprise = QStringLiteral("DN1"), .office = QStringLiteral("HQ1"), .number = 3};
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_DT::Bc18Lookups::of(dossier).declared(line), expected);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    void batchNullIsReported_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("location");
        QTest::newRow("stock left") << QStringLiteral("stockLeft")
                                    << QStringLiteral("Module:ThanhLyE_BC_DT\\Sub:GetNPLTonTKN()\\");
        QTest::newRow("tax left") << QStringLiteral("taxLeft")
                                  << QStringLiteral("Module:ThanhLyE_BC\\Sub:GetThueTonTKN()\\");
    }
    // A Null read with the batch's values is told as its own look-up tells it.
    void batchNullIsReported()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, location);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        fx.exec(QStringLiteral("INSERT INTO ENPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, "
                               "LUONG, TON) VALUES ('DN1', 3, 103, 'NSX01', 'HQ1', 2024, 'V5', 1, NULL)"));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(batchLookup(fx, lookup, QStringLiteral("V5"), 103), QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(location), qPrintable(shown));
    }

    // A Null value is no number: the error window names the look-up and the caller gets nothing.
    void nullIsReported()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, location);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(lookupOf(lookup)(103, 3), QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(location), qPrintable(shown));
        QVERIFY(!QApplication::overrideCursor());
    }

    void materialNamesOfRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("extra"); // raw materials beyond V1, one result row each
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s one raw material", k.constData()) << kind << 0;
            QTest::addRow("%s more than one statement binds", k.constData()) << kind << 1100;
        }
    }
    // Form 19's names read for its rows alone are the batch's names of those rows' raw
    // materials, however many, of the dossier's enterprise only.
    void materialNamesOfRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, extra);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        fx.exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'KGM'"));
        fx.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KGM', 'kg')"));
        QStringList codes{QStringLiteral("V1"), QStringLiteral("V1"), QStringLiteral("Z9")};
        QVERIFY(fx.connection().beginTransaction());
        fx.exec(
            QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TEN_NPL, TEN_NPL1, MA_DVT) VALUES "
                           "('DN1', 'HQ1', 'V1', 'V\u00b6i', ?, 'KGM'), ('DN2', 'HQ1', 'V1', 'Kh\u00b8c', "
                           "'Kh\u00e1c', NULL)"),
            {QStringLiteral("V\u1ea3i")});
        for (int i = 0; i < extra; ++i) {
            const QString code = QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0'));
            // Every other one without its Unicode name yet.
            fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TEN_NPL, TEN_NPL1, MA_DVT) "
                                   "VALUES ('DN1', 'HQ1', ?, ?, ?, 'KGM')"),
                    {code, QStringLiteral("V\u00b6i %1").arg(i),
                     i % 2 ? QVariant() : QVariant(QStringLiteral("V\u1ea3i %1").arg(i))});
            codes << code;
        }
        for (const QString &code : codes) {
            fx.exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, MA_NPL) VALUES ('DN1', 3, "
                                   "'HQ1', ?)"),
                    {code});
        }
        QVERIFY(fx.connection().commit());
        const DossierKey dossier{
            .enterprise = QStringLiteral("DN1"), .office = QStringLiteral("HQ1"), .number = 3};
        const RecordsetPtr read = Recordset::open(
            gConn(), QStringLiteral("SELECT MA_NPL FROM ETLNPLSD_TH WHERE MA_DV = 'DN1' AND LAN_TL = 3"));
        QVERIFY(read);
        const ReportSheet::SourceRows rows = ReportSheet::readAll(*read);
        const ThanhLyE_BC_DT::Bc19Lookups batch = ThanhLyE_BC_DT::Bc19Lookups::of(dossier);
        const ThanhLyE_BC_DT::Bc19Lookups ofRows = ThanhLyE_BC_DT::Bc19Lookups::of(dossier, rows);
        for (const QString &code : codes) {
            QCOMPARE(ofRows.materialName(code), batch.materialName(code));
            QCOMPARE(ofRows.materialUnit(code), batch.materialUnit(code));
        }
        QCOMPARE(ofRows.materialName(QStringLiteral("V1")), QStringLiteral("V\u1ea3i"));
        QCOMPARE(ofRows.materialUnit(QStringLiteral("V1")), QStringLiteral("kg"));
        QVERIFY(ofRows.materialName(QStringLiteral("Z9")).isEmpty());
        if (extra > 0) {
            QCOMPARE(ofRows.materialName(QStringLiteral("M1099")), QStringLiteral("V\u1ea3i 1099"));
            QCOMPARE(ofRows.materialName(QStringLiteral("M0000")), QStringLiteral("V\u1ea3i 0"));
        }
    }
};

PARV_TEST(EdtLookupsTest)
#include "tst_declarationlookups.moc"
