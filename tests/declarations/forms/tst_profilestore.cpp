#include "../tst_profilefixture.h"
#include "TestRegistry.h"
#include "declarations/forms/ProfileStore.h"

#include <QSet>

class ProfileStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // 72 keys in the order the window writes them, each once (letter case aside), none with an
    // apostrophe.
    void keysAndTheirOrder()
    {
        QCOMPARE(ProfileKeys::importDeclaration().size(), 28);
        QCOMPARE(ProfileKeys::billOfLading().size(), 24);
        QCOMPARE(ProfileKeys::exportDeclaration().size(), 20);
        const QStringList all = ProfileKeys::all();
        QCOMPARE(all.size(), 72);
        QSet<QString> seen;
        for (const QString &key : all) {
            QVERIFY2(!key.contains(QLatin1Char('\'')), qPrintable(key));
            QVERIFY2(!seen.contains(key.toUpper()), qPrintable(key));
            seen.insert(key.toUpper());
        }
        QCOMPARE(all.first(), QStringLiteral("Ma_HQ_CK"));
        QCOMPARE(all.at(23), QStringLiteral("MA_CK_N"));
        QCOMPARE(all.at(27), QStringLiteral("SDKGH_N"));
        QCOMPARE(all.at(28), QStringLiteral("So_Chung_Tu"));
        QCOMPARE(all.at(51), QStringLiteral("Ten_Cang_Xep_Hang"));
        QCOMPARE(all.at(52), QStringLiteral("Ma_HQ_CK_X"));
        QCOMPARE(all.last(), QStringLiteral("SPTTT_X"));
    }

    // Dates are stored day first whatever the regional settings say, and read back the same.
    void datesAreDayFirstUnderAnyLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("United States") << QStringLiteral("en_US");
        QTest::newRow("Germany") << QStringLiteral("de_DE");
        QTest::newRow("Japan") << QStringLiteral("ja_JP");
        QTest::newRow("Vietnam") << QStringLiteral("vi_VN");
    }
    void datesAreDayFirstUnderAnyLocale()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const QDate date(2024, 3, 5);
        QCOMPARE(profileDateText(date), QStringLiteral("05/03/2024"));
        QCOMPARE(profileDate(QStringLiteral("05/03/2024")), date);
        QCOMPARE(profileDateText(QDate()), QString());
        QVERIFY(!profileDate(QString()).isValid());
        QLocale::setDefault(QLocale::c());
    }

    void everyKeyRoundTrips_data() { TestDatabase::addKindRows(); }
    void everyKeyRoundTrips()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        ProfileStore store;
        store.load(QStringLiteral("thuy"), true);
        QVERIFY(store.hasProfile());
        QVERIFY(!store.hasValues());
        // The profile row exists at once, with an empty name.
        QCOMPARE(
            fx.count(QStringLiteral("SELECT COUNT(*) FROM Profile WHERE NguoiDung = 'thuy' AND Ten = ''")),
            1);

        const QStringList keys = ProfileKeys::all();
        for (int i = 0; i < keys.size(); ++i) {
            store.setValue(keys.at(i), QStringLiteral("gi¸ trÞ %1 ").arg(i));
        }
        store.setValue(QStringLiteral("TENCH"), QString()); // empty, never NULL
        ProfileStore again;
        again.load(QStringLiteral("thuy"), true);
        QCOMPARE(again.valueCount(), 72);
        QCOMPARE(again.profileId(), store.profileId());
        for (int i = 0; i < keys.size(); ++i) {
            const QString expected
                = keys.at(i) == QLatin1String("TENCH") ? QString() : QStringLiteral("gi¸ trÞ %1 ").arg(i);
            QCOMPARE(again.value(keys.at(i)), expected);
        }
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue WHERE GiaTri IS NULL")), 0);

        // Keys meet whatever their letter case and apostrophes; a write renames the row to the
        // writer's spelling and adds none.
        QCOMPARE(again.value(QStringLiteral("Ma_CK_N")), again.value(QStringLiteral("MA_CK_N")));
        QCOMPARE(again.value(QStringLiteral("MA_'CK_N")), again.value(QStringLiteral("MA_CK_N")));
        again.setValue(QStringLiteral("Ma_CK_N"), QStringLiteral("HPH"));
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 72);
        QCOMPARE(fx.stored(QStringLiteral("Ma_CK_N")).toString(), QStringLiteral("HPH"));
        QCOMPARE(again.value(QStringLiteral("NO_SUCH_KEY")), QString());
    }

    // The import declaration reads the profile without creating one, and takes its dates day first.
    void importDeclarationReadsTheDefaults_data() { TestDatabase::addKindRows(); }
    void importDeclarationReadsTheDefaults()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        QVERIFY(!readImportDeclarationDefaults(QStringLiteral("thuy")).found);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM Profile")), 0);

        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ProfileStore store;
        store.load(QStringLiteral("thuy"), true);
        store.setValue(QStringLiteral("TENCH"), QStringLiteral("Ng\u00adêi nhËn"));
        store.setValue(QStringLiteral("MA_LH"), QStringLiteral("   "));
        store.setValue(QStringLiteral("NGAY_HD"), profileDateText(QDate(2024, 12, 1)));
        store.setValue(QStringLiteral("MA_CK_N"), QStringLiteral("hph"));
        const ImportDeclarationDefaults d = readImportDeclarationDefaults(QStringLiteral("thuy"));
        QVERIFY(d.found);
        QCOMPARE(d.TENCH, QStringLiteral("Ng\u00adêi nhËn"));
        QVERIFY(!d.hasMA_LH());
        QCOMPARE(d.NGAY_HD, QDate(2024, 12, 1));
        QVERIFY(!d.NGAY_HHHD.isValid());
        QCOMPARE(d.Ma_CK_N, QStringLiteral("hph"));
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM Profile")), 1);
    }
};

PARV_TEST(ProfileStoreTest)
#include "tst_profilestore.moc"
