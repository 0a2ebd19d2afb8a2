#include "../tst_customsfixture.h"
#include "../tst_finderfixture.h"
#include "CustomsQueueDouble.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"

#include "catalogues/GoodsHooks.h"
#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "declarations/forms/DeclarationReplies.h"
#include "declarations/management/ClsQuanLyToKhaiForm.h"
#include "declarations/management/QuanLyToKhaiAuto.h"
#include "declarations/management/QuanLyToKhaiCatalogueLinks.h"
#include "declarations/management/QuanLyToKhaiExchange.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace DeclarationReplies;

const QString NotYet = QStringLiteral("<Root Err='no' TrangThai='no'>later</Root>");

QString answered(const QString &sxxk)
{
    return QStringLiteral("<Root Err='no' TrangThai='yes'>") + sxxk + QStringLiteral("</Root>");
}
QString listStatus(const QString &processing)
{
    return answered(
        QStringLiteral("<SXXK TRANG_THAI='THANH CONG'><DU_LIEU TRANG_THAI='%1'/></SXXK>").arg(processing));
}

/// The management window as the catalogue pass sees it: a working list of catalogue list rows
/// with the mark, the lock and the progress frame recorded. The declaration side is not used.
class FakePanel : public QuanLyToKhaiAccess, public QuanLyToKhaiCatalogueAccess
{
public:
    RecordsetPtr rs;
    QString kind = QStringLiteral("NPL");
    int locks = 0;
    int unlocks = 0;
    bool locked = false;
    int maximum = 0;
    int value = 0;
    int tickAllCleared = 0;
    QString count;
    QStringList inHand;

    void open()
    {
        rs = OpenRs(
            QStringLiteral("SELECT KB%1ID AS KBNPLID, SoTN, NgayKB, NgayTN, GhiChu, TrangThai, KDT_LASTINFO, "
                           "KDT_WAITING, KDT_REFERENCES FROM KB%1 ORDER BY KB%1ID")
                .arg(kind));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            rs->setValue(QStringLiteral("KDT_LASTINFO"), QStringLiteral("0"));
        }
        rs->moveFirst();
    }
    /// Marks the rows at these positions (from 1) as the grid's tick does.
    void mark(const QList<int> &positions)
    {
        for (const int p : positions) {
            rs->setAbsolutePosition(p);
            rs->setValue(QStringLiteral("KDT_LASTINFO"), -1);
        }
        rs->moveFirst();
    }
    /// The marks and shown states of the rows, in list order: "mark/state ...".
    QString shown() const
    {
        QStringList out;
        const RecordsetPtr copy = rs->clone();
        for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
            out << copy->value(QStringLiteral("KDT_LASTINFO")).toString() + QLatin1Char('/')
                       + copy->value(QStringLiteral("TrangThai")).toString();
        }
        return out.join(QLatin1Char(' '));
    }

    // QuanLyToKhaiCatalogueAccess
    RecordsetPtr catalogueList() const override { return rs; }
    QString catalogueKind() const override { return kind; }
    void lockUnlockAllNSD(bool enable) override
    {
        ++(enable ? unlocks : locks);
        locked = !enable;
    }
    void setListProgressMaximum(int m) override { maximum = m; }
    int listProgressMaximum() const override { return maximum; }
    void setListProgressValue(int v) override { value = v; }
    void setListResultCount(const QString &text) override { count = text; }
    void showListInHand(const QString &key, const QString &soTN) override
    {
        inHand << key + QLatin1Char('/') + soTN;
    }
    void clearTickAll() override { ++tickAllCleared; }
    void listRowChanged() override {}

    // QuanLyToKhaiAccess: the declaration side, which these passes never touch.
    RecordsetPtr workingList() const override { return nullptr; }
    QString directionLetter() const override { return {}; }
    void lockUnlockAll(bool) override { QFAIL("the declaration side is locked"); }
    void UpdateCoDuLieuTuHaiQuan(qint32, const QString &, const QString &) override {}
    void setProgressMaximum(int) override {}
    int progressMaximum() const override { return 0; }
    void setProgressValue(int) override {}
    void setResultCount(const QString &) override {}
    void showInHand(const QString &, const QString &) override {}
    void rowChanged() override {}
};

/// A clock that does not wait: it counts pauses and runs a step inside each.
class FakeClock : public WaitClock
{
public:
    int pauses = 0;
    std::function<void()> during;
    bool pause(int, const std::function<bool()> &stopRequested) override
    {
        ++pauses;
        if (during) {
            during();
        }
        return !stopRequested();
    }
};

/// One test: DN1 at C34C with its customs account, the customs doubles on 127.0.0.1 and the
/// catalogue passes over a fake panel.
class ListPassSandbox : public StageSandbox, public CustomsSetup
{
public:
    explicit ListPassSandbox(TestDatabase &db)
        : StageSandbox(db)
        , exchange(panel, clock, &panel)
    {
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDN = g.Key_TenDNCurr = QStringLiteral("Cong ty 1");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi cuc");
        Transport::settings().applicationKey = QStringLiteral("parvx0123456789012345678901234567890123");
    }

    /// A list of the kind (table KB + kind) with two catalogue rows pointing to it; its key.
    qint32 list(const QString &kind, int state, const QVariant &soTN = {}, const QVariant &ngayTN = {})
    {
        exec(QStringLiteral("INSERT INTO KB%1 (MA_DV, MA_HQ, TrangThai, SoTN, NgayTN, KDT_WAITING) "
                            "VALUES ('DN1', 'C34C', ?, ?, ?, 'No')")
                 .arg(kind),
             {state, soTN.isValid() ? soTN : QVariant(QMetaType::fromType<int>()),
              ngayTN.isValid() ? ngayTN : QVariant(QMetaType::fromType<QDate>())});
        const qint32 key = scalar(QStringLiteral("SELECT MAX(KB%1ID) FROM KB%1").arg(kind)).toInt();
        for (int i = 1; i <= 2; ++i) {
            const QString code = kind + QString::number(key) + QLatin1Char('_') + QString::number(i);
            if (kind == u"NPL") {
                exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TrangThai, KBNPLID) "
                                    "VALUES ('DN1', 'C34C', ?, ?, ?)"),
                     {code, state, key});
            } else {
                // A product is in a product list and a norm list at once, each with its own state.
                exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TrangThai, TrangThaiKBDM, %1) "
                                    "VALUES ('DN1', 'C34C', ?, ?, ?, ?)")
                         .arg(kind == u"SP" ? QStringLiteral("KBSPID") : QStringLiteral("KBDMID")),
                     {code, state, state, key});
            }
        }
        return key;
    }
    /// TrangThai|KDT_WAITING|KDT_LASTINFO of a list.
    QString stored(const QString &kind, qint32 key)
    {
        return rows(QStringLiteral("KB") + kind, QStringLiteral("TrangThai, KDT_WAITING, KDT_LASTINFO"),
                    QStringLiteral("KB%1ID = ?").arg(kind), {key});
    }
    /// The states of the catalogue rows of a list, "TrangThai" or "TrangThai/TrangThaiKBDM".
    QString items(const QString &kind, qint32 key)
    {
        if (kind == u"NPL") {
            return rows(QStringLiteral("SNPL"), QStringLiteral("TrangThai"), QStringLiteral("KBNPLID = ?"),
                        {key});
        }
        return rows(QStringLiteral("SSP"), QStringLiteral("TrangThai, TrangThaiKBDM"),
                    QStringLiteral("KB%1ID = ?").arg(kind), {key});
    }
    /// The business contents of the status questions sent (not the reply requests).
    QStringList questions() const
    {
        QStringList out;
        for (const QueueMessage &m : queue.messages()) {
            if (!m.isReplyRequest()) {
                out << m.content;
            }
        }
        return out;
    }

    FakePanel panel;
    FakeClock clock;
    QuanLyToKhaiExchange exchange;
};

QString joined(std::initializer_list<QAnyStringView> values)
{
    QStringList out;
    for (const QAnyStringView v : values) {
        out << v.toString();
    }
    return out.join(QLatin1Char('|'));
}

} // namespace

/// The reply pass over the marked catalogue lists (the panel's reply button) on a clock that
/// does not wait: what customs' answers leave on the lists and their catalogue rows, the
/// confirmation, stop, transport failure and the pending answer, on both databases.
class ManagementCataloguePassTest : public QObject
{
    Q_OBJECT

private slots:
    // No list, then no marked list: nothing is locked or sent; only the second says why.
    void nothingMarked_data() { TestDatabase::addKindRows(); }
    void nothingMarked()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        ScriptedDialogs dialogs;
        s.panel.open();
        s.exchange.KDT_LayPhanHoi_NSD();
        s.list(QStringLiteral("NPL"), 1);
        s.panel.open();
        dialogs.expectMessage(QStringLiteral("B¹n ch\u00ada chän dßng khai b¸o nµo"), MsgResult::Ok);
        s.exchange.KDT_LayPhanHoi_NSD();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.panel.locks, 0);
        QVERIFY(s.queue.messages().isEmpty());
    }

    // What one answer leaves, by the answer and the kind: the list row, its catalogue rows
    // (the norm list's products by their norm state only) and the grid row.
    void replyTable_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<int>("storedState");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("itemsAfter");
        const QString approved = QuanLyToKhaiExchange::listApprovedText();
        const QString fail = failedText();
        const QString wait = waitingText();
        struct Case
        {
            const char *name;
            const char *kind;
            int state;
            QStringList replies;
            QString message;
            QString after;
            QString itemsAfter;
        };
        const QString one = QStringLiteral("1\n1");
        const QList<Case> cases{
            {"raw materials processed",
             "NPL",
             1,
             {listStatus(QStringLiteral("DA_XU_LY"))},
             {},
             joined({"2", "No", approved}),
             QStringLiteral("2\n2")},
            {"products processed",
             "SP",
             1,
             {listStatus(QStringLiteral("DA_XU_LY"))},
             {},
             joined({"2", "No", approved}),
             QStringLiteral("2|1\n2|1")},
            {"norms processed",
             "DM",
             1,
             {listStatus(QStringLiteral("DA_XU_LY"))},
             {},
             joined({"2", "No", approved}),
             QStringLiteral("1|2\n1|2")},
            {"processed, already approved",
             "NPL",
             2,
             {listStatus(QStringLiteral("DA_XU_LY"))},
             {},
             joined({"2", "No", approved}),
             QStringLiteral("2\n2")},
            {"not processed yet",
             "NPL",
             1,
             {listStatus(QStringLiteral("CHUA_XU_LY"))},
             {},
             joined({"1", "Yes", wait}),
             one},
            {"no answer in three requests",
             "NPL",
             1,
             {NotYet, NotYet, NotYet},
             {},
             joined({"1", "Yes", wait}),
             one},
            {"customs error",
             "NPL",
             1,
             {answered(QStringLiteral("<SXXK TRANG_THAI='LOI'><DU_LIEU><TT_LOI><MA_LOI MUC_LOI='1'/>"
                                      "<MO_TA>sai</MO_TA></TT_LOI></DU_LIEU></SXXK>"))},
             {},
             joined({"1", "No", fail}),
             one},
            {"answer not understood",
             "SP",
             1,
             {answered(QStringLiteral("<SXXK TRANG_THAI='XYZ'/>"))},
             {},
             joined({"1", "No", fail}),
             QStringLiteral("1|1\n1|1")},
            {"queue error",
             "NPL",
             1,
             {QStringLiteral("<Root Err='yes' TrangThai='no'>loi 1</Root>")},
             queueErrorBoxText(QStringLiteral("loi 1")),
             joined({"1", "No", fail}),
             one},
            {"queue system error",
             "NPL",
             1,
             {QStringLiteral("<Root Err='yes:system' TrangThai='no'>x</Root>")},
             queueErrorBoxText(QStringLiteral("x")),
             joined({"1", "Yes", wait}),
             one},
            {"queue answer not understood",
             "NPL",
             1,
             {QStringLiteral("<Root Err='maybe' TrangThai='no'>x</Root>"), NotYet, NotYet},
             unrecognisedText(),
             joined({"1", "Yes", wait}),
             one},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::addRow("%s, %s", c.name, qPrintable(kindName))
                    << kind << QString::fromLatin1(c.kind) << c.state << c.replies << c.message << c.after
                    << c.itemsAfter;
            }
        }
    }
    void replyTable()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, listKind);
        QFETCH(int, storedState);
        QFETCH(QStringList, replies);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QFETCH(QString, itemsAfter);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        const qint32 key = s.list(listKind, storedState, 7, QDate(2025, 6, 30));
        s.panel.kind = listKind;
        s.panel.open();
        s.panel.mark({1});
        for (const QString &r : replies) {
            s.queue.enqueueBusinessReply(r);
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        if (!message.isEmpty()) {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        s.exchange.KDT_LayPhanHoi_NSD();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.stored(listKind, key), after);
        QCOMPARE(s.items(listKind, key), itemsAfter);
        QCOMPARE(s.panel.shown(), QStringLiteral("0/") + after.left(1));
        // The question names the kind and the list's receipt; the reference waits for its answer.
        const QStringList questions = s.questions();
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains(QStringLiteral("YEU_CAU=\"LAY_TT_") + listKind + QLatin1Char('"')),
                 qPrintable(questions[0]));
        QVERIFY2(questions[0].contains(QStringLiteral("<DU_LIEU SO_TN=\"7\" NAM_TN=\"2025\"/>")),
                 qPrintable(questions[0]));
        QCOMPARE(s.queue.messages()[0].type, 9);
        QCOMPARE(s.queue.messages()[0].function, 3);
        QCOMPARE(s.queue.messages().size(), 1 + qMin(3, int(replies.size())));
    }

    // The status question as built, before the transport normalises it: names made safe, the
    // receipt of the list or the substitute for none.
    void statusQuestionText_data()
    {
        QTest::addColumn<QVariant>("soTN");
        QTest::addColumn<QVariant>("ngayTN");
        QTest::addColumn<QString>("data");
        QTest::newRow("no receipt") << QVariant() << QVariant() << QStringLiteral("SO_TN='0' NAM_TN='2000'");
        QTest::newRow("receipt") << QVariant(12) << QVariant(QDate(2024, 12, 31))
                                 << QStringLiteral("SO_TN='12' NAM_TN='2024'");
        QTest::newRow("receipt without its date")
            << QVariant(12) << QVariant() << QStringLiteral("SO_TN='12' NAM_TN=''");
    }
    void statusQuestionText()
    {
        QFETCH(QVariant, soTN);
        QFETCH(QVariant, ngayTN);
        QFETCH(QString, data);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        Global::state().Key_TenDNCurr = QStringLiteral(" C&ty 'A' <B> ");
        Global::state().TenHQ = QStringLiteral("H¶i quan");
        const qint32 key = s.list(QStringLiteral("SP"), 1, soTN, ngayTN);
        s.panel.kind = QStringLiteral("SP");
        QCOMPARE(
            s.exchange.listStatusMessage(key),
            QStringLiteral("<Root xmlns:sql='urn:schemas-microsoft-com:mapping-schema' "
                           "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                           "xsi:noNamespaceSchemaLocation='SXXK_NSD_XNKB.xsd' type='SXXK'>"
                           "<SXXK PHIEN_BAN_CHINH='1.165' PHIEN_BAN_PHU='00' YEU_CAU='LAY_TT_SP'><THONG_TIN>"
                           "<DON_VI_GUI MA_DV='DN1' TEN_DV='C&amp;ty morvane123456789Amorvane123456789 "
                           "&lt;B&gt;'/><HQ_NHAN MA_HQ='C34C' TEN_HQ='H\u1ea3i quan'/></THONG_TIN><DU_LIEU ")
                + data + QStringLiteral("/></SXXK></Root>"));
    }

    // Two of three lists marked: the first question asks to confirm, the second does not; the
    // list without a receipt is asked under 0/2000; at the end every mark is cleared, the
    // tick-all boxes too, and the bar is full.
    void twoMarkedLists_data() { TestDatabase::addKindRows(); }
    void twoMarkedLists()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        const qint32 first = s.list(QStringLiteral("NPL"), 1);
        const qint32 skipped = s.list(QStringLiteral("NPL"), 1, 8, QDate(2025, 1, 2));
        const qint32 last = s.list(QStringLiteral("NPL"), 1, 9);
        s.panel.open();
        s.panel.mark({1, 3});
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("DA_XU_LY")));
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("CHUA_XU_LY")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        const QString before = s.stored(QStringLiteral("NPL"), skipped);
        s.exchange.KDT_LayPhanHoi_NSD();

        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.panel.shown(), QStringLiteral("0/2 0/1 0/1"));
        QCOMPARE(s.stored(QStringLiteral("NPL"), first).left(5), QStringLiteral("2|No|"));
        QCOMPARE(s.stored(QStringLiteral("NPL"), skipped), before);
        QCOMPARE(s.stored(QStringLiteral("NPL"), last).left(6), QStringLiteral("1|Yes|"));
        const QStringList questions = s.questions();
        QCOMPARE(questions.size(), 2);
        QVERIFY(questions[0].contains(QStringLiteral("<DU_LIEU SO_TN=\"0\" NAM_TN=\"2000\"/>")));
        // A receipt number without its date is asked with an empty year.
        QVERIFY(questions[1].contains(QStringLiteral("<DU_LIEU SO_TN=\"9\" NAM_TN=\"\"/>")));
        QCOMPARE(s.panel.inHand, QStringList({QString::number(first) + QStringLiteral("/"),
                                              QString::number(last) + QStringLiteral("/9")}));
        QCOMPARE(s.clock.pauses, 1); // none after the last list
        QCOMPARE(s.panel.locks, 1);
        QCOMPARE(s.panel.unlocks, 1);
        QVERIFY(!s.panel.locked);
        QCOMPARE(s.panel.maximum, 3);
        QCOMPARE(s.panel.value, s.panel.maximum);
        QCOMPARE(s.panel.count, QStringLiteral("2"));
        QCOMPARE(s.panel.tickAllCleared, 1);
        QVERIFY(s.exchange.isShowMess());
    }

    // The count and the bar follow the lists asked about, not the rows passed, and no pause
    // follows the last list to ask; a button pass clears the marks once it has gone through or
    // was stopped, never after the transport gave nothing; the timed pass leaves them alone.
    void countsListsAndClearsMarks_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<int>("stopAtPause"); // 0: never stopped
        QTest::addColumn<int>("silentAt");    // the list whose question gets nothing; 0: none
        QTest::addColumn<bool>("result");     // a button pass answers nothing: true
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("tickAllCleared");
        struct Case
        {
            const char *name;
            bool timed;
            QList<int> marks;
            int stopAtPause;
            int silentAt;
            bool result;
            int questions;
            int pauses;
            const char *count;
            int maximum;
            int value;
            const char *shown;
            int tickAllCleared;
        };
        const QList<Case> cases{
            {"first and last marked", false, {1, 3}, 0, 0, true, 2, 1, "2", 3, 3, "0/1 0/1 0/1", 1},
            {"only the first marked", false, {1}, 0, 0, true, 1, 0, "1", 2, 2, "0/1 0/1 0/1", 1},
            {"only the middle marked", false, {2}, 0, 0, true, 1, 0, "1", 2, 2, "0/1 0/1 0/1", 1},
            {"stopped in the first pause", false, {1, 2, 3}, 1, 0, true, 1, 1, "1", 4, 4, "0/1 0/1 0/1", 1},
            {"nothing for the second list",
             false,
             {1, 2, 3},
             0,
             2,
             true,
             2,
             1,
             "1",
             4,
             2,
             "-1/1 -1/1 -1/1",
             0},
            {"timed: every list, marked or not", true, {2}, 0, 0, true, 3, 2, "3", 4, 4, "0/1 -1/1 0/1", 0},
            {"timed: stopped in the second pause",
             true,
             {2},
             2,
             0,
             false,
             2,
             2,
             "2",
             4,
             4,
             "0/1 -1/1 0/1",
             0},
            {"timed: nothing for the second list",
             true,
             {2},
             0,
             2,
             false,
             2,
             1,
             "1",
             4,
             2,
             "0/1 -1/1 0/1",
             0},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::addRow("%s, %s", c.name, qPrintable(kindName))
                    << kind << c.timed << c.marks << c.stopAtPause << c.silentAt << c.result << c.questions
                    << c.pauses << QString::fromLatin1(c.count) << c.maximum << c.value
                    << QString::fromLatin1(c.shown) << c.tickAllCleared;
            }
        }
    }
    void countsListsAndClearsMarks()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, timed);
        QFETCH(QList<int>, marks);
        QFETCH(int, stopAtPause);
        QFETCH(int, silentAt);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        for (int soTN = 1; soTN <= 3; ++soTN) {
            s.list(QStringLiteral("NPL"), 1, soTN);
            s.queue.enqueueBusinessReply(listStatus(QStringLiteral("CHUA_XU_LY")));
        }
        s.panel.open();
        s.panel.mark(marks);
        // The pause before a list is where its question is made to get nothing.
        if (silentAt == 1) {
            s.queue.answerMalformedNext(CustomsQueueDouble::Step::Send);
        }
        s.clock.during = [&] {
            if (s.clock.pauses == stopAtPause) {
                s.exchange.stop();
            }
            if (s.clock.pauses + 1 == silentAt) {
                s.queue.answerMalformedNext(CustomsQueueDouble::Step::Send);
            }
        };
        ScriptedDialogs dialogs;
        if (!timed) {
            dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        }
        if (silentAt != 0) {
            dialogs.expectMessage(QStringLiteral("tr\u00b6 v\u00d2 kh\u00abng"), MsgResult::Ok);
        }

        bool result = true;
        if (timed) {
            result = s.exchange.KDT_TuDongLayPhanHoiDM();
        } else {
            s.exchange.KDT_LayPhanHoi_NSD();
        }
        QCOMPARE(dialogs.pending(), 0);
        QTEST(result, "result");
        QTEST(int(s.questions().size()), "questions");
        QTEST(s.clock.pauses, "pauses");
        QTEST(s.panel.count, "count");
        QTEST(s.panel.maximum, "maximum");
        QTEST(s.panel.value, "value");
        QTEST(s.panel.shown(), "shown");
        QTEST(s.panel.tickAllCleared, "tickAllCleared");
        QCOMPARE(s.panel.locks, 1);
        QCOMPARE(s.panel.unlocks, 1);
        QVERIFY(!s.exchange.isRunning());
        QVERIFY(s.exchange.isShowMess());
    }

    // The stop button heard in the pause ends the pass after the list in hand, the normal way.
    void stopInThePause_data() { TestDatabase::addKindRows(); }
    void stopInThePause()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        s.list(QStringLiteral("SP"), 1, 4);
        const qint32 never = s.list(QStringLiteral("SP"), 1, 5);
        s.panel.kind = QStringLiteral("SP");
        s.panel.open();
        s.panel.mark({1, 2});
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("CHUA_XU_LY")));
        s.clock.during = [&] { s.exchange.stop(); };
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        s.exchange.KDT_LayPhanHoi_NSD();
        QCOMPARE(s.questions().size(), 1);
        QCOMPARE(s.stored(QStringLiteral("SP"), never), joined({"1", "No", "NULL"}));
        QCOMPARE(s.panel.shown(), QStringLiteral("0/1 0/1"));
        QCOMPARE(s.panel.value, s.panel.maximum);
        QCOMPARE(s.panel.unlocks, 1);
        QVERIFY(!s.exchange.isRunning());
    }

    // The transport gives nothing (the confirmation declined, the service out of reach): the
    // pass ends at once, unlocked, with the marks and the bar as they were.
    void transportFailureKeepsMarks_data() { TestDatabase::addKindRows(); }
    void transportFailureKeepsMarks()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        const qint32 first = s.list(QStringLiteral("DM"), 1);
        s.list(QStringLiteral("DM"), 1);
        s.panel.kind = QStringLiteral("DM");
        s.panel.open();
        s.panel.mark({1, 2});
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::No);
        s.exchange.KDT_LayPhanHoi_NSD();
        QVERIFY(s.queue.messages().isEmpty());
        QCOMPARE(s.panel.shown(), QStringLiteral("-1/1 -1/1"));
        QCOMPARE(s.stored(QStringLiteral("DM"), first), joined({"1", "No", "NULL"}));
        QCOMPARE(s.panel.unlocks, 1);
        QCOMPARE(s.panel.value, 1);
        QCOMPARE(s.panel.tickAllCleared, 0);

        Global::state().IPServer = QStringLiteral("127.0.0.1:9");
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("INTERNET"), MsgResult::Ok);
        expectErrorWindow(dialogs);
        s.exchange.KDT_LayPhanHoi_NSD();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.panel.shown(), QStringLiteral("-1/1 -1/1"));
        QCOMPARE(s.panel.unlocks, 2);
        QVERIFY(!s.panel.locked);
    }

    // A list whose question got no answer yet is asked again by its reference, without a new
    // question, while it is the list last taken up; once an answer came (not processed yet),
    // the next pass asks anew.
    void pendingAnswerByReference_data() { TestDatabase::addKindRows(); }
    void pendingAnswerByReference()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        const qint32 key = s.list(QStringLiteral("NPL"), 1, 3);
        s.panel.open();
        s.panel.mark({1});
        for (int i = 0; i < 3; ++i) {
            s.queue.enqueueBusinessReply(NotYet);
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        s.exchange.KDT_LayPhanHoi_NSD();
        QCOMPARE(s.exchange.listPendingFlag(), QStringLiteral("Yes"));
        const QString reference
            = s.scalar(QStringLiteral("SELECT KDT_REFERENCES FROM KBNPL WHERE KBNPLID = ?"), {key})
                  .toString();
        QCOMPARE(s.queue.messages().size(), 4);

        // Fetched by its reference: nothing is sent anew, so nothing to confirm.
        s.panel.mark({1});
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("CHUA_XU_LY")));
        s.exchange.KDT_LayPhanHoi_NSD();
        QList<QueueMessage> sent = s.queue.messages();
        QCOMPARE(sent.size(), 5);
        QVERIFY(sent[4].isReplyRequest());
        QCOMPARE(sent[4].reference, reference);
        QCOMPARE(s.stored(QStringLiteral("NPL"), key), joined({"1", "Yes", waitingText()}));
        QCOMPARE(s.exchange.listPendingFlag(), QStringLiteral("No"));

        // Answered: a new question, which is confirmed again.
        s.panel.mark({1});
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("DA_XU_LY")));
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        s.exchange.KDT_LayPhanHoi_NSD();
        sent = s.queue.messages();
        QCOMPARE(sent.size(), 7);
        QVERIFY(!sent[5].isReplyRequest());
        QVERIFY(sent[5].reference != reference);
        QCOMPARE(s.stored(QStringLiteral("NPL"), key),
                 joined({"2", "No", QuanLyToKhaiExchange::listApprovedText()}));
        QCOMPARE(s.items(QStringLiteral("NPL"), key), QStringLiteral("2\n2"));
        QCOMPARE(dialogs.pending(), 0);
    }

    // A list still waiting whose reference is gone is asked anew, with the confirmation.
    void pendingWithoutReferenceAsksAnew_data() { TestDatabase::addKindRows(); }
    void pendingWithoutReferenceAsksAnew()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        const qint32 key = s.list(QStringLiteral("NPL"), 1, 3);
        s.panel.open();
        for (int i = 0; i < 3; ++i) {
            s.queue.enqueueBusinessReply(NotYet);
        }
        ScriptedDialogs dialogs;
        // The timed pass leaves it waiting, without a question to the clerk.
        QVERIFY(s.exchange.KDT_TuDongLayPhanHoiDM());
        QCOMPARE(s.exchange.listPendingFlag(), QStringLiteral("Yes"));
        QVERIFY(s.exec(QStringLiteral("UPDATE KBNPL SET KDT_REFERENCES = '  ' WHERE KBNPLID = ?"), {key}));

        s.panel.mark({1});
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("DA_XU_LY")));
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        s.exchange.KDT_LayPhanHoi_NSD();
        QCOMPARE(dialogs.pending(), 0);
        const QList<QueueMessage> sent = s.queue.messages();
        QCOMPARE(sent.size(), 6);
        QVERIFY(!sent[4].isReplyRequest());
        QCOMPARE(s.questions().size(), 2);
        QCOMPARE(s.stored(QStringLiteral("NPL"), key),
                 joined({"2", "No", QuanLyToKhaiExchange::listApprovedText()}));
    }

    // An approval whose catalogue rows cannot be written changes nothing: the list keeps its
    // state and keeps waiting.
    void approvalIsOneTransaction_data() { TestDatabase::addKindRows(); }
    void approvalIsOneTransaction()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        const qint32 key = s.list(QStringLiteral("NPL"), 1, 3);
        s.panel.open();
        s.panel.mark({1});
        QVERIFY(s.exec(QStringLiteral("ALTER TABLE SNPL RENAME TO SNPL_away")));
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("DA_XU_LY")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        expectErrorWindow(dialogs);
        s.exchange.KDT_LayPhanHoi_NSD();
        QVERIFY(s.exec(QStringLiteral("ALTER TABLE SNPL_away RENAME TO SNPL")));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.stored(QStringLiteral("NPL"), key), joined({"1", "Yes", waitingText()}));
        QCOMPARE(s.items(QStringLiteral("NPL"), key), QStringLiteral("1\n1"));
        QCOMPARE(s.panel.shown(), QStringLiteral("0/1"));
        QCOMPARE(s.exchange.listPendingFlag(), QStringLiteral("Yes"));
    }

    // One list without a pass: the current row, marked or not, its mark left alone.
    void oneListWithoutPass_data() { TestDatabase::addKindRows(); }
    void oneListWithoutPass()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        s.list(QStringLiteral("NPL"), 1, 1);
        const qint32 second = s.list(QStringLiteral("NPL"), 1, 2);
        s.panel.open();
        s.panel.mark({1});
        s.panel.rs->setAbsolutePosition(2);
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("DA_XU_LY")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        s.exchange.KDT_LayPhanHoiDMOne();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.stored(QStringLiteral("NPL"), second).left(5), QStringLiteral("2|No|"));
        QCOMPARE(s.panel.shown(), QStringLiteral("-1/1 0/2"));
        QCOMPARE(s.panel.count, QStringLiteral("1"));
        QCOMPARE(s.panel.maximum, 100);
        QCOMPARE(s.panel.value, 100);
        QCOMPARE(s.panel.unlocks, 1);
        QCOMPARE(s.panel.tickAllCleared, 0);
    }

    // The timed pass of chkAutoNSD asks every list shown, marked or not, without a question,
    // leaves the marks alone, and answers false when stopped.
    void timedPassAsksEveryList_data() { TestDatabase::addKindRows(); }
    void timedPassAsksEveryList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPassSandbox s(db);
        QVERIFY(!s.exchange.KDT_TuDongLayPhanHoiDM()); // no list shown yet
        s.list(QStringLiteral("NPL"), 1, 1);
        s.list(QStringLiteral("NPL"), 1, 2);
        s.panel.open();
        s.panel.mark({2});
        for (int i = 0; i < 2; ++i) {
            s.queue.enqueueBusinessReply(listStatus(QStringLiteral("CHUA_XU_LY")));
        }
        ScriptedDialogs dialogs;
        QVERIFY(s.exchange.KDT_TuDongLayPhanHoiDM());
        QCOMPARE(s.questions().size(), 2);
        QCOMPARE(s.panel.shown(), QStringLiteral("0/1 -1/1"));
        QCOMPARE(s.panel.unlocks, 1);

        s.clock.during = [&] { s.exchange.stop(); };
        s.queue.enqueueBusinessReply(listStatus(QStringLiteral("CHUA_XU_LY")));
        QVERIFY(!s.exchange.KDT_TuDongLayPhanHoiDM());
        QCOMPARE(s.questions().size(), 3);
        QCOMPARE(s.panel.unlocks, 2);
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(ManagementCataloguePassTest)

namespace {

/// Catalogue lists of the finder sandbox's enterprise, named by GhiChu; their keys by name.
QHash<QString, qint32> seedPanelLists(FinderSandbox &s)
{
    const QString enterprise = QString::fromLatin1(FinderSandbox::kEnterprise);
    const QString office = QString::fromLatin1(FinderSandbox::kOffice);
    QHash<QString, qint32> keys;
    const auto list = [&](const QString &kind, const QString &name, int state, const QString &who) {
        s.exec(QStringLiteral("INSERT INTO KB%1 (MA_DV, MA_HQ, TrangThai, KDT_WAITING, GhiChu, SoTN) "
                              "VALUES (?, ?, ?, 'No', ?, 7)")
                   .arg(kind),
               {who, office, state, name});
        keys.insert(name, s.scalar(QStringLiteral("SELECT MAX(KB%1ID) FROM KB%1").arg(kind)).toInt());
    };
    list(QStringLiteral("NPL"), QStringLiteral("l1"), 1, enterprise);
    list(QStringLiteral("NPL"), QStringLiteral("l2"), 0, enterprise);
    list(QStringLiteral("NPL"), QStringLiteral("other"), 1, QStringLiteral("0200200200"));
    list(QStringLiteral("NPL"), QStringLiteral("l3"), 1, enterprise);
    list(QStringLiteral("NPL"), QStringLiteral("l4"), 2, enterprise);
    list(QStringLiteral("SP"), QStringLiteral("p1"), 1, enterprise);
    return keys;
}

frmQuanLyToKhai *openManagement()
{
    GoodsHooks::of(true).openDeclarationManagement();
    return Forms::existing<frmQuanLyToKhai>();
}

QString keysOf(const QHash<QString, qint32> &keys, std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names) {
        out << QString::number(keys.value(QString::fromLatin1(n)));
    }
    return out.join(QLatin1Char(','));
}

/// The list window hook, recorded, and put back as it was when the test ends.
class OpenedLists
{
public:
    OpenedLists()
        : m_saved(QuanLyToKhaiCatalogueLinks::instance().openList)
    {
        QuanLyToKhaiCatalogueLinks::instance().openList = [this](CatalogueList list, qint32 key) {
            opened << QStringLiteral("%1:%2").arg(int(list)).arg(key);
        };
    }
    ~OpenedLists() { QuanLyToKhaiCatalogueLinks::instance().openList = m_saved; }
    QStringList opened;

private:
    std::function<void(CatalogueList, qint32)> m_saved;
};

} // namespace

/// The catalogue-list panel of the management window: marks, the keys of the marked lists,
/// opening a list, the lock of a pass and which controls are usable; and one pass from the
/// reply button to the grid.
class ManagementCataloguePanelTest : public QObject
{
    Q_OBJECT

private slots:
    void marksKeysAndOpening()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const QHash<QString, qint32> keys = seedPanelLists(s);
        OpenedLists lists;
        ScriptedDialogs dialogs;
        frmQuanLyToKhai *w = openManagement();
        QVERIFY(w);
        ClsQuanLyToKhaiForm &c = *w->objForm;
        QVERIFY(w->clickNode(QStringLiteral("node_NPL")));

        // Tick-all then clearing, through the box itself.
        QCheckBox *all = w->check(QStringLiteral("chkChonAllNSD"));
        QVERIFY(all->isEnabled());
        all->click();
        QCOMPARE(c.LayListBK(), keysOf(keys, {"l1", "l2", "l3", "l4"}));
        // The list stands past its last row: the details button opens nothing.
        QVERIFY(c.workingList()->eof());
        w->button(QStringLiteral("cmdChiTiet_NSD"))->click();
        QVERIFY(lists.opened.isEmpty());
        all->click();
        QCOMPARE(c.LayListBK(), QString());

        // Marks ticked in the grid's first column: exactly those rows, in list order, no
        // trailing comma; nothing of them reaches the database.
        QAbstractItemModel *grid = w->grdNSD()->model();
        for (const int row : {3, 1}) {
            QVERIFY(grid->setData(grid->index(row, 0), Qt::Checked, Qt::CheckStateRole));
        }
        QCOMPARE(c.LayListBK(), keysOf(keys, {"l2", "l4"}));
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM KBNPL WHERE KDT_LASTINFO IS NOT NULL")).toInt(), 0);
        const RecordsetPtr rs = c.workingList();
        rs->setAbsolutePosition(3);
        w->button(QStringLiteral("cmdChiTiet_NSD"))->click();
        QCOMPARE(lists.opened, QStringList{QStringLiteral("0:%1").arg(keys.value(QStringLiteral("l3")))});

        // Building the list again clears every mark; the key is read as KBNPLID for products too.
        QVERIFY(w->clickNode(QStringLiteral("node_SP")));
        c.DanhDau_Click(1);
        QCOMPARE(c.LayListBK(), keysOf(keys, {"p1"}));
        c.workingList()->moveFirst();
        c.ChosedNSD();
        QCOMPARE(lists.opened.last(), QStringLiteral("1:%1").arg(keys.value(QStringLiteral("p1"))));
        QVERIFY(w->clickNode(QStringLiteral("node_NPL")));
        QCOMPARE(c.LayListBK(), QString());

        // An empty norm node: nothing to mark or open, the details button still usable.
        QVERIFY(w->clickNode(QStringLiteral("node_DinhMuc")));
        c.DanhDau_Click(1);
        QCOMPARE(c.LayListBK(), QString());
        QVERIFY(w->button(QStringLiteral("cmdChiTiet_NSD"))->isEnabled());
        w->button(QStringLiteral("cmdChiTiet_NSD"))->click();
        QCOMPARE(lists.opened.size(), 2);

        // Declarations shown: no keys.
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap")));
        QCOMPARE(c.LayListBK(), QString());
        QCOMPARE(dialogs.pending(), 0);
        w->close();
    }

    // Which controls of the panel are usable, by node, and the lock of a pass.
    void controlsAndLock()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        seedPanelLists(s);
        OpenedLists lists;
        frmQuanLyToKhai *w = openManagement();
        QVERIFY(w);
        ClsQuanLyToKhaiForm &c = *w->objForm;
        const auto enabled = [w](const char *name) {
            const QString n = QString::fromLatin1(name);
            QWidget *control = w->button(n) ? static_cast<QWidget *>(w->button(n)) : w->check(n);
            return control && control->isEnabled();
        };
        QVERIFY(w->clickNode(QStringLiteral("node_NPL_DaKhaiBao")));
        for (const char *name : {"cmdChuyenTrangThai_NSD", "cmdLayPhanHoi_NSD", "cmdChiTiet_NSD",
                                 "chkChonAllNSD", "cmdThietLapTuDongNSD", "chkAutoNSD", "cmdDungNSD"}) {
            QVERIFY2(enabled(name), name);
        }
        // Only declared lists are asked about.
        QVERIFY(w->clickNode(QStringLiteral("node_NPL")));
        QVERIFY(!enabled("cmdLayPhanHoi_NSD"));
        QVERIFY(!enabled("chkAutoNSD"));
        QVERIFY(enabled("cmdChiTiet_NSD"));

        QVERIFY(w->clickNode(QStringLiteral("node_NPL_DaKhaiBao")));
        c.lockUnlockAllNSD(false);
        c.lockUnlockAllNSD(false);
        QVERIFY(!w->tvLoaiToKhai()->isEnabled());
        QVERIFY(!enabled("cmdLayPhanHoi_NSD"));
        QVERIFY(!enabled("cmdChiTiet_NSD"));
        QVERIFY(!w->grdNSD()->isEnabled());
        QVERIFY(!w->frame(QStringLiteral("fraTinhNangNSD"))->isEnabled());
        QVERIFY(w->frame(QStringLiteral("fraDungNSD"))->isVisible());
        QVERIFY(enabled("cmdDungNSD"));
        // The stop button unlocks at once, however many locks came before.
        w->button(QStringLiteral("cmdDungNSD"))->click();
        QVERIFY(c.isStop);
        QVERIFY(w->tvLoaiToKhai()->isEnabled());
        QVERIFY(enabled("cmdLayPhanHoi_NSD"));
        QVERIFY(w->grdNSD()->isEnabled());
        QVERIFY(!w->frame(QStringLiteral("fraDungNSD"))->isVisible());

        // The panel's settings button opens the one settings window.
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmThietLapTuDong"));
        w->button(QStringLiteral("cmdThietLapTuDongNSD"))->click();
        QCOMPARE(dialogs.pending(), 0);
        w->close();
    }

    // chkAutoNSD asks its own question, runs on a timer of its own and holds the tree and the
    // panel's reply and settings buttons still; the window asks before closing while it is on.
    void automaticBox()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        CustomsSetup customs;
        seedPanelLists(s);
        ScriptedDialogs dialogs;
        frmQuanLyToKhai *w = openManagement();
        QVERIFY(w);
        ClsQuanLyToKhaiForm &c = *w->objForm;
        QVERIFY(w->clickNode(QStringLiteral("node_NPL_DaKhaiBao")));
        QCheckBox *box = w->check(QStringLiteral("chkAutoNSD"));
        dialogs.expectMessage(QStringLiteral("cho danh s¸ch khai b¸o\r\nSau kho¶ng thêi gian 5 phót"),
                              MsgResult::Yes);
        box->click();
        QVERIFY(box->isChecked());
        QVERIFY(c.autoPollingNSD().isTimerOn());
        QVERIFY(!c.autoPolling().isTimerOn());
        QVERIFY(!w->tvLoaiToKhai()->isEnabled());
        QVERIFY(!w->button(QStringLiteral("cmdLayPhanHoi_NSD"))->isEnabled());
        QVERIFY(!w->button(QStringLiteral("cmdThietLapTuDongNSD"))->isEnabled());

        dialogs.expectMessage(QStringLiteral("b¹n cã muèn dõng kh«ng?"), MsgResult::No);
        w->close();
        QVERIFY(w->isVisible());
        box->click();
        QVERIFY(!box->isChecked());
        QVERIFY(!c.autoPollingNSD().isTimerOn());
        QVERIFY(w->tvLoaiToKhai()->isEnabled());
        QVERIFY(w->button(QStringLiteral("cmdLayPhanHoi_NSD"))->isEnabled());
        QCOMPARE(dialogs.pending(), 0);
        w->close();
    }

    // From the reply button to the grid, against the customs doubles: the marked declared list
    // approved, its raw materials too, the window unlocked and the mark cleared.
    void replyButtonApprovesTheMarkedList_data() { TestDatabase::addKindRows(); }
    void replyButtonApprovesTheMarkedList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        CustomsSetup customs;
        customs.model("Mode1"); // catalogue lists go through the queue whatever the model
        const QHash<QString, qint32> keys = seedPanelLists(s);
        const qint32 key = keys.value(QStringLiteral("l3"));
        QVERIFY(s.exec(
            QStringLiteral(
                "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TrangThai, KBNPLID) VALUES (?, ?, 'V1', 1, ?)"),
            {QString::fromLatin1(FinderSandbox::kEnterprise), QString::fromLatin1(FinderSandbox::kOffice),
             key}));
        // Customs holds the list it registered and approves it at the first question.
        customs.queue.setAutomaticReplies(true);
        customs.queue.business().setListApprovalAt(1);
        customs.queue.business().setNextReceiptNumber(41);
        customs.queue.business().reply(
            QStringLiteral("<Root><SXXK YEU_CAU='DANG_KY_NPL'><THONG_TIN>"
                           "<DON_VI_GUI MA_DV='%1'/><HQ_NHAN MA_HQ='%2'/></THONG_TIN>"
                           "<DU_LIEU/></SXXK></Root>")
                .arg(QString::fromLatin1(FinderSandbox::kEnterprise),
                     QString::fromLatin1(FinderSandbox::kOffice)));
        QVERIFY(s.exec(QStringLiteral("UPDATE KBNPL SET SoTN = 41, NgayTN = ? WHERE KBNPLID = ?"),
                       {QDate::currentDate(), key}));
        ScriptedDialogs dialogs;
        frmQuanLyToKhai *w = openManagement();
        QVERIFY(w);
        ClsQuanLyToKhaiForm &c = *w->objForm;
        QVERIFY(w->clickNode(QStringLiteral("node_NPL_DaKhaiBao")));
        const RecordsetPtr rs = c.workingList();
        rs->setAbsolutePosition(2);
        QCOMPARE(rs->value(QStringLiteral("KBNPLID")).toInt(), key);
        rs->setValue(QStringLiteral("KDT_LASTINFO"), -1);
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        w->button(QStringLiteral("cmdLayPhanHoi_NSD"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.rows(QStringLiteral("KBNPL"), QStringLiteral("TrangThai, KDT_WAITING, KDT_LASTINFO"),
                        QStringLiteral("KBNPLID = ?"), {key}),
                 joined({"2", "No", QuanLyToKhaiExchange::listApprovedText()}));
        QCOMPARE(s.scalar(QStringLiteral("SELECT TrangThai FROM SNPL WHERE KBNPLID = ?"), {key}).toInt(), 2);
        QCOMPARE(w->grdNSD()->cellText(1, 5), VnText::toScreen(QStringLiteral("§· ®\u00adîc duyÖt")));
        QCOMPARE(c.LayListBK(), QString());
        QVERIFY(w->tvLoaiToKhai()->isEnabled());
        QVERIFY(!w->frame(QStringLiteral("fraDungNSD"))->isVisible());
        QCOMPARE(VnText::text(w->label(QStringLiteral("lblSoKB"))), QString::number(key));
        QCOMPARE(w->progressNSD()->value(), w->progressNSD()->maximum());
        w->close();
    }
};

PARV_TEST(ManagementCataloguePanelTest)

#include "tst_cataloguepanel.moc"
