#include "../tst_stagesfixture.h"

#include "TestRegistry.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "platform/dialogs/Dialogs.h"

namespace {

const QString kInSettlement = QStringLiteral("Tê khai ®· ®­îc ®­a vµo thanh lý nªn kh«ng thÓ söa (hoÆc xo¸)");

enum class Schedule { None, Imports, Exports };

} // namespace

// The permission rules, the CIF factor and the state letter of the stage machine.
class StageRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // A declaration on a schedule of a settlement batch may still be changed while the batch is
    // in state 0, but no longer deleted; past state 0 neither.
    void settlementProtectsTheDeclaration_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Schedule>("schedule");
        QTest::addColumn<int>("batchState");
        QTest::addColumn<bool>("batchOfAnotherOffice");
        QTest::addColumn<bool>("mayUpdate");
        QTest::addColumn<bool>("mayDelete");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row = [&name](const char *what) {
                return (name + QLatin1Char(' ') + QLatin1String(what)).toLocal8Bit();
            };
            QTest::newRow(row("on no schedule")) << kind << Schedule::None << 0 << false << true << true;
            QTest::newRow(row("BK01 batch 0")) << kind << Schedule::Imports << 0 << false << true << false;
            QTest::newRow(row("BK02 batch 0")) << kind << Schedule::Exports << 0 << false << true << false;
            QTest::newRow(row("BK01 batch 1")) << kind << Schedule::Imports << 1 << false << false << false;
            QTest::newRow(row("BK02 batch 1")) << kind << Schedule::Exports << 1 << false << false << false;
            QTest::newRow(row("BK02 batch -1")) << kind << Schedule::Exports << -1 << false << true << true;
            QTest::newRow(row("schedule of another office's batch"))
                << kind << Schedule::Imports << 1 << true << true << true;
        }
    }
    void settlementProtectsTheDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Schedule, schedule);
        QFETCH(int, batchState);
        QFETCH(bool, batchOfAnotherOffice);
        QFETCH(bool, mayUpdate);
        QFETCH(bool, mayDelete);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(1);
        const qint32 other = s.declaration(1);
        QVERIFY(s.exec(
            QStringLiteral(
                "INSERT INTO DLANTHANHLY (MA_DV, LAN_TL, MA_HQ, TRANG_THAI) VALUES ('0100100100', 3, ?, ?)"),
            {batchOfAnotherOffice ? QStringLiteral("C01B") : QStringLiteral("C34C"), batchState}));
        if (schedule == Schedule::Imports) {
            QVERIFY(s.exec(QStringLiteral("INSERT INTO DDSTKNFIFO (MA_DV, LAN_TL, _DToKhaiMDID, MA_HQ) "
                                          "VALUES ('0100100100', 3, ?, 'C34C')"),
                           {key}));
        } else if (schedule == Schedule::Exports) {
            QVERIFY(s.exec(QStringLiteral("INSERT INTO DDSTKXFIFO (MA_DV, LAN_TL, _DToKhaiMDID, MA_HQ) "
                                          "VALUES ('0100100100', 3, ?, 'C34C')"),
                           {key}));
        }
        clsToKhaiPro pro;
        ScriptedDialogs dialogs;
        if (!mayUpdate) {
            dialogs.expectMessage(kInSettlement, MsgResult::Ok);
        }
        QCOMPARE(pro.IsAllowUpdate(key), mayUpdate);
        if (!mayDelete) {
            dialogs.expectMessage(kInSettlement, MsgResult::Ok);
        }
        QCOMPARE(pro.IsAllowDelete(key), mayDelete);
        QCOMPARE(dialogs.pending(), 0);
        // Another declaration of the same enterprise is not held by it.
        QVERIFY(pro.IsAllowUpdate(other));
        QVERIFY(pro.IsAllowDelete(other));
    }

    // The factor is the sum of its two parts; 1 without a row; 0, reported, with an empty part.
    void cifFactor_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("term");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("reported");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" stored pair")))
                << kind << QStringLiteral("FOB") << 1.0325 << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" pair without a row")))
                << kind << QStringLiteral("EXW") << 1.0 << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" empty part")))
                << kind << QStringLiteral("CFR") << 0.0 << true;
        }
    }
    void cifFactor()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, term);
        QFETCH(double, expected);
        QFETCH(bool, reported);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        QVERIFY(s.exec(QStringLiteral("DELETE FROM DHESODOICIF")));
        QVERIFY(s.exec(QStringLiteral(
            "INSERT INTO DHESODOICIF (MA_GH, MA_PTVT, He_So_I, He_So_F) VALUES "
            "('FOB', '001', 0.0025, 1.03), ('CFR', '001', NULL, 1.01), ('FOB', '004', 1, 1)")));
        ScriptedDialogs dialogs;
        QString shown;
        if (reported) {
            expectErrorWindow(dialogs, &shown);
        }
        clsToKhaiPro pro;
        QCOMPARE(pro.GetHeSoCIF(term, QStringLiteral("001")), expected);
        QCOMPARE(dialogs.pending(), 0);
        if (reported) {
            QVERIFY2(shown.contains(QStringLiteral("Class:clsToKhaiPro\\Sub:GetHeSoCIF()\\")),
                     qPrintable(shown));
        }
    }

    // The state letter as stored; none is a reported failure.
    void stateLetter_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" received")))
                << kind << QVariant(QStringLiteral("E")) << QStringLiteral("E");
            QTest::newRow(qPrintable(name + QStringLiteral(" cancelled")))
                << kind << QVariant(QStringLiteral("H")) << QStringLiteral("H");
            QTest::newRow(qPrintable(name + QStringLiteral(" no letter")))
                << kind << QVariant(QMetaType::fromType<QString>()) << QString();
        }
    }
    void stateLetter()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(0);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ?"), {stored}));
        ScriptedDialogs dialogs;
        QString shown;
        if (expected.isEmpty()) {
            expectErrorWindow(dialogs, &shown);
        }
        clsToKhaiPro pro;
        QCOMPARE(pro.GetTTTK(key), expected);
        if (expected.isEmpty()) {
            QVERIFY(shown.contains(QStringLiteral("Class:clsToKhaiPro\\Sub:GetTTTK()\\")));
        }
    }
};

PARV_TEST(StageRulesTest)
#include "tst_stagesrules.moc"
