#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "settlement/schedules/SettlementState.h"

#include <QObject>
#include <QTest>

class SettlementStateTest : public QObject
{
    Q_OBJECT

private slots:
    void stateByEngine_data();
    void stateByEngine();
    void passFlagFollowsTheTable_data() { TestDatabase::addKindRows(); }
    void passFlagFollowsTheTable();
};

void SettlementStateTest::stateByEngine_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("expected");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const QByteArray n = name.toLatin1();
        QTest::newRow(QByteArray(n + "/first engine, run").constData()) << kind << 1 << QString() << 1;
        QTest::newRow(QByteArray(n + "/first engine, closed").constData()) << kind << 401 << QString() << 401;
        QTest::newRow(QByteArray(n + "/second engine").constData()) << kind << 1 << QStringLiteral("V2") << 1;
        QTest::newRow(QByteArray(n + "/second engine, no state yet").constData())
            << kind << -100 << QStringLiteral("V2") << 0;
        QTest::newRow(QByteArray(n + "/no such batch").constData())
            << kind << -99 << QString() << int(SettlementState::kNoBatch);
    }
}

void SettlementStateTest::stateByEngine()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, state);
    QFETCH(QString, version);
    QFETCH(int, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    qint32 key = box.batch(7, state == -100 ? 0 : state, version);
    if (state == -100) {
        box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1, TRANG_THAI_V2 = NULL"));
    }
    if (state == -99) {
        key += 1000;
    }
    QCOMPARE(GetTrangThaiTL(key), expected);
}

void SettlementStateTest::passFlagFollowsTheTable()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    QList<std::pair<int, bool>> shown;
    SettlementState::setMarkerHook([&shown](int n, bool visible) { shown.append({n, visible}); });
    const qint32 key = box.batch(1);
    const qint32 other = box.batch(2);
    box.bk01(other, box.importDeclaration(10));
    SettlementState::setPassFlagFromTable(key, 1, QStringLiteral("DDSTKNFIFO"));
    SettlementState::setPassFlagFromTable(other, 1, QStringLiteral("DDSTKNFIFO"));
    SettlementState::setMarkerHook({});
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("LAN_TL, _PassBK01")),
             QStringLiteral("1|0\n2|1"));
    QCOMPARE(shown, (QList<std::pair<int, bool>>{{1, false}, {1, true}}));
}

PARV_TEST(SettlementStateTest)
#include "tst_settlementstate.moc"
