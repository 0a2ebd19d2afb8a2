#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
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

PARV_TEST(EngineStepTest)
#include "tst_enginestep.moc"
