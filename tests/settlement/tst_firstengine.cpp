#include "SampleWriter.h"
#include "SampleYear.h"
#include "TestRegistry.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"
#include "platform/data/ProcedureRegistry.h"
#include "settlement/DossierRuns.h"
#include "settlement/engine/EngineCarryOver.h"
#include "settlement/engine/EngineCompare.h"
#include "settlement/engine/EngineRun.h"
#include "settlement/engine/FirstEngine.h"
#include "tst_dossierhost.h"
#include "tst_settlementfixture.h"

#include <QObject>
#include <QTest>

namespace {

const SampleSettings kSettledYear{.seed = 11, .scale = 0.05, .settlement = true};

double sum(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    return box.scalar(sql, params).toDouble();
}

int count(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    return box.scalar(sql, params).toInt();
}

// The year before's stock, carried over for the second engine, is the first engine's too: both
// engines start the dossier from the same stock.
void carriedStockForFirstEngine(SettlementSandbox &box)
{
    const QString columns = QStringLiteral(
        "MA_DV, _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, TON, MA_NPL, MA_PHU, IS_CHUYEN_TON, LUONG, DGIA_TT, "
        "NGAY_DK, NGAY_THN_THX, PHU_THU, THUE_TTDB, THUE_VAT, THUE_XNK, TRIGIA_THUKHAC, TS_TTDB, TS_VAT, TS_XNK, "
        "TYGIA_VND, TYLE_THUKHAC");
    box.exec(QStringLiteral("INSERT INTO DNPLNHAP (") + columns + QStringLiteral(") SELECT ") + columns
             + QStringLiteral(" FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1 ORDER BY ENPLNHAPID"));
}

const QStringList kPending = {
    QStringLiteral("TL_ThucHien_TLNPLXH_TH"), QStringLiteral("TL_ThucHien_TLNPLXH_PH"),
    QStringLiteral("TL_ThucHien_TLNPLTX_TH"), QStringLiteral("TL_ThucHien_TLNPLTX_PH"),
    QStringLiteral("TL_ThucHien_TLNPLNT_TH"), QStringLiteral("TL_ThucHien_TLNPLNT_PH"),
    QStringLiteral("TL_ThucHien_TLNPLSD_PH"), QStringLiteral("TL_ThucHien_TLNPLTH_TH"),
    QStringLiteral("TL_ThucHien_TLNPLSD_NPLAM")};

// The set-up and settlement procedures of the chain, in order, as the dossier window calls them
// with every option unticked, in one transaction.
QString runSettlingSteps(SettlementSandbox &box)
{
    if (!box.connection().beginTransaction()) {
        return QStringLiteral("no transaction");
    }
    for (const QString &name : kFirstEngineChain) {
        if (name.startsWith(QLatin1String("TL_KiemTra_")) || kPending.contains(name)) {
            continue;
        }
        const std::unique_ptr<Command> command = CreateCommand(name, true);
        command->setValue(QStringLiteral("@MADV"), SampleYear::enterpriseCode());
        command->setValue(QStringLiteral("@MAHQ"), SampleYear::officeCode());
        command->setValue(QStringLiteral("@LANTL"), 1);
        if (name == QLatin1String("TL_CapNhat_TRANGTHAI")) {
            command->setValue(QStringLiteral("@DELTA"), 1);
        }
        command->execute();
        const QString error = command->value(QStringLiteral("@ERRORSTRING")).toString();
        if (!error.isEmpty()) {
            box.connection().rollback();
            return name + QStringLiteral(": ") + error;
        }
    }
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1 WHERE LAN_TL = 1"));
    return box.connection().commit() ? QString() : QStringLiteral("no commit");
}

QString callDeletion(const QVariant &lanTL)
{
    const std::unique_ptr<Command> command = CreateCommand(QStringLiteral("TL_XoaThanhLy"), true);
    command->setValue(QStringLiteral("@MADV"), SampleYear::enterpriseCode());
    command->setValue(QStringLiteral("@MAHQ"), SampleYear::officeCode());
    command->setValue(QStringLiteral("@LANTL"), lanTL);
    command->execute();
    return command->value(QStringLiteral("@ERRORSTRING")).toString();
}

} // namespace

/// The first engine's chain on the synthetic year: it settles the dossier as the second engine
/// does, its stock can be carried over, and its deletion gives every table back.
class FirstEngineRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Procedures::registerAll();
        FirstEngine::installBodies();
    }
    void settlesAsTheSecondEngine_data() { TestDatabase::addKindRows(); }
    void settlesAsTheSecondEngine();
};

void FirstEngineRunTest::settlesAsTheSecondEngine()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    QString error;
    QVERIFY2(SampleWriter::write(db.connection(), SampleYear(kSettledYear), &error), qPrintable(error));
    Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
    Global::state().MaHQ = SampleYear::officeCode();
    const qint32 dossier = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    carriedStockForFirstEngine(box);
    const QString before = firstEngineTables(box);
    // The letters are the client's to back up and restore, as the dossier window does.
    TestHost host;
    host.key = dossier;
    host.number = 1;
    DossierRuns::UpdateThanhLyTK(host, 1);

    QCOMPARE(runSettlingSteps(box), QString());

    // Allocation rows numbered in allocation order, one unbroken range per raw material, with the
    // import office; the per-declaration stock says what its lines say.
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 AND LUONG_SD > 0")) > 0);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM (SELECT MA_NPL FROM DTLNPLSD WHERE LAN_TL = 1 "
                                       "GROUP BY MA_NPL HAVING MAX(STT) - MIN(STT) + 1 <> COUNT(*)) G")),
             0);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 "
                                       "AND (MA_HQN IS NULL OR MA_HQN <> MA_HQ)")),
             0);
    QVERIFY(qAbs(sum(box, QStringLiteral("SELECT SUM(TON) FROM DNPLNHAP_TL WHERE LAN_TL = 1"))
                 - sum(box, QStringLiteral("SELECT SUM(TON) FROM DNPLNHAP_TL_CT WHERE LAN_TL = 1")))
            < 1e-6);
    QVERIFY(qAbs(sum(box, QStringLiteral("SELECT SUM(TON) FROM DTLNPLTH WHERE LAN_TL = 1"))
                 - sum(box, QStringLiteral("SELECT SUM(TON) FROM DNPLNHAP_TL WHERE LAN_TL = 1")))
            < 1e-6);
    // What the allocation used is split at the 275-day term, the rest counted within it.
    QVERIFY(qAbs(sum(box, QStringLiteral("SELECT SUM(LUONG_SD) FROM DTLNPLSD WHERE LAN_TL = 1"))
                 - sum(box, QStringLiteral("SELECT SUM(XUAT_TR275 + XUAT_NG275) FROM DTLNPLSD WHERE LAN_TL = 1")))
            < 1e-6);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE XUAT_NG275 > 0 AND SO_NGAY_QH <= 0")),
             0);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLTX WHERE LAN_TL = 1 AND MA_HQN IS NOT NULL "
                                      "AND XUAT = LUONG_SD AND STT > 0"))
            > 0);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DDINHMUC_TT WHERE THANH_LY = 1")) > 0);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD D WHERE EXISTS (SELECT 1 FROM DDSTKXFIFO F "
                                       "WHERE F._DToKhaiMDID = D._DToKhaiMDID) AND COALESCE(D.THANH_LY, '') <> 'H'")),
             0);

    // The second engine on the same dossier finds no line and no raw material otherwise.
    QCOMPARE(ThanhLyE::E_Chay_TL(dossier), QString());
    dialogs.expectMessage(QStringLiteral("Cã 0 kh¸c nhau"), MsgResult::Ok);
    dialogs.expectMessage(QStringLiteral("Cã 0 kh¸c nhau"), MsgResult::Ok);
    QVERIFY(!ThanhLyE::E_DoiChieu_TL(dossier).isEmpty());
    QVERIFY(!ThanhLyE::E_DoiChieu_TL_TheoNPL(dossier).isEmpty());
    QCOMPARE(ThanhLyE::E_XoaChay_TL(dossier), QString());

    // Its stock per goods line is carried over to the second engine as it stands, trusted.
    box.exec(QStringLiteral("DELETE FROM ENPLNHAP"));
    QCOMPARE(ThanhLyE::E_ChuyenTon_TL(), QString());
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("SOTK, MA_LH, NAMDK, MA_NPL, MA_PHU, TON")),
             box.rows(QStringLiteral("DNPLNHAP_TL_CT"), QStringLiteral("SOTK, MA_LH, NAMDK, MA_NPL, MA_PHU, TON"),
                      QStringLiteral("LAN_TL = 1")));

    // Deleting the run gives back every table; a second deletion is refused.
    QVERIFY(box.connection().beginTransaction());
    QCOMPARE(callDeletion(1), QString());
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0 WHERE LAN_TL = 1"));
    QVERIFY(box.connection().commit());
    DossierRuns::UpdateThanhLyTK(host, 0);
    QCOMPARE(firstEngineTables(box), before);
    QCOMPARE(callDeletion(1), QStringLiteral("LÇn thanh lý nµy ch\u00ada ch¹y, kh«ng thÓ xo¸ ch¹y l¹i"));
    QCOMPARE(callDeletion(7), QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
}

PARV_TEST(FirstEngineRunTest)
#include "tst_firstengine.moc"
