#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Recordset.h"
#include "reports/circular79/EBcPlans.h"
#include "reports/frame/SecondEngineLeft.h"
#include "tst_secondenginefixture.h"

#include <QTest>

// The stock left by re-export of a raw material after a second-engine batch; the names of the
// raw materials a report's rows name.
class EBcLookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void getLuongTonTX_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("uses"); // SOTKN:MA_LHN:MA_SP:GHI_CHU:TON[:MA_DV], - for Null
        QTest::addColumn<double>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s re-exports without a product use", k.constData())
                << kind << QStringLiteral("C1") << QStringLiteral("1:NT79:-:TX:5; 2:NT79:-:TX:4") << 0.0;
            QTest::addRow("%s product uses without a re-export", k.constData())
                << kind << QStringLiteral("C1") << QStringLiteral("1:NT79:P1:SX:5; 2:NT79:P1:-:4") << 0.0;
            QTest::addRow("%s a number used under another note is left out", k.constData())
                << kind << QStringLiteral("C1")
                << QStringLiteral(
                       "1:NT79:-:TX:5; 1:NT79:-:TX:3; 1:NT79:P1:SX:9; 2:NT79:-:TX:4; 3:NT79:P1:SX:1")
                << 4.0;
            QTest::addRow("%s a product use without a note keeps its number", k.constData())
                << kind << QStringLiteral("C1")
                << QStringLiteral("1:NT79:-:TX:5; 1:NT79:-:TX:3; 1:NT79:P1:-:9") << 3.0;
            QTest::addRow("%s two declarations of one number give one least stock", k.constData())
                << kind << QStringLiteral("C1")
                << QStringLiteral("1:NT79:-:TX:5; 1:XT79:-:TX:2; 9:NT79:P1:-:1") << 2.0;
            QTest::addRow("%s a Null stock adds nothing", k.constData())
                << kind << QStringLiteral("C1")
                << QStringLiteral("1:NT79:-:TX:-; 1:NT79:-:TX:6; 2:NT79:-:TX:-; 9:NT79:P1:-:1") << 6.0;
            QTest::addRow("%s another enterprise's rows take no part", k.constData())
                << kind << QStringLiteral("C1")
                << QStringLiteral("1:NT79:-:TX:5; 1:NT79:P1:SX:1:DN2; 2:NT79:-:TX:7:DN2; 9:NT79:P1:-:1")
                << 5.0;
            QTest::addRow("%s a re-export without a number keeps its stock", k.constData())
                << kind << QStringLiteral("C1")
                << QStringLiteral(
                       "-:NT79:-:TX:5; -:NT79:-:TX:7; -:NT79:P1:SX:1; 2:NT79:-:TX:3; 9:NT79:P1:-:1")
                << 8.0;
            QTest::addRow("%s a code with an apostrophe", k.constData())
                << kind << QStringLiteral("A'1") << QStringLiteral("1:NT79:-:TX:5; 9:NT79:P1:-:1") << 5.0;
        }
    }
    void getLuongTonTX()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, material);
        QFETCH(QString, uses);
        QFETCH(double, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        const auto value
            = [](const QString &text) { return text == QLatin1String("-") ? QVariant() : QVariant(text); };
        for (const QString &use : uses.split(QStringLiteral("; "))) {
            const QStringList f = use.split(QLatin1Char(':'));
            fx.use({{QStringLiteral("MA_NPL"), material},
                    {QStringLiteral("SOTKN"),
                     f.at(0) == QLatin1String("-") ? QVariant() : QVariant(f.at(0).toInt())},
                    {QStringLiteral("MA_LHN"), f.at(1)},
                    {QStringLiteral("NAMDKN"), 2024},
                    {QStringLiteral("MA_SP"), value(f.at(2))},
                    {QStringLiteral("GHI_CHU"), value(f.at(3))},
                    {QStringLiteral("TON"),
                     f.at(4) == QLatin1String("-") ? QVariant() : QVariant(f.at(4).toDouble())},
                    {QStringLiteral("MA_DV"), f.value(5, QStringLiteral("DN1"))}});
        }
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::GetLuongTonTX(EBcFixture::dossier(3), material), expected);
        // The reports' form for every material at once answers the same.
        QCOMPARE(ThanhLyE_BC::luongTonTXByMaterial(EBcFixture::dossier(3)).value(material), expected);
        // Taken from the batch's rows as a report reads them, by raw material and number.
        ThanhLyE_BC::ReexportedStock scan;
        const RecordsetPtr rows
            = Recordset::open(gConn(),
                              QStringLiteral("SELECT MA_NPL, SOTKN, GHI_CHU, MA_SP, TON FROM ETLNPLSD WHERE "
                                             "LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? ORDER BY MA_NPL, SOTKN"),
                              {3, EBcFixture::dossier(3).enterprise, EBcFixture::dossier(3).office});
        QVERIFY(rows);
        for (; !rows->eof(); rows->moveNext()) {
            scan.add(rows->value(QStringLiteral("MA_NPL")), rows->value(QStringLiteral("SOTKN")),
                     rows->value(QStringLiteral("GHI_CHU")), !rows->value(QStringLiteral("MA_SP")).isNull(),
                     rows->value(QStringLiteral("TON")));
        }
        QCOMPARE(scan.byMaterial().value(material), expected);
        // Another batch has none.
        QCOMPARE(ThanhLyE_BC::GetLuongTonTX(EBcFixture::dossier(4), material), 0.0);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }

    void materialNamesOfRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("extra"); // raw materials beyond the fixture's, one row each
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s the fixture's raw materials", k.constData()) << kind << 0;
            QTest::addRow("%s more than one statement binds", k.constData()) << kind << 1100;
        }
    }
    // The names read for some rows are the batch's names of those rows' raw materials, however
    // many, of the dossier's enterprise only; a Null or unknown code has none.
    void materialNamesOfRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, extra);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                               "VALUES ('DN2', 'HQ1', 'C1', 'Kh\u00b8c', 'Kh\u00e1c', 'CAI')"));
        QStringList codes{QStringLiteral("C1"), QStringLiteral("K1"), QStringLiteral("K1"),
                          QStringLiteral("Z9")};
        QVERIFY(fx.connection().beginTransaction());
        for (int i = 0; i < extra; ++i) {
            const QString code = QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0'));
            // Every other one without its Unicode name yet.
            fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                                   "VALUES ('DN1', 'HQ1', ?, ?, ?, 'CAI')"),
                    {code, QStringLiteral("V\u00b6i %1").arg(i),
                     i % 2 ? QVariant() : QVariant(QStringLiteral("V\u1ea3i %1").arg(i))});
            codes << code;
        }
        for (const QString &code : codes) {
            fx.insert(QStringLiteral("ETLNPLSD_TH"), {{QStringLiteral("LAN_TL"), 3},
                                                      {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                                      {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                                      {QStringLiteral("MA_NPL"), code}});
        }
        fx.insert(QStringLiteral("ETLNPLSD_TH"), {{QStringLiteral("LAN_TL"), 3},
                                                  {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                                  {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")}});
        QVERIFY(fx.connection().commit());
        const DossierKey dossier = EBcFixture::dossier(3);
        const RecordsetPtr read = Recordset::open(
            gConn(),
            QStringLiteral("SELECT MA_NPL FROM ETLNPLSD_TH WHERE LAN_TL = 3 ORDER BY ETLNPLSD_THID"));
        QVERIFY(read);
        const ReportSheet::SourceRows rows = ReportSheet::readAll(*read);
        QCOMPARE(rows.size(), codes.size() + 1);
        const ThanhLyE_BC::Plans::MaterialNames batch(dossier, QStringLiteral("ETLNPLSD_TH"));
        const ThanhLyE_BC::Plans::MaterialNames ofRows(dossier, rows);
        for (const QString &code : codes) {
            QCOMPARE(ofRows.name(code), batch.name(code));
            QCOMPARE(ofRows.unit(code), batch.unit(code));
        }
        QCOMPARE(ofRows.name(QStringLiteral("C1")), QStringLiteral("V\u1ea3i"));
        QCOMPARE(ofRows.unit(QStringLiteral("C1")), QStringLiteral("kg"));
        QVERIFY(ofRows.name(QStringLiteral("Z9")).isEmpty());
        if (extra > 0) {
            QCOMPARE(ofRows.name(QStringLiteral("M1099")), QStringLiteral("V\u1ea3i 1099"));
            QCOMPARE(ofRows.name(QStringLiteral("M0000")), QStringLiteral("V\u1ea3i 0"));
            QCOMPARE(ofRows.unit(QStringLiteral("M1099")), QStringLiteral("c\u00b8i"));
        }
    }
};

PARV_TEST(EBcLookupsTest)
#include "tst_bc18lookups.moc"
