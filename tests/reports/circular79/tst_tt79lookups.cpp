#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "reports/circular79/Tt79Lookups.h"

#include <QDate>
#include <QTest>

using namespace ThanhLyBCTT79;

namespace {

// Enterprise "DN1" at office "HQ1"; batch 3 holds its use and re-export results, another
// enterprise's rows with the same keys and another batch's beside them.
class LookupsFixture : public Sandbox
{
public:
    explicit LookupsFixture(TestDatabase &db)
        : Sandbox(db)
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
    }

    bool use(const char *enterprise, int batch, const char *code, const char *type, const QVariant &nhap,
             int stt)
    {
        return exec(
            QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, SOTKN, MA_LHN, "
                           "NAMDKN, NHAP, STT) VALUES (?, ?, 'HQ1', 'HQ9', ?, 10, ?, 2024, ?, ?)"),
            {QLatin1String(enterprise), batch, QLatin1String(code), QLatin1String(type), nhap, stt});
    }
    bool reexport(const char *enterprise, int batch, const char *code, const char *type, const QVariant &nhap,
                  int stt)
    {
        return exec(
            QStringLiteral("INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQN, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                           "NHAP, STT) VALUES (?, ?, 'HQ9', ?, 10, ?, 2024, ?, ?)"),
            {QLatin1String(enterprise), batch, QLatin1String(code), QLatin1String(type), nhap, stt});
    }
    bool priceLine(const char *type, int set, const char *subCode, const char *code, const QVariant &kb,
                   const QVariant &tt, const QVariant &rate)
    {
        return exec(
            QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, MA_NPL_SP, "
                           "DGIA_KB, DGIA_TT, TS_XNK) VALUES (10, ?, 'HQ1', 2024, ?, ?, ?, ?, ?, ?)"),
            {QLatin1String(type), set, QLatin1String(subCode), QLatin1String(code), kb, tt, rate});
    }
    bool declaration(const char *enterprise, int sotk, const char *type, const QVariant &registered)
    {
        return exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, _XorN) "
                                   "VALUES (?, ?, ?, 'HQ1', 2024, ?, 'N')"),
                    {QLatin1String(enterprise), sotk, QLatin1String(type), registered});
    }
};

QString priceText(const RecordsetPtr &rows)
{
    if (!rows) {
        return QStringLiteral("failed");
    }
    QStringList lines;
    for (; !rows->eof(); rows->moveNext()) {
        QStringList values;
        for (const char *column : {"DGIA_KB", "DGIA_TT", "TS_XNK"}) {
            const QVariant v = rows->value(QLatin1String(column));
            values << (v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble()));
        }
        lines << values.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char(';'));
}

} // namespace

/// The opening quantities of forms 19 and 19A, the price line of a goods line and the
/// registration date of an import declaration.
class Tt79LookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void openingQuantities_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("reexported");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const auto row = [&](const char *name, bool tx) -> QTestData & {
                return QTest::addRow("%s %s %s", k.constData(), tx ? "re-exports" : "uses", name)
                       << kind << tx;
            };
            const QString nt = QStringLiteral("NT");
            // The uses match the batch's office column, the re-exports the declaration's.
            row("first of two rows", false) << "3"
                                            << "A1" << nt << "HQ1"
                                            << "100";
            row("declaration's office", false) << "3"
                                               << "A1" << nt << "HQ9"
                                               << "";
            row("another batch", false) << "4"
                                        << "A1" << nt << "HQ1"
                                        << "999.5";
            row("null quantity", false) << "3"
                                        << "N0" << nt << "HQ1"
                                        << "0";
            row("another enterprise's row", false) << "3"
                                                   << "B2" << nt << "HQ1"
                                                   << "";
            row("apostrophes", false) << "3"
                                      << "A'2"
                                      << "N'T"
                                      << "HQ1"
                                      << "7.25";
            row("first of two rows", true) << "3"
                                           << "A1" << nt << "HQ9"
                                           << "30";
            row("batch's office", true) << "3"
                                        << "A1" << nt << "HQ1"
                                        << "";
            row("null quantity", true) << "3"
                                       << "N0" << nt << "HQ9"
                                       << "0";
            row("another enterprise's row", true) << "3"
                                                  << "B2" << nt << "HQ9"
                                                  << "";
            row("apostrophes", true) << "3"
                                     << "A'2"
                                     << "N'T"
                                     << "HQ9"
                                     << "8";
        }
    }
    // A raw material without a row is no failure: the empty text and no word to the clerk.
    void openingQuantities()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, reexported);
        QFETCH(QString, batch);
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QString, office);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        QVERIFY(fx.use("DN1", 3, "A1", "NT", 200, 2));
        QVERIFY(fx.use("DN1", 3, "A1", "NT", 100, 1));
        QVERIFY(fx.use("DN1", 4, "A1", "NT", 999.5, 1));
        QVERIFY(fx.use("DN1", 3, "N0", "NT", QVariant(), 1));
        QVERIFY(fx.use("DN2", 3, "B2", "NT", 50, 1));
        QVERIFY(fx.use("DN1", 3, "A'2", "N'T", 7.25, 1));
        QVERIFY(fx.reexport("DN1", 3, "A1", "NT", 40, 2));
        QVERIFY(fx.reexport("DN1", 3, "A1", "NT", 30, 1));
        QVERIFY(fx.reexport("DN1", 3, "N0", "NT", QVariant(), 1));
        QVERIFY(fx.reexport("DN2", 3, "B2", "NT", 50, 1));
        QVERIFY(fx.reexport("DN1", 3, "A'2", "N'T", 8, 1));
        ScriptedDialogs dialogs;
        const QString got = reexported ? GetLuongTonDauKyBCTT79_19_TX(batch, code, 10, type, office, 2024)
                                       : GetLuongTonDauKyBCTT79_19(batch, code, 10, type, office, 2024);
        QCOMPARE(got, expected);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }

    void aFailedOpeningQuantityIsReported_data()
    {
        QTest::addColumn<bool>("reexported");
        QTest::addColumn<QString>("location");
        QTest::newRow("uses") << false
                              << QStringLiteral("Class:ThanhLyBCTT79\\Sub:GetLuongTonDauKyBCTT79_19()\\");
        QTest::newRow("re-exports") << true
                                    << QStringLiteral(
                                           "Class:ThanhLyBCTT79\\Sub:GetLuongTonDauKyBCTT79_19_TX()\\");
    }
    void aFailedOpeningQuantityIsReported()
    {
        QFETCH(bool, reexported);
        QFETCH(QString, location);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        QVERIFY(fx.exec(
            QStringLiteral("DROP TABLE %1").arg(QLatin1String(reexported ? "DTLNPLTX" : "DTLNPLSD"))));
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        const QString batch = QStringLiteral("3");
        const QString code = QStringLiteral("A1");
        const QString type = QStringLiteral("NT");
        const QString office = QStringLiteral("HQ1");
        const QString got = reexported ? GetLuongTonDauKyBCTT79_19_TX(batch, code, 10, type, office, 2024)
                                       : GetLuongTonDauKyBCTT79_19(batch, code, 10, type, office, 2024);
        QCOMPARE(got, QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shownText.contains(location), qPrintable(shownText));
    }

    void priceLines_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subCode");
        QTest::addColumn<QString>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", k.constData(), name) << kind;
            };
            row("first sub-code") << "A1"
                                  << "NT"
                                  << "P1"
                                  << "2 3 10";
            row("second sub-code") << "A1"
                                   << "NT"
                                   << "P2"
                                   << "4 5 20";
            row("empty sub-code") << "A1"
                                  << "NT"
                                  << ""
                                  << "6 7 null";
            row("only in a later adjustment set") << "A1"
                                                  << "NT"
                                                  << "P3"
                                                  << "";
            row("another raw material") << "B1"
                                        << "NT"
                                        << "P1"
                                        << "";
            row("apostrophes") << "A'1"
                               << "N'T"
                               << "P'1"
                               << "1 1.5 5";
        }
    }
    void priceLines()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QString, subCode);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        QVERIFY(fx.priceLine("NT", 0, "P1", "A1", 2, 3, 10));
        QVERIFY(fx.priceLine("NT", 1, "P1", "A1", 20, 30, 100));
        QVERIFY(fx.priceLine("NT", 0, "P2", "A1", 4, 5, 20));
        QVERIFY(fx.priceLine("NT", 0, "", "A1", 6, 7, QVariant()));
        QVERIFY(fx.priceLine("NT", 1, "P3", "A1", 8, 9, 5));
        QVERIFY(fx.priceLine("N'T", 0, "P'1", "A'1", 1, 1.5, 5));
        ScriptedDialogs dialogs;
        QCOMPARE(priceText(GetDG_THUE2(code, 10, type, QStringLiteral("HQ1"), 2024, subCode)), expected);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }

    void registrationDates_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("sotk");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", k.constData(), name) << kind;
            };
            row("registered") << 10 << "NT"
                              << "05/03/2024";
            row("without a date") << 11 << "NT"
                                  << "";
            row("another enterprise's only") << 12 << "NT"
                                             << "";
            row("not found") << 99 << "NT"
                             << "";
            row("apostrophe") << 14 << "N'T"
                              << "31/12/2023";
        }
    }
    // The declaration is the current enterprise's; one not found is no failure.
    void registrationDates()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, sotk);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupsFixture fx(db);
        QVERIFY(fx.declaration("DN1", 10, "NT", QDate(2024, 3, 5)));
        QVERIFY(fx.declaration("DN1", 11, "NT", QVariant()));
        QVERIFY(fx.declaration("DN2", 12, "NT", QDate(2024, 4, 1)));
        QVERIFY(fx.declaration("DN1", 14, "N'T", QDate(2023, 12, 31)));
        ScriptedDialogs dialogs;
        QCOMPARE(GetNgayDangKyTK(sotk, type, 2024, QStringLiteral("HQ1")), expected);
        const RecordsetPtr header = GetTokhaiByKEY(sotk, type, 2024, QStringLiteral("HQ1"));
        QVERIFY(header);
        QCOMPARE(header->recordCount(), expected.isEmpty() && sotk != 11 ? 0 : 1);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }
};

PARV_TEST(Tt79LookupsTest)
#include "tst_tt79lookups.moc"
