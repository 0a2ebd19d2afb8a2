#include "SmallYear.h"
#include "TestRegistry.h"
#include "declarations/forms/DeclarationReplies.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "tst_settlementexchangefixture.h"

#include <QTest>

namespace {

const QString ConfirmSend = QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i");

/// Ticks or unticks the schedule in the list bound to the grid, as its tick box does.
void tick(clsThanhLyForm &c, const char *code, bool on)
{
    const RecordsetPtr rs = c.schedules();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->value(QStringLiteral("MaBK")).toString() == QLatin1String(code)) {
            rs->setValue(QStringLiteral("IsSelected"), on ? 1 : 0);
        }
    }
}

/// "BK01=§· khai b¸o ..." of the grid's state column, as the clerk reads it (TCVN3).
QString gridStates(frmThanhly *w, std::initializer_list<int> rows)
{
    DataGrid *grid = w->grdBangKeKB();
    QStringList out;
    for (int row : rows) {
        out << VnText::fromScreen(grid->cellText(row, 1)) + QLatin1Char('=')
                   + VnText::fromScreen(grid->cellText(row, 3));
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

/// The dossier window of the synthetic year against the customs doubles, as a clerk drives it:
/// the number through the queue, three schedules declared (one left waiting in the countdown),
/// the window closed and opened again, the waiting one fetched, one cancelled directly.
class SettlementExchangeRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { frmHoiDeTiepTuc1::cycleCounter() = 0; }

    void windowRoad_data() { TestDatabase::addKindRows(); }
    void windowRoad()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(7, true)));
        ExchangeFixture f(db, false);
        SmallYear::logOn();
        f.key = f.scalar(QStringLiteral("SELECT MIN(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        f.exec(
            QStringLiteral("UPDATE KBTL SET TrangThai = 0, SoTN = NULL, KDT_WAITING = NULL, IsSelected = 0 "
                           "WHERE _DLanThanhLyID = ?"),
            {f.key});
        Global::state().gsKDTMode = QStringLiteral("Mode2");
        frmThanhly *w = f.open();
        ScriptedDialogs dialogs;

        // The number, through the queue.
        f.queue.enqueueBusinessReply(Replies::answered(Replies::number("41", "2025")), 1);
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("S« hå s¬ lµ:41"), MsgResult::Ok);
        w->button(QStringLiteral("cmDDangKySHS"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(VnText::text(w->txtSO_HS_TL()), QStringLiteral("41"));
        QCOMPARE(f.dossier(), QStringLiteral("41|2025|No|Thanh Cong"));

        // BK01, BK02 and BK06 declared; BK06 finds no answer and is stopped in the countdown.
        for (const char *code : {"BK01", "BK02", "BK06"}) {
            tick(f.c(), code, true);
        }
        f.queue.enqueueBusinessReply(Replies::answered(Replies::accepted()), 1);
        f.queue.enqueueBusinessReply(Replies::answered(Replies::accepted()), 1);
        dialogs.expectMessage(QStringLiteral("muèn khai b¸o c¸c b¶ng kª"), MsgResult::Yes);
        QString countdownText;
        dialogs.expectModal(countdown(&countdownText, true), QStringLiteral("frmHoiDeTiepTuc1"));
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 khai b\u00b8o: BK01, BK02\r- \u00a7ang ch\u00ea "
                                             "ph\u00b6n h\u00e5i c\u00f1a H\u00b6i quan: BK06"),
                              MsgResult::Ok);
        w->button(QStringLiteral("cmdKhaiBao"))->click();
        QCOMPARE(dialogs.pending(), 0);
        const QString declared = QStringLiteral("§· khai b¸o");
        const QString undeclared = QStringLiteral("Ch\u00ada khai b¸o");
        QCOMPARE(gridStates(w, {0, 1, 5}), QStringLiteral("BK01=") + declared + QStringLiteral(" BK02=")
                                               + declared + QStringLiteral(" BK06=") + undeclared);
        QCOMPARE(f.schedule("BK06"), QStringLiteral("0|NULL|Yes|") + DeclarationReplies::waitingText());

        // Closed and opened again: the reply button fetches what BK06 waits for.
        Forms::reset();
        w = f.open();
        f.queue.enqueueBusinessReply(Replies::answered(Replies::accepted()), 1);
        w->button(QStringLiteral("cmdXNKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.schedule("BK06"),
                 QStringLiteral("1|NULL|No|") + DeclarationReplies::registrationClosingText());

        // BK02 cancelled directly.
        Global::state().gsKDTMode = QStringLiteral("Mode1");
        tick(f.c(), "BK01", false);
        tick(f.c(), "BK06", false);
        f.customs.enqueueBusinessReply(Replies::accepted());
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 hu\u00fb khai b\u00b8o: BK02"), MsgResult::Ok);
        w->button(QStringLiteral("cmdHuyKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(gridStates(w, {0, 1, 5}), QStringLiteral("BK01=") + declared + QStringLiteral(" BK02=")
                                               + undeclared + QStringLiteral(" BK06=") + declared);
        QCOMPARE(f.queueRequests(), (QStringList{QStringLiteral("DANG_KY_TL_HO_SO 12/1"),
                                                 QStringLiteral("DANG_KY_TL_DSTKN 12/1"),
                                                 QStringLiteral("DANG_KY_TL_DSTKX 12/1"),
                                                 QStringLiteral("DANG_KY_TL_NPL_NKD 12/1")}));
        QCOMPARE(f.directRequests(), QStringList{QStringLiteral("HUY_TL_DSTKX")});
    }

    // The same road as customs' business answers it, one ledger behind both models: the number
    // and the schedules answered at their second request, the cancellation taken back directly.
    void roadAgainstCustoms_data() { TestDatabase::addKindRows(); }
    void roadAgainstCustoms()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(7, true)));
        ExchangeFixture f(db, false);
        SmallYear::logOn();
        f.key = f.scalar(QStringLiteral("SELECT MIN(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        f.exec(
            QStringLiteral("UPDATE KBTL SET TrangThai = 0, SoTN = NULL, KDT_WAITING = NULL, IsSelected = 0 "
                           "WHERE _DLanThanhLyID = ?"),
            {f.key});
        f.customs.shareBusiness(f.queue.sharedBusiness());
        f.customs.setAutomaticReplies(true);
        f.queue.setAutomaticReplies(true);
        Global::state().gsKDTMode = QStringLiteral("Mode2");
        frmThanhly *w = f.open();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("S« hå s¬ lµ:1"), MsgResult::Ok);
        w->button(QStringLiteral("cmDDangKySHS"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(f.dossier().startsWith(u"1|"), qPrintable(f.dossier()));

        for (const char *code : {"BK01", "BK02", "BK06"}) {
            tick(f.c(), code, true);
        }
        dialogs.expectMessage(QStringLiteral("muèn khai b¸o c¸c b¶ng kª"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 khai b\u00b8o: BK01, BK02, BK06"), MsgResult::Ok);
        w->button(QStringLiteral("cmdKhaiBao"))->click();
        QCOMPARE(dialogs.pending(), 0);
        // Each schedule keeps the receipt customs gave it, on its row and on the dossier's slip.
        QHash<QString, QString> receipts;
        for (const SettlementSchedule &s : f.queue.business().dossiers().value(0).schedules) {
            receipts.insert(s.schedule, QString::number(s.soTN));
        }
        for (const char *code : {"BK01", "BK02", "BK06"}) {
            const QString receipt = receipts.value(QString::fromLatin1(code));
            QVERIFY(!receipt.isEmpty());
            QCOMPARE(f.schedule(code), QStringLiteral("1|") + receipt + QStringLiteral("|No|")
                                           + DeclarationReplies::registrationClosingText());
            QCOMPARE(f.scalar(QStringLiteral("SELECT _SoTN") + QLatin1String(code)
                                  + QStringLiteral(" FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                              {f.key})
                         .toString(),
                     receipt);
        }

        Global::state().gsKDTMode = QStringLiteral("Mode1");
        tick(f.c(), "BK01", false);
        tick(f.c(), "BK06", false);
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 hu\u00fb khai b\u00b8o: BK02"), MsgResult::Ok);
        w->button(QStringLiteral("cmdHuyKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.schedule("BK02"),
                 QStringLiteral("0|NULL|No|") + DeclarationReplies::registrationClosingText());
        QVERIFY(
            f.scalar(QStringLiteral("SELECT _SoTNBK02 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {f.key})
                .isNull());
        const QList<DossierEntry> dossiers = f.queue.business().dossiers();
        QCOMPARE(dossiers.size(), 1);
        QStringList registered;
        for (const SettlementSchedule &s : dossiers.first().schedules) {
            registered << s.schedule;
        }
        QCOMPARE(registered, (QStringList{QStringLiteral("BK01"), QStringLiteral("BK06")}));
    }
};

PARV_TEST(SettlementExchangeRoadTest)
#include "tst_settlementexchangeroad.moc"
