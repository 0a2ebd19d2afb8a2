#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "declarations/forms/DeclarationReplies.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "platform/widgets/VnText.h"
#include "tst_listexchangefixture.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

namespace R = DeclarationReplies;
namespace X = CatalogueListExchange;
using L = CatalogueList;

const QString ConfirmSend = QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i");
const QString Closed = R::registrationClosingText();

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

/// "type/function" of every message the queue received that is no reply request.
QStringList sentKinds(const CustomsQueueDouble &queue)
{
    QStringList out;
    for (const QueueMessage &m : queue.messages()) {
        if (!m.isReplyRequest()) {
            out << QStringLiteral("%1/%2").arg(m.type).arg(m.function);
        }
    }
    return out;
}

/// The countdown answered by a button: its text is kept.
std::function<int(QWidget *)> countdown(QString *shown, bool stop)
{
    return [shown, stop](QWidget *window) {
        auto *dialog = qobject_cast<frmHoiDeTiepTuc1 *>(window);
        *shown = dialog->txtMsg()->toPlainText();
        (stop ? dialog->cmdClose() : dialog->cmdLayNgay())->click();
        return 0;
    };
}

} // namespace

/// The lists' exchange against the customs doubles: the road of a list in both models, the
/// queue's reply cycle on a clock that does not wait, and what a failing transport leaves.
class ListExchangeRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { frmHoiDeTiepTuc1::cycleCounter() = 0; }

    // Queue model: registered at the second request, then asked twice: not yet, approved.
    // A norm list's approval puts customs' numbers into the norm headers.
    void queueRoad_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("items");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(": raw materials")))
                << kind << int(L::RawMaterials) << QStringLiteral("Khai b¸o nguyªn phô liÖu thµnh c«ng!")
                << QStringLiteral("NPL")
                << QStringList{QStringLiteral("5/1"), QStringLiteral("5/3"), QStringLiteral("5/3")}
                << QStringLiteral("2\n2\n2");
            QTest::newRow(qPrintable(kindName + QStringLiteral(": norms")))
                << kind << int(L::Norms) << QStringLiteral("Khai b¸o ®Þnh møc thµnh c«ng!")
                << QStringLiteral("§M")
                << QStringList{QStringLiteral("9/1"), QStringLiteral("9/3"), QStringLiteral("9/3")}
                << QStringLiteral("2\n2");
        }
    }
    void queueRoad()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, list);
        QFETCH(QString, first);
        QFETCH(QString, word);
        QFETCH(QStringList, sent);
        QFETCH(QString, items);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        f.queue.setAutomaticReplies(true);
        f.queue.business().setNextReceiptNumber(31);
        f.queue.business().setNextNormNumber(500);
        FakeListView view(L(list), f.keyOf(L(list)));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(first + QStringLiteral("\rS« tiÕp nhËn lµ:31"), MsgResult::Ok);
        X::KDT_DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L(list)), QStringLiteral("1|31|") + today() + QStringLiteral("|No|") + Closed);
        QCOMPARE(f.queue.messages().size(), 3); // the send, "not yet", the receipt
        QCOMPARE(f.waitWindows, 2);
        QCOMPARE(f.clock.pauses, 1);
        QCOMPARE(view.receiptNumber, QStringLiteral("31"));
        QCOMPARE(view.shownStates, (QStringList{QStringLiteral("0/Yes"), QStringLiteral("1/No")}));

        // The result command of a list that waits for nothing asks anew.
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("B¶ng khai b¸o ") + word
                                  + QStringLiteral(" ch\u00ada ®\u00adîc duyÖt "),
                              MsgResult::Ok);
        X::KDT_LayPhanHoi_TuHQ(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L(list)), QStringLiteral("1|31|") + today() + QStringLiteral("|No|") + Closed);
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(
            QStringLiteral("B¶ng khai b¸o ") + word + QStringLiteral(" ®· ®\u00adîc duyÖt "), MsgResult::Ok);
        X::KDT_LayPhanHoi_TuHQ(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L(list)), QStringLiteral("2|31|") + today() + QStringLiteral("|No|") + Closed);
        QCOMPARE(f.itemStates(L(list)), items);
        QCOMPARE(sentKinds(f.queue), sent);
        QCOMPARE(view.rememberedState(), 2);
        const QString headers
            = L(list) == L::Norms
                  ? QStringLiteral("DN1|P&2|501|%1\nDN1|P1|500|%1\nDN2|P1|1|NULL").arg(today())
                  : QStringLiteral("DN1|P&2|1|NULL\nDN1|P1|1|NULL\nDN2|P1|1|NULL");
        QCOMPARE(f.normHeaders(), headers);
        QCOMPARE(frmHoiDeTiepTuc1::cycleCounter(), qint16(0));
    }

    // Direct model: registered, not approved yet, cancelled; a product list's cancellation goes
    // through the queue as type 6.
    void directRoadAndCancellation_data() { TestDatabase::addKindRows(); }
    void directRoadAndCancellation()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        f.model("Mode1");
        f.customs.setAutomaticReplies(true);
        f.queue.setAutomaticReplies(true);
        f.queue.shareBusiness(f.customs.sharedBusiness()); // one customs office behind both
        f.customs.business().setNextReceiptNumber(8);
        FakeListView view(L::Products, f.products);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Khai b¸o s¶n phÈm thµnh c«ng!\rS« tiÕp nhËn lµ:8"),
                              MsgResult::Ok);
        X::DangKy(view);
        dialogs.expectMessage(QStringLiteral("B¶ng khai b¸o SP ch\u00ada ®\u00adîc duyÖt "), MsgResult::Ok);
        X::XNKB(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L::Products), QStringLiteral("1|8|") + today() + QStringLiteral("|No|NULL"));
        QCOMPARE(f.itemStates(L::Products), QStringLiteral("1\n1"));
        QCOMPARE(f.customs.messages().size(), 2);

        // Cancelled through the queue: nothing uses the products, so only the send is confirmed.
        f.model("Mode2");
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(R::cancellationText(), MsgResult::Ok);
        X::KDT_HuyKB(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L::Products), QStringLiteral("0|NULL|NULL|No|") + Closed);
        QCOMPARE(f.itemStates(L::Products), QStringLiteral("0\n0"));
        QCOMPARE(sentKinds(f.queue), QStringList{QStringLiteral("6/2")});
        QVERIFY(f.customs.business().listEntry(8)->cancelled);
        // Asked again, customs no longer knows the receipt: a refusal, recorded as one.
        f.model("Mode1");
        QVERIFY(f.setList(L::Products, 1, 8));
        dialogs.expectMessage(QStringLiteral("Møc lçi: 1"), MsgResult::Ok);
        X::XNKB(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L::Products), QStringLiteral("1|8|2026-03-01|No|") + Closed);
    }

    // Three passes without an answer: the countdown; going on fetches by the stored reference
    // with the second text; stopping leaves the list waiting, and the result command later
    // fetches that reference without sending anything new.
    void countdownAndLaterFetch()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        FakeListView view(L::RawMaterials, f.materials);
        ScriptedDialogs dialogs;
        QString firstText;
        QString secondText;
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectModal(countdown(&firstText, false), QStringLiteral("frmHoiDeTiepTuc1"));
        dialogs.expectModal(countdown(&secondText, true), QStringLiteral("frmHoiDeTiepTuc1"));
        X::KDT_DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(firstText.startsWith(VnText::toScreen(QStringLiteral(
            "HÖ thèng cña H¶i quan ®· nhËn ®\u00adîc d÷ liÖu nh\u00adng ch\u00ada cã tr¶ lêi"))));
        QVERIFY(firstText.endsWith(VnText::toScreen(QStringLiteral("ch\u00ada tr¶ lêi)"))));
        QVERIFY(secondText.startsWith(
            VnText::toScreen(QStringLiteral("HÖ thèng cña H¶i quan ch\u00ada cã ph¶n håi"))));
        QVERIFY(secondText.contains(VnText::toScreen(QStringLiteral("Xin vui lßng lÊy ph¶n håi sau"))));
        QCOMPARE(f.queue.messages().size(), 5); // the send, three passes, one more after the countdown
        QCOMPARE(f.waitWindows, 3);
        QCOMPARE(f.clock.pauses, 3);
        QCOMPARE(frmHoiDeTiepTuc1::cycleCounter(), qint16(0));
        QCOMPARE(f.listRow(L::RawMaterials), QStringLiteral("0|NULL|NULL|Yes|") + R::waitingText());
        QCOMPARE(view.rememberedWaiting(), QStringLiteral("Yes"));
        const QString reference = f.queue.messages().first().reference;
        QCOMPARE(f.scalar(QStringLiteral("SELECT KDT_REFERENCES FROM KBNPL")).toString(), reference);

        f.queue.setBusinessReplyFor(reference,
                                    QStringLiteral("<Root Err='no' TrangThai='yes'><SXXK TRANG_THAI="
                                                   "'THANH CONG'><DU_LIEU SO_TN='77'/></SXXK></Root>"));
        dialogs.expectMessage(QStringLiteral("S« tiÕp nhËn lµ:77"), MsgResult::Ok);
        X::KDT_LayPhanHoi_TuHQ(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.sends(), 1);
        QCOMPARE(f.listRow(L::RawMaterials),
                 QStringLiteral("1|77|") + today() + QStringLiteral("|No|") + Closed);
    }

    // A list without items: the direct model refuses it before building anything; the queue
    // sends a stored one with its item element empty.
    void listWithoutItems()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        QVERIFY(f.exec(QStringLiteral("UPDATE SNPL SET KBNPLID = NULL")));
        f.model("Mode1");
        f.customs.setAutomaticReplies(true);
        f.queue.setAutomaticReplies(true);
        f.queue.setNoAnswerYet(0);
        FakeListView view(L::RawMaterials, f.materials);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B¹n ph¶i chän NPL tr\u00adíc khi khai b¸o"), MsgResult::Ok);
        X::DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.customs.messages().size(), 0);
        f.model("mode1"); // any other spelling is the queue
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("S« tiÕp nhËn lµ:1"), MsgResult::Ok);
        X::KDT_DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(
            f.queue.messages().first().content.contains(QStringLiteral("<DU_LIEU><NPL/></DU_LIEU>"))
            || f.queue.messages().first().content.contains(QStringLiteral("<DU_LIEU><NPL></NPL></DU_LIEU>")));
        QCOMPARE(f.waitWindows, 1);
        QCOMPARE(f.clock.pauses, 0);
    }

    // A stop heard in the pause ends the passes: no countdown, the list waits with its reference.
    void stopInThePause()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        f.clock.stopAt = 2;
        FakeListView view(L::Norms, f.norms);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        X::KDT_DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.queue.messages().size(), 3); // the send and two passes
        QCOMPARE(f.waitWindows, 2);
        QCOMPARE(f.listRow(L::Norms), QStringLiteral("0|NULL|NULL|Yes|") + R::waitingText());
        QCOMPARE(frmHoiDeTiepTuc1::cycleCounter(), qint16(0));
    }

    // What the transport cannot do changes nothing: a service that cannot be reached, a queue
    // that refuses the message, a send declined; a reply request that fails leaves it waiting.
    void transportFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("row");
        const QString untouched = QStringLiteral("0|NULL|NULL|No|NULL");
        QTest::newRow("service not reachable") << QStringLiteral("unreachable") << untouched;
        QTest::newRow("queue refuses the message") << QStringLiteral("refused") << untouched;
        QTest::newRow("send declined") << QStringLiteral("declined") << untouched;
        QTest::newRow("new list is never sent") << QStringLiteral("unsaved") << untouched;
        QTest::newRow("reply request unreadable")
            << QStringLiteral("unreadable reply") << QStringLiteral("0|NULL|NULL|Yes|") + R::waitingText();
    }
    void transportFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, row);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListExchangeFixture f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        FakeListView view(L::RawMaterials, f.materials);
        ScriptedDialogs dialogs;
        if (failure == u"unsaved") {
            view.changed = true;
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi, h·y ghi tr\u00adíc khi khai b¸o"),
                                  MsgResult::Ok);
        } else {
            dialogs.expectMessage(ConfirmSend, failure == u"declined" ? MsgResult::No : MsgResult::Yes);
        }
        if (failure == u"unreachable") {
            Global::state().IPServer = QStringLiteral("127.0.0.1:9");
            dialogs.expectMessage(QStringLiteral("INTERNET"), MsgResult::Ok);
            expectErrorWindow(dialogs);
        } else if (failure == u"refused") {
            f.queue.refuseNext(CustomsQueueDouble::Step::Send, QStringLiteral("yes"), QStringLiteral("Sai"));
            dialogs.expectMessage(QStringLiteral("Sai"), MsgResult::Ok);
        } else if (failure == u"unreadable reply") {
            f.queue.answerMalformedNext(CustomsQueueDouble::Step::ReplyRequest);
            dialogs.expectMessage(QStringLiteral("MÉu tr¶ vÒ kh«ng ®óng"), MsgResult::Ok);
        }
        X::KDT_DangKy(view);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(L::RawMaterials), row);
        QCOMPARE(f.itemStates(L::RawMaterials), QStringLiteral("0\n0\n0"));
    }
};

PARV_TEST(ListExchangeRoadTest)
#include "tst_listexchangeroad.moc"
