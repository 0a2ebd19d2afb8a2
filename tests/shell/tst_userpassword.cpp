#include "TestRegistry.h"
#include "shell/UserPassword.h"

#include <QCryptographicHash>
#include <QTest>

class UserPasswordTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UserPassword::setIterationsForTesting(1000); }
    void cleanup() { UserPassword::setIterationsForTesting(0); }

    void newDigestsVerifyAndAreSalted_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QStringLiteral("secret");
        QTest::newRow("tcvn3") << QStringLiteral("m\u00a8t kh\u00b8u");
        QTest::newRow("dollar inside") << QStringLiteral("a$b$c$d");
    }
    void newDigestsVerifyAndAreSalted()
    {
        QFETCH(QString, password);
        const QString first = UserPassword::hashPassword(password);
        const QString second = UserPassword::hashPassword(password);
        QVERIFY(first.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
        QVERIFY(first != second);
        QVERIFY(first.size() <= 255); // fits SYSAPPUSER.PassWord
        QVERIFY(UserPassword::verifyPassword(password, first));
        QVERIFY(UserPassword::verifyPassword(password, second));
        QVERIFY(!UserPassword::verifyPassword(password + QLatin1Char(' '), first));
        QVERIFY(!UserPassword::needsRehash(first));
    }

    void oldMd5DigestsVerifyOnceAndAskForReplacement()
    {
        const QString password = QStringLiteral("abc");
        const QString md5 = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
        QVERIFY(UserPassword::verifyPassword(password, md5));
        QVERIFY(UserPassword::verifyPassword(password, md5.toUpper()));
        QVERIFY(!UserPassword::verifyPassword(QStringLiteral("abd"), md5));
        QVERIFY(UserPassword::needsRehash(md5));
        // the empty password of a user created by an earlier release
        QVERIFY(UserPassword::verifyPassword(QString(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")));
        // TCVN3 characters hash as their one byte each
        const QString tcvn = QStringLiteral("\u00b8\u00ab");
        const QString tcvnMd5 = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray("\xb8\xab"), QCryptographicHash::Md5).toHex());
        QVERIFY(UserPassword::verifyPassword(tcvn, tcvnMd5));
    }

    void malformedDigestsNeverMatch_data()
    {
        QTest::addColumn<QString>("stored");
        const QString good = UserPassword::hashPassword(QStringLiteral("x"));
        const QStringList parts = good.split(QLatin1Char('$'));
        QTest::newRow("null") << QString();
        QTest::newRow("clear text") << QStringLiteral("x");
        QTest::newRow("31 hex") << QStringLiteral("900150983cd24fb0d6963f7d28e17f7");
        QTest::newRow("32 not hex") << QStringLiteral("900150983cd24fb0d6963f7d28e17f7z");
        QTest::newRow("other scheme")
            << QString(good).replace(QLatin1String("sha256"), QLatin1String("sha1"));
        QTest::newRow("zero iterations")
            << (parts[0] + QLatin1String("$0$") + parts[2] + QLatin1Char('$') + parts[3]);
        QTest::newRow("huge iterations")
            << (parts[0] + QLatin1String("$999999999$") + parts[2] + QLatin1Char('$') + parts[3]);
        QTest::newRow("bad base64") << (parts[0] + QLatin1Char('$') + parts[1] + QLatin1String("$!!$")
                                        + parts[3]);
        QTest::newRow("short digest") << (parts[0] + QLatin1Char('$') + parts[1] + QLatin1Char('$') + parts[2]
                                          + QLatin1String("$AAAA"));
        QTest::newRow("missing part")
            << (parts[0] + QLatin1Char('$') + parts[1] + QLatin1Char('$') + parts[2]);
    }
    void malformedDigestsNeverMatch()
    {
        QFETCH(QString, stored);
        QVERIFY(!UserPassword::verifyPassword(QStringLiteral("x"), stored));
        QVERIFY(UserPassword::needsRehash(stored));
    }

    void fewerIterationsThanNowAskForReplacement()
    {
        const QString weak = UserPassword::hashPassword(QStringLiteral("pw"));
        UserPassword::setIterationsForTesting(2000);
        QVERIFY(UserPassword::verifyPassword(QStringLiteral("pw"), weak));
        QVERIFY(UserPassword::needsRehash(weak));
        QVERIFY(!UserPassword::needsRehash(UserPassword::hashPassword(QStringLiteral("pw"))));
    }
};

PARV_TEST(UserPasswordTest)

#include "tst_userpassword.moc"
