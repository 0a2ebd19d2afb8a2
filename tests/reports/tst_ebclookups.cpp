#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "reports/circular79/ThanhLyE_BC.h"
#include "tst_ebcfixture.h"

#include <QTest>

// The stock left by re-export of a raw material after a second-engine batch.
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
                    {QStringLiteral("SOTKN"), f.at(0).toInt()},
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
        // Another batch has none.
        QCOMPARE(ThanhLyE_BC::GetLuongTonTX(EBcFixture::dossier(4), material), 0.0);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }
};

PARV_TEST(EBcLookupsTest)
#include "tst_ebclookups.moc"
