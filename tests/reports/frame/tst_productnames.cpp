#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "reports/frame/ProductNames.h"

#include <QTest>

namespace {

// Enterprise "DN1" at office "HQ1"; the same codes at another enterprise and another office
// hold other names, so a look-up that strays shows.
class ProductFixture : public Sandbox
{
public:
    static DossierKey dossier()
    {
        return {.enterprise = QStringLiteral("DN1"), .office = QStringLiteral("HQ1")};
    }

    explicit ProductFixture(TestDatabase &db)
        : Sandbox(db)
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('CAI', 'BO')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('CAI', ?), ('BO', NULL)"),
             {QStringLiteral("C\u00b8i")});
    }

    bool product(const QString &code, const QVariant &unicodeName, const QVariant &storedName,
                 const QString &unit, const QString &enterprise = QStringLiteral("DN1"),
                 const QString &office = QStringLiteral("HQ1"))
    {
        return exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, TEN_SP1, MA_DVT) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {enterprise, office, code, storedName, unicodeName, unit});
    }
};

} // namespace

/// The product name and unit look-ups of the report modules.
class ProductNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("reported"); // the look-up whose failure the clerk is shown
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", k.constData(), name) << kind;
            };
            row("own product") << QStringLiteral("SP1") << QStringLiteral("\u00c1o s\u01a1 mi")
                               << QStringLiteral("C\u00b8i") << QString();
            row("another enterprise's only") << QStringLiteral("SP2") << QString() << QString() << QString();
            row("another office's only") << QStringLiteral("SP3") << QString() << QString() << QString();
            row("an empty code") << QString() << QString() << QString() << QString();
            row("an apostrophe") << QStringLiteral("S'P") << QStringLiteral("Qu\u1ea7n")
                                 << QStringLiteral("C\u00b8i") << QString();
            // Not yet filled from the stored name: the stored name is what the product is called.
            row("Unicode name not filled") << QStringLiteral("SP4") << QStringLiteral("V\u00e1y")
                                           << QStringLiteral("C\u00b8i") << QString();
            row("no name at all") << QStringLiteral("SP5") << QString() << QStringLiteral("C\u00b8i")
                                  << QStringLiteral("GetTenSPByMa");
            row("unit not in the catalogue")
                << QStringLiteral("SP6") << QStringLiteral("M\u0169") << QString() << QString();
            row("unit without a name") << QStringLiteral("SP7") << QStringLiteral("T\u1ea5t") << QString()
                                       << QStringLiteral("GetTenDVTSP");
        }
    }
    void lookups()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, reported);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ProductFixture fx(db);
        const QString cai = QStringLiteral("CAI");
        QVERIFY(fx.product(QStringLiteral("SP1"), QStringLiteral("\u00c1o s\u01a1 mi"), QStringLiteral("x"),
                           cai));
        QVERIFY(fx.product(QStringLiteral("SP1"), QStringLiteral("Kh\u00e1c"), QStringLiteral("x"),
                           QStringLiteral("BO"), QStringLiteral("DN2")));
        QVERIFY(fx.product(QStringLiteral("SP2"), QStringLiteral("Kh\u00e1c"), QStringLiteral("x"), cai,
                           QStringLiteral("DN2")));
        QVERIFY(fx.product(QStringLiteral("SP3"), QStringLiteral("Kh\u00e1c"), QStringLiteral("x"), cai,
                           QStringLiteral("DN1"), QStringLiteral("HQ2")));
        QVERIFY(fx.product(QStringLiteral("S'P"), QStringLiteral("Qu\u1ea7n"), QStringLiteral("x"), cai));
        QVERIFY(fx.product(QStringLiteral("SP4"), QVariant(), QStringLiteral("V\u00b8y"), cai));
        QVERIFY(fx.product(QStringLiteral("SP5"), QVariant(), QVariant(), cai));
        QVERIFY(fx.product(QStringLiteral("SP6"), QStringLiteral("M\u0169"), QStringLiteral("x"),
                           QStringLiteral("XYZ")));
        QVERIFY(fx.product(QStringLiteral("SP7"), QStringLiteral("T\u1ea5t"), QStringLiteral("x"),
                           QStringLiteral("BO")));
        ScriptedDialogs dialogs;
        QString shownText;
        if (!reported.isEmpty()) {
            expectErrorWindow(dialogs, &shownText);
        }
        QCOMPARE(ThanhLyBCTT59::GetTenSPByMa(fx.dossier(), code), name);
        QCOMPARE(ThanhLyBCTT59::GetTenDVTSP(fx.dossier(), code), unit);
        QCOMPARE(dialogs.pending(), 0);
        if (!reported.isEmpty()) {
            const QString location = QStringLiteral("Class:ThanhLyBCTT59\\Sub:%1()\\").arg(reported);
            QVERIFY2(shownText.contains(location), qPrintable(shownText));
        }
    }

    void everyCallAsksAgain()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ProductFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1"), QStringLiteral("A"), QStringLiteral("A"),
                           QStringLiteral("CAI")));
        QCOMPARE(ThanhLyBCTT59::GetTenSPByMa(fx.dossier(), QStringLiteral("SP1")), QStringLiteral("A"));
        QCOMPARE(ThanhLyBCTT59::GetTenDVTSP(fx.dossier(), QStringLiteral("SP1")), QStringLiteral("C\u00b8i"));
        QVERIFY(fx.exec(QStringLiteral("UPDATE SSP SET TEN_SP1 = 'B', MA_DVT = 'XYZ'")));
        QCOMPARE(ThanhLyBCTT59::GetTenSPByMa(fx.dossier(), QStringLiteral("SP1")), QStringLiteral("B"));
        QCOMPARE(ThanhLyBCTT59::GetTenDVTSP(fx.dossier(), QStringLiteral("SP1")), QString());
    }
};

PARV_TEST(ProductNamesTest)
#include "tst_productnames.moc"
