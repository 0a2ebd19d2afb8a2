#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "settlement/engine/EngineStep.h"

#include <QObject>
#include <QTest>

// A step's failure must come back as its text, never as a window: the run driver shows one message.
class EngineStepTest : public QObject
{
    Q_OBJECT

private slots:
    void failureIsAnsweredNotShown_data() { TestDatabase::addKindRows(); }
    void failureIsAnsweredNotShown();
    void statementsNameTheirStep_data() { TestDatabase::addKindRows(); }
    void statementsNameTheirStep();
};

void EngineStepTest::failureIsAnsweredNotShown()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // any window would fail the test
    const qint32 key = box.batch(3);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET NGAY_BD_TL = ? WHERE _DLanThanhLyID = ?"),
             {QDate(2024, 5, 6), key});
    const QString location = ThanhLyE::stepLocation("E1_KhoiTao_NPLNHAP");
    QCOMPARE(location, QStringLiteral("Module:ThanhLy\\Sub:E1_KhoiTao_NPLNHAP()\\"));

    ThanhLyE::EngineBatch read;
    QCOMPARE(ThanhLyE::runStep(location, [&] { read = ThanhLyE::readBatch(key); }), QString());
    QCOMPARE(read.lanTL, 3);
    QCOMPARE(read.maDV, QString::fromLatin1(SettlementSandbox::kEnterprise));
    QCOMPARE(read.ngayBD, QDate(2024, 5, 6));

    QCOMPARE(ThanhLyE::runStep(location, [&] { ThanhLyE::readBatch(key + 100); }),
             location + QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
    const QString failed
        = ThanhLyE::runStep(location, [] { ThanhLyE::exec(QStringLiteral("DELETE FROM NO_SUCH_TABLE")); });
    QVERIFY(failed.startsWith(location));
    QVERIFY(failed.size() > location.size());
}

// A server's statement log shows a prepared statement by its handle alone: its text names the
// step that sent it, and the engine whose tables it went to, and still runs on either database.
void EngineStepTest::statementsNameTheirStep()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3);
    const auto sent = [] { return gConn().lastSql(); };
    const QString outer = ThanhLyE::stepLocation("E_Chay_TL");
    const QString inner = ThanhLyE::stepLocation("E1_KhoiTao_NPLNHAP");
    QStringList seen;
    QCOMPARE(ThanhLyE::runStep(outer,
                               [&] {
                                   QCOMPARE(ThanhLyE::readBatch(key).lanTL, 3);
                                   seen << sent();
                                   QCOMPARE(ThanhLyE::runStep(inner,
                                                              [&] {
                                                                  ThanhLyE::readBatch(key);
                                                                  seen << sent();
                                                                  const ThanhLyE::TargetScope first(
                                                                      ThanhLyE::EngineTarget{});
                                                                  ThanhLyE::readBatch(key);
                                                                  seen << sent();
                                                              }),
                                            QString());
                                   ThanhLyE::exec(QStringLiteral("UPDATE DLANTHANHLY SET LAN_TL = LAN_TL "
                                                                 "WHERE _DLanThanhLyID = ?"),
                                                  {key});
                                   seen << sent();
                               }),
             QString());
    QCOMPARE(seen.size(), 4);
    QVERIFY2(seen.at(0).endsWith(QStringLiteral(" /* engine2: E_Chay_TL */")), qPrintable(seen.at(0)));
    QVERIFY2(seen.at(1).endsWith(QStringLiteral(" /* engine2: E1_KhoiTao_NPLNHAP */")),
             qPrintable(seen.at(1)));
    QVERIFY2(seen.at(2).endsWith(QStringLiteral(" /* engine1: E1_KhoiTao_NPLNHAP */")),
             qPrintable(seen.at(2)));
    QVERIFY2(seen.at(3).endsWith(QStringLiteral(" /* engine2: E_Chay_TL */")), qPrintable(seen.at(3)));
    // Outside a step a statement goes as it is written.
    ThanhLyE::readBatch(key);
    QVERIFY2(!sent().contains(QStringLiteral("/*")), qPrintable(sent()));
}

PARV_TEST(EngineStepTest)
#include "tst_enginestep.moc"
