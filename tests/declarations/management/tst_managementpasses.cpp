#include "../tst_customsfixture.h"
#include "../tst_stagesfixture.h"
#include "common/ConnectionPro.h"

#include "TestRegistry.h"

#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "common/TablePro.h"
#include "declarations/forms/DeclarationReplies.h"
#include "declarations/management/QuanLyToKhaiAuto.h"
#include "declarations/management/QuanLyToKhaiExchange.h"
#include "declarations/management/frmHoiDeTiepTuc.h"
#include "declarations/management/frmThietLapTuDong.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "platform/forms/Forms.h"
#include "platform/settings/Registry.h"
#include "shell/frmLock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

namespace {

using namespace DeclarationReplies;

const QString User = QStringLiteral("dn01");
const QString Password = QStringLiteral("secret");
const QString NotYet = QStringLiteral("<Root Err='no' TrangThai='no'>later</Root>");

QString answered(const QString &sxxk)
{
    return QStringLiteral("<Root Err='no' TrangThai='yes'>") + sxxk + QStringLiteral("</Root>");
}
QString receipt(int soTN)
{
    return answered(QStringLiteral("<SXXK TRANG_THAI='THANH CONG'><DU_LIEU SO_TN='%1' NAM_TN='2026'/></SXXK>").arg(soTN));
}
QString status(const QString &processing, const QString &soTK = QStringLiteral("512"))
{
    return answered(QStringLiteral("<SXXK TRANG_THAI='THANH CONG'><DU_LIEU TRANG_THAI='%1' SO_TK='%2' MA_LH='NSX01' "
                                   "MA_HQ='C34C' NAM_DK='2026' NGAY_DK='2026-03-05T00:00:00'/></SXXK>")
                        .arg(processing, soTK));
}
QString outcome(const QString &trangThai)
{
    return answered(QStringLiteral("<SXXK TRANG_THAI='%1'><DU_LIEU><TT_LOI><MA_LOI MUC_LOI='1'/>"
                                   "<MO_TA>Sai m\u00e3 h\u00e0ng</MO_TA></TT_LOI></DU_LIEU></SXXK>")
                        .arg(trangThai));
}

/// The management window as the passes see it: a working list of DToKhaiMD rows with the tick,
/// the lock and the progress frame recorded.
class FakeWindow : public QuanLyToKhaiAccess
{
public:
    RecordsetPtr rs;
    QString letter = QStringLiteral("N");
    int locks = 0;
    int unlocks = 0;
    bool locked = false;
    int maximum = 0;
    int value = 0;
    QString count;
    QStringList inHand;
    /// Runs when news of a declaration is stored: a test moves the list under the pass here.
    std::function<void()> onNews;

    void open(const QString &columns = QStringLiteral("0 AS Chon, _DToKhaiMDID, _XorN, SoTK, Ngay_DK, TTTK, "
                                                      "KDT_WAITING, ThongTinPhanHoi, IsNewInfomation, "
                                                      "_SoTN AS _SOTN, _NamTN AS _NAMTN, _NgayTN"))
    {
        rs = OpenRs(QStringLiteral("SELECT ") + columns
                    + QStringLiteral(" FROM DTOKHAIMD ORDER BY _DToKhaiMDID"));
    }
    void tick(const QList<int> &positions)
    {
        for (const int p : positions) {
            rs->setAbsolutePosition(p);
            rs->setValue(QStringLiteral("Chon"), -1);
        }
        rs->moveFirst();
    }
    /// The list row of a declaration: TTTK|Chon|ThongTinPhanHoi|IsNewInfomation.
    QString row(qint32 key) const
    {
        const RecordsetPtr copy = rs->clone();
        for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
            if (copy->value(QStringLiteral("_DToKhaiMDID")).toInt() == key) {
                QStringList v;
                for (const char *f : {"TTTK", "Chon", "ThongTinPhanHoi", "IsNewInfomation"}) {
                    const QVariant x = copy->value(QString::fromLatin1(f));
                    v << (x.isNull() ? QStringLiteral("NULL") : x.toString());
                }
                return v.join(QLatin1Char('|'));
            }
        }
        return {};
    }

    RecordsetPtr workingList() const override { return rs; }
    QString directionLetter() const override { return letter; }
    void lockUnlockAll(bool unlock) override
    {
        ++(unlock ? unlocks : locks);
        locked = !unlock;
    }
    void UpdateCoDuLieuTuHaiQuan(qint32 key, const QString &state, const QString &text) override
    {
        if (rs && !rs->eof() && rs->value(QStringLiteral("_DToKhaiMDID")).toInt() == key) {
            rs->setValue(QStringLiteral("IsNewInfomation"), 1);
            if (!state.isEmpty()) {
                rs->setValue(QStringLiteral("TTTK"), state);
            }
        }
        ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET IsNewInfomation = 1, ThongTinPhanHoi = ? WHERE _DToKhaiMDID = ?"),
                   {text, key});
        if (onNews) {
            onNews();
        }
    }
    void setProgressMaximum(int m) override { maximum = m; }
    int progressMaximum() const override { return maximum; }
    void setProgressValue(int v) override { value = v; }
    void setResultCount(const QString &text) override { count = text; }
    void showInHand(const QString &key, const QString &soTK) override { inHand << key + QLatin1Char('/') + soTK; }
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

/// One test: the database, DN1 logged on at C34C with its customs account, the customs
/// doubles on 127.0.0.1, no progress window, and the passes over a fake window.
class PassSandbox : public StageSandbox, public CustomsSetup
{
public:
    explicit PassSandbox(TestDatabase &db)
        : StageSandbox(db)
        , exchange(window, clock)
    {
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDN = g.Key_TenDNCurr = QStringLiteral("Cong ty 1");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi cuc");
        g.VanUserName = User;
        Transport::hooks().showAccountWindow = [this] { ++accountWindows; };
        Transport::settings().applicationKey = QStringLiteral("parvx0123456789012345678901234567890123");
        Transport::setAccountPassword(Password);
    }

    /// A declaration of DN1 with one goods line, in a state and exchange step of its own.
    qint32 declaration(const QString &tttk, const QVariant &waiting = {}, const QString &xorN = QStringLiteral("N"))
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, TTTK, DV_DT, NGAY_THN_THX, "
                            "KDT_WAITING, KDT_REFERENCES, KDT_LASTINFO) VALUES ('DN1', 'C34C', 'NSX01', ?, ?, "
                            "'P', ?, ?, ?, ?)"),
             {xorN, tttk, QDate(2026, 3, 1), waiting.isNull() ? QVariant(QMetaType::fromType<QString>()) : waiting,
              QStringLiteral("REF-OLD"), waiting.toString() == u"Yes" ? QVariant(waitingText())
                                                                       : QVariant(QMetaType::fromType<QString>())});
        const qint32 key = scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        line(key, 1);
        return key;
    }
    /// TTTK|KDT_WAITING|KDT_LASTINFO|ThongTinPhanHoi|IsNewInfomation|SoTK|_SoTN|TTTK_HQ
    QString stored(qint32 key)
    {
        return rows(QStringLiteral("DTOKHAIMD"),
                    QStringLiteral("TTTK, KDT_WAITING, KDT_LASTINFO, ThongTinPhanHoi, IsNewInfomation, SoTK, _SoTN, "
                                   "TTTK_HQ"),
                    QStringLiteral("_DToKhaiMDID = ?"), {key});
    }
    /// Places the list on the row of a declaration.
    void onRow(qint32 key)
    {
        for (window.rs->moveFirst(); !window.rs->eof(); window.rs->moveNext()) {
            if (window.rs->value(QStringLiteral("_DToKhaiMDID")).toInt() == key) {
                return;
            }
        }
    }

    FakeWindow window;
    FakeClock clock;
    QuanLyToKhaiExchange exchange;
    int accountWindows = 0;
};

/// TTTK|KDT_WAITING|KDT_LASTINFO|ThongTinPhanHoi|IsNewInfomation|SoTK|_SoTN|TTTK_HQ
QString row(std::initializer_list<QAnyStringView> values)
{
    QStringList out;
    for (const QAnyStringView v : values) {
        out << v.toString();
    }
    return out.join(QLatin1Char('|'));
}

const QString Null = QStringLiteral("NULL");

/// A pass of the window as a test row names it; the passes that answer nothing answer true.
using Pass = std::function<bool(QuanLyToKhaiExchange &)>;

Pass button(void (QuanLyToKhaiExchange::*member)())
{
    return [member](QuanLyToKhaiExchange &e) {
        (e.*member)();
        return true;
    };
}

} // namespace

Q_DECLARE_METATYPE(Pass)

// What a customs answer leaves on the declaration and on its row of the list, by the shape of
// the answer, the model it came through and the state the declaration was stored in.
class ManagementReplyTableTest : public QObject
{
    Q_OBJECT

private slots:
    void replyTable_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("queueModel");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("storedState");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("listRow");
        QTest::addColumn<bool>("reported");
        const QString wait = waitingText();
        const QString fail = failedText();
        const QString approval = approvalText(QStringLiteral("512"), QStringLiteral("05/03/2026"));
        const QString error = QStringLiteral("Kh¸i b¸o kh«ng thµnh c«ng do lçi sau:\r\nSai m· hµng");
        struct Case
        {
            const char *name;
            bool queueModel;
            int function;
            const char *state;
            QString reply;
            QString after;
            QString listRow;
            bool reported;
        };
        const QList<Case> cases{
            {"receipt of a new declaration", true, 1, "N", receipt(123),
             row({"E", "No", registrationClosingText(), receiptText(123), "1", Null, "123", Null}),
             QStringLiteral("E|0|") + receiptText(123) + QStringLiteral("|1"), false},
            {"late receipt of a registered one", true, 1, "D", receipt(123),
             row({"D", "No", fail, Null, Null, Null, Null, Null}), QStringLiteral("D|-1|NULL|NULL"), false},
            {"registration error", true, 1, "N", outcome(QStringLiteral("LOI")),
             row({"N", "No", fail, error, "1", Null, Null, Null}), QStringLiteral("N|0|") + error + QStringLiteral("|1"), false},
            {"registration not understood", true, 1, "N", outcome(QStringLiteral("XYZ")),
             row({"N", "No", fail, Null, Null, Null, Null, Null}), QStringLiteral("N|-1|NULL|NULL"), false},
            {"processed, received declaration", true, 3, "E", status(QStringLiteral("DA_XU_LY")),
             row({"D", "No", statusClosingText(), approval, "1", "512", Null, "DA_XU_LY"}),
             QStringLiteral("D|0|") + approval + QStringLiteral("|1"), false},
            {"processed, already registered", true, 3, "D", status(QStringLiteral("DA_XU_LY")),
             row({"D", "No", statusClosingText(), Null, Null, Null, Null, "DA_XU_LY"}), QStringLiteral("D|-1|NULL|NULL"), false},
            {"not processed yet", true, 3, "E", status(QStringLiteral("CHUA_XU_LY")),
             row({"E", "No", statusClosingText(), Null, Null, Null, Null, "CHUA_XU_LY"}), QStringLiteral("E|-1|NULL|NULL"), false},
            {"status error", true, 3, "E", outcome(QStringLiteral("LOI")),
             row({"E", "No", fail, Null, Null, Null, Null, Null}), QStringLiteral("E|-1|NULL|NULL"), false},
            {"official number not a number", true, 3, "E", status(QStringLiteral("DA_XU_LY"), QStringLiteral("5x")),
             row({"E", "Yes", wait, Null, Null, Null, Null, Null}), QStringLiteral("E|-1|NULL|NULL"), true},
            {"cancelled", true, 2, "E", answered(QStringLiteral("<SXXK TRANG_THAI='THANH CONG'/>")),
             row({"N", "No", cancellationText(), Null, Null, Null, Null, Null}), QStringLiteral("E|-1|NULL|NULL"), false},
            {"late cancellation of a registered one", true, 2, "D",
             answered(QStringLiteral("<SXXK TRANG_THAI='THANH CONG'/>")),
             row({"D", "No", fail, Null, Null, Null, Null, Null}), QStringLiteral("D|-1|NULL|NULL"), false},
            {"cancellation refused", true, 2, "E", outcome(QStringLiteral("LOI")),
             row({"E", "No", fail, Null, Null, Null, Null, Null}), QStringLiteral("E|-1|NULL|NULL"), false},
            {"queue error", true, 3, "E", QStringLiteral("<Root Err='yes' TrangThai='no'>loi</Root>"),
             row({"E", "No", fail, fail, Null, Null, Null, Null}), QStringLiteral("E|-1|") + fail + QStringLiteral("|NULL"), false},
            {"queue system error", true, 3, "E", QStringLiteral("<Root Err='yes:system' TrangThai='no'>x</Root>"),
             row({"E", "Yes", wait, Null, Null, Null, Null, Null}), QStringLiteral("E|-1|NULL|NULL"), false},
            {"no answer yet", true, 3, "E", NotYet, row({"E", "Yes", wait, Null, Null, Null, Null, Null}),
             QStringLiteral("E|-1|NULL|NULL"), false},
            {"direct: processed, received declaration", false, 3, "E",
             status(QStringLiteral("DA_XU_LY")),
             row({"D", "Yes", wait, QString(), "1", "512", Null, "DA_XU_LY"}), QStringLiteral("D|-1|NULL|1"), false},
            {"direct: processed, already registered", false, 3, "D", status(QStringLiteral("DA_XU_LY")),
             row({"D", "Yes", wait, Null, Null, Null, Null, "DA_XU_LY"}), QStringLiteral("D|-1|NULL|NULL"), false},
            {"direct: error", false, 3, "E", outcome(QStringLiteral("LOI")),
             row({"E", "Yes", wait, Null, Null, Null, Null, Null}), QStringLiteral("E|-1|NULL|NULL"), false},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::addRow("%s, %s", c.name, qPrintable(kindName))
                    << kind << c.queueModel << c.function << QString::fromLatin1(c.state) << c.reply << c.after
                    << c.listRow << c.reported;
            }
        }
    }
    void replyTable()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, queueModel);
        QFETCH(int, function);
        QFETCH(QString, storedState);
        QFETCH(QString, reply);
        QFETCH(QString, after);
        QFETCH(QString, listRow);
        QFETCH(bool, reported);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        const qint32 key = s.declaration(storedState, QStringLiteral("Yes"));
        s.window.open();
        s.window.tick({1});
        s.onRow(key);
        ScriptedDialogs dialogs;
        if (reported) {
            expectErrorWindow(dialogs);
        }
        XmlDocument document;
        if (queueModel) {
            QVERIFY(document.loadXml(CustomsQueueDouble::queueAnswer(reply, 11, function, QStringLiteral("R"))));
            s.exchange.KDT_XULY_KQ_PHANHOI(document, QString::number(key));
        } else {
            QVERIFY(document.loadXml(reply));
            Global::state().gsKDTMode = QStringLiteral("Mode1");
            s.exchange.XuLy_KQ_XNKB(document, key);
        }
        QCOMPARE(s.stored(key), after);
        QCOMPARE(s.window.row(key), listRow);
    }

    // A registration that cannot be recorded leaves the declaration as stored and says so.
    void failedRegistrationKeepsStoredState_data() { TestDatabase::addKindRows(); }
    void failedRegistrationKeepsStoredState()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        const qint32 key = s.declaration(QStringLiteral("E"), QStringLiteral("Yes"));
        QVERIFY(s.exec(QStringLiteral("DROP TABLE DHANGMDDC")));
        s.window.open();
        s.window.tick({1});
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        XmlDocument document;
        QVERIFY(document.loadXml(
            CustomsQueueDouble::queueAnswer(status(QStringLiteral("DA_XU_LY")), 11, 3, QStringLiteral("R"))));
        QVERIFY(s.exchange.KDT_XULY_KQ_PHANHOI(document, QString::number(key)));
        const QString text = QuanLyToKhaiExchange::registrationNotRecordedText();
        QCOMPARE(s.stored(key), row({"E", "No", statusClosingText(), text, "1", Null, Null, "DA_XU_LY"}));
        QCOMPARE(s.window.row(key), QStringLiteral("E|0|") + text + QStringLiteral("|1"));
    }
};

// The runs over the list: batch declaring, the reply passes of both models, stop, failures,
// overlap and the lock.
class ManagementPassesTest : public QObject
{
    Q_OBJECT

private slots:
    // Only ticked new rows not waiting are declared; accepted -> waiting -> receipt -> E, and
    // a declaration without a final answer in three requests keeps waiting, unticked.
    void batchRun_data() { TestDatabase::addKindRows(); }
    void batchRun()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        const qint32 a = s.declaration(QStringLiteral("N"));
        const qint32 unticked = s.declaration(QStringLiteral("N"));
        const qint32 waiting = s.declaration(QStringLiteral("N"), QStringLiteral("Yes"));
        const qint32 received = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        const qint32 b = s.declaration(QStringLiteral("N"), QStringLiteral("No"));
        s.window.open();
        s.window.tick({1, 3, 4, 5});
        for (const QString &r : {NotYet, receipt(101), NotYet, NotYet, NotYet}) {
            s.queue.enqueueBusinessReply(r);
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n khai b¸o danh s¸ch"), MsgResult::Yes);
        const QString before = s.stored(unticked) + s.stored(waiting) + s.stored(received);
        s.exchange.KDT_KhaiBaoDSToKhaiProgess();

        QCOMPARE(s.stored(a), row({"E", "No", registrationClosingText(), receiptText(101), "1", Null, "101", Null}));
        QCOMPARE(s.window.row(a), QStringLiteral("E|0|") + receiptText(101) + QStringLiteral("|1"));
        QCOMPARE(s.stored(unticked) + s.stored(waiting) + s.stored(received), before);
        QCOMPARE(s.stored(b), row({"N", "Yes", waitingText(), QuanLyToKhaiExchange::noAnswerText(), "1", Null, Null, Null}));
        QCOMPARE(s.window.row(b), QStringLiteral("N|0|") + QuanLyToKhaiExchange::noAnswerText() + QStringLiteral("|1"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT _NgayTN FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {a}).toDate(),
                 QDate::currentDate());
        // two registrations, 2 + 3 reply requests, one pause (none after the last row)
        const QList<QueueMessage> sent = s.queue.messages();
        QCOMPARE(sent.size(), 7);
        QCOMPARE(sent[0].function, 1);
        QVERIFY(sent[0].content.contains(QStringLiteral("DANG_KY_TKN")));
        QVERIFY(sent[1].isReplyRequest());
        QCOMPARE(sent[1].reference, sent[0].reference);
        QCOMPARE(s.scalar(QStringLiteral("SELECT KDT_REFERENCES FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {b}).toString(),
                 sent[3].reference);
        QCOMPARE(s.clock.pauses, 1);
        QCOMPARE(s.window.locks, 1);
        QCOMPARE(s.window.unlocks, 1);
        QCOMPARE(s.window.value, s.window.maximum);
        QCOMPARE(s.window.count, QStringLiteral("5"));
        QVERIFY(!s.exchange.isRunning());
    }

    // A ticked waiting row gets its pending answer by its stored reference; a ticked declared
    // row a new status question; the stop button during the pause ends the walk.
    void listPollAndStop_data() { TestDatabase::addKindRows(); }
    void listPollAndStop()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        const qint32 pending = s.declaration(QStringLiteral("E"), QStringLiteral("Yes"));
        const qint32 declared = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        const qint32 after = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.window.open();
        s.window.tick({1, 2, 3});
        s.queue.setBusinessReplyFor(QStringLiteral("REF-OLD"), status(QStringLiteral("CHUA_XU_LY")), 3);
        s.queue.enqueueBusinessReply(status(QStringLiteral("DA_XU_LY")));
        int pauses = 0;
        s.clock.during = [&] {
            if (++pauses == 2) {
                s.exchange.stop();
            }
        };
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n lÊy ph¶n håi"), MsgResult::Yes);
        s.exchange.KDT_LayPhanHoiDSToKhaiProgess();

        const QList<QueueMessage> sent = s.queue.messages();
        QCOMPARE(sent.size(), 3); // fetch by REF-OLD; status question and its answer
        QVERIFY(sent[0].isReplyRequest());
        QCOMPARE(sent[0].reference, QStringLiteral("REF-OLD"));
        QCOMPARE(sent[1].function, 3);
        QVERIFY(sent[1].reference != QStringLiteral("REF-OLD"));
        QCOMPARE(s.stored(pending), row({"E", "No", statusClosingText(), Null, Null, Null, Null, "CHUA_XU_LY"}));
        QCOMPARE(s.window.row(declared).left(4), QStringLiteral("D|0|"));
        QCOMPARE(s.window.row(after), QStringLiteral("E|-1|NULL|NULL")); // never visited
        QCOMPARE(s.clock.pauses, 2);
        QCOMPARE(s.window.unlocks, 1);
        QVERIFY(!s.window.locked);

        // the one-declaration button asks the current row, tick or not, without a question
        s.onRow(after);
        s.window.rs->setValue(QStringLiteral("Chon"), 0);
        s.queue.enqueueBusinessReply(status(QStringLiteral("CHUA_XU_LY")));
        s.exchange.KDT_LayPhanHoiToKhai();
        QCOMPARE(s.queue.messages().size(), 5);
        QCOMPARE(s.stored(after), row({"E", "No", statusClosingText(), Null, Null, Null, Null, "CHUA_XU_LY"}));
        QCOMPARE(s.window.count, QStringLiteral("1"));
        QCOMPARE(s.window.value, 100);
        QCOMPARE(s.window.unlocks, 2);
    }

    // The one-declaration button fetches a pending answer by the reference the declaration
    // keeps; one waiting without a reference, or not waiting, is asked anew.
    void pendingAnswer_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QVariant>("reference");
        QTest::addColumn<bool>("byReference");
        QTest::addColumn<int>("sent");
        const QVariant none(QMetaType::fromType<QString>());
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto add = [&](const char *name, const char *waiting, const QVariant &reference,
                                 bool byReference, int sent) {
                QTest::addRow("%s, %s", name, qPrintable(kindName))
                    << kind << QString::fromLatin1(waiting) << reference << byReference << sent;
            };
            add("waiting, by its reference", "Yes", QStringLiteral("REF-OLD"), true, 1);
            add("waiting, no reference kept", "Yes", none, false, 2);
            add("waiting, an empty reference", "Yes", QString(QLatin1String("")), false, 2);
            add("not waiting", "No", QStringLiteral("REF-OLD"), false, 2);
        }
    }
    void pendingAnswer()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, waiting);
        QFETCH(QVariant, reference);
        QFETCH(bool, byReference);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        const qint32 key = s.declaration(QStringLiteral("E"), waiting);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET KDT_REFERENCES = ? WHERE _DToKhaiMDID = ?"),
                       {reference, key}));
        s.window.open();
        s.queue.setBusinessReplyFor(QStringLiteral("REF-OLD"), status(QStringLiteral("CHUA_XU_LY")), 3);
        s.queue.enqueueBusinessReply(status(QStringLiteral("CHUA_XU_LY")));
        s.exchange.KDT_LayPhanHoiToKhai();
        const QList<QueueMessage> sent = s.queue.messages();
        QTEST(int(sent.size()), "sent");
        QCOMPARE(sent[0].isReplyRequest(), byReference);
        if (byReference) {
            QCOMPARE(sent[0].reference, QStringLiteral("REF-OLD"));
        } else {
            QCOMPARE(sent[0].function, 3);
        }
        QCOMPARE(s.stored(key), row({"E", "No", statusClosingText(), Null, Null, Null, Null, "CHUA_XU_LY"}));
        QCOMPARE(s.exchange.pendingFlag(), QStringLiteral("No"));
    }

    // The direct passes nothing calls: the countdown between two requests, and its Stop.
    void countdownPasses_data() { TestDatabase::addKindRows(); }
    void countdownPasses()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        Global::state().gsKDTMode = QStringLiteral("Mode1");
        s.declaration(QStringLiteral("E"));
        s.declaration(QStringLiteral("E"));
        s.declaration(QStringLiteral("E"));
        s.window.open();
        QStringList asked;
        s.exchange.askToContinue = [&](const QString &key, const QString &) {
            asked << key;
            return asked.size() == 2; // stopped at the second countdown
        };
        for (int i = 0; i < 3; ++i) {
            s.customs.enqueueBusinessReply(status(QStringLiteral("CHUA_XU_LY")));
        }
        QVERIFY(!s.exchange.TuDongLayPhanHoiDSToKhai());
        QCOMPARE(s.customs.messages().size(), 2);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(s.window.locks, 0);

        asked.clear();
        s.exchange.LayPhanHoiDSToKhai(); // asks before each row after the first, sends nothing
        QCOMPARE(asked.size(), 2);
        QCOMPARE(s.customs.messages().size(), 2);
    }

    // While the lock screen is up nobody answers the countdown: the timed countdown pass pauses
    // between rows instead (and hears the stop there); the pass nothing times still asks.
    void countdownWhileLocked_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("stopAtPause"); // 0: never stopped
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("countdowns");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<int>("sent");
        struct Case
        {
            const char *name;
            bool timed;
            bool locked;
            int stopAtPause;
            bool result;
            int countdowns;
            int pauses;
            int sent;
        };
        const QList<Case> cases{
            {"timed, not locked: the countdown between rows", true, false, 0, true, 2, 0, 3},
            {"timed, locked: the pause stands in for it", true, true, 0, true, 0, 2, 3},
            {"timed, locked: stopped in the pause", true, true, 1, false, 0, 1, 1},
            {"not timed, locked: the countdown all the same", false, true, 0, true, 2, 0, 0},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::addRow("%s, %s", c.name, qPrintable(kindName))
                    << kind << c.timed << c.locked << c.stopAtPause << c.result << c.countdowns << c.pauses
                    << c.sent;
            }
        }
    }
    void countdownWhileLocked()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, timed);
        QFETCH(bool, locked);
        QFETCH(int, stopAtPause);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        s.model("Mode1");
        for (int i = 0; i < 3; ++i) {
            s.declaration(QStringLiteral("E"));
            s.customs.enqueueBusinessReply(status(QStringLiteral("CHUA_XU_LY")));
        }
        s.window.open();
        int countdowns = 0;
        s.exchange.askToContinue = [&](const QString &, const QString &) {
            ++countdowns;
            return false; // the clerk lets it run
        };
        s.clock.during = [&] {
            if (s.clock.pauses == stopAtPause) {
                s.exchange.stop();
            }
        };
        // The lock screen as the program shows it; with no log-on its empty password opens it.
        frmLock::forgetLogonPassword();
        frmLock lock;
        const auto unlock = qScopeGuard([&lock] { lock.cmdOK()->click(); });
        if (locked) {
            lock.show();
            QVERIFY(frmLock::ProgramLocked());
        }

        bool result = true;
        if (timed) {
            result = s.exchange.TuDongLayPhanHoiDSToKhai();
        } else {
            s.exchange.LayPhanHoiDSToKhai();
        }
        QTEST(result, "result");
        QTEST(countdowns, "countdowns");
        QTEST(s.clock.pauses, "pauses");
        QTEST(int(s.customs.messages().size()), "sent");
        QCOMPARE(s.window.locks, 0);
        QVERIFY(!s.exchange.isRunning());
    }

    // The timed pass asks every row, ticked or not; an empty list ends automatic mode without
    // locking; a transport that cannot connect ends the pass, reported, and unlocks.
    void automaticPassRules_data() { TestDatabase::addKindRows(); }
    void automaticPassRules()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        s.window.open();
        QVERIFY(!s.exchange.KDT_TuDongLayPhanHoiDSToKhaiProgess());
        QCOMPARE(s.window.locks, 0);

        s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.window.open();
        for (int i = 0; i < 6; ++i) {
            s.queue.enqueueBusinessReply(status(QStringLiteral("CHUA_XU_LY")));
        }
        QVERIFY(s.exchange.KDT_TuDongLayPhanHoiDSToKhaiProgess());
        QCOMPARE(s.queue.messages().size(), 4);
        QCOMPARE(s.window.unlocks, 1);

        // stopped during the pause: the pass answers false
        s.clock.during = [&] { s.exchange.stop(); };
        QVERIFY(!s.exchange.KDT_TuDongLayPhanHoiDSToKhaiProgess());
        QCOMPARE(s.queue.messages().size(), 6);
        QCOMPARE(s.window.unlocks, 2);

        // the service cannot be reached
        Global::state().IPServer = QStringLiteral("127.0.0.1:9");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("INTERNET"), MsgResult::Ok);
        expectErrorWindow(dialogs);
        QVERIFY(!s.exchange.KDT_TuDongLayPhanHoiDSToKhaiProgess());
        QCOMPARE(s.window.unlocks, 3);
        QVERIFY(!s.window.locked);
    }

    // A list poll ends its walk when the service cannot be reached: reported once, the rows
    // after it keep their ticks, the window is unlocked.
    void listPollEndsOnTransportFailure_data() { TestDatabase::addKindRows(); }
    void listPollEndsOnTransportFailure()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        const qint32 first = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        const qint32 second = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.window.open();
        s.window.tick({1, 2});
        Global::state().IPServer = QStringLiteral("127.0.0.1:9");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n lÊy ph¶n håi"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("INTERNET"), MsgResult::Ok);
        expectErrorWindow(dialogs);
        s.exchange.KDT_LayPhanHoiDSToKhaiProgess();
        QCOMPARE(s.window.row(first), QStringLiteral("E|0|NULL|NULL"));
        QCOMPARE(s.window.row(second), QStringLiteral("E|-1|NULL|NULL"));
        QCOMPARE(s.clock.pauses, 0);
        QCOMPARE(s.window.unlocks, 1);
        QCOMPARE(s.window.value, s.window.maximum);
    }

    // A send the transport gives nothing for (its answer is not XML): the batch declaring goes
    // on with the next row, a button pass stops after the row with its tick cleared, a timed
    // pass ends with false and leaves the bar where it is.
    void silentTransport_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Pass>("pass");
        QTest::addColumn<bool>("queueModel");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("barFilled");
        QTest::addColumn<QString>("ticks");
        struct Case
        {
            const char *name;
            Pass pass;
            bool queueModel;
            const char *state;
            QString question;
            int attempts;
            int pauses;
            bool result;
            bool barFilled;
            const char *ticks;
        };
        const QList<Case> cases{
            {"batch declaring", button(&QuanLyToKhaiExchange::KDT_KhaiBaoDSToKhaiProgess), true, "N",
             QStringLiteral("B¹n cã ch¾c ch¾n khai b¸o danh s¸ch"), 2, 1, true, true, "-1|-1"},
            {"queue reply pass", button(&QuanLyToKhaiExchange::KDT_LayPhanHoiDSToKhaiProgess), true, "E",
             QStringLiteral("B¹n cã ch¾c ch¾n lÊy ph¶n håi"), 1, 0, true, true, "0|-1"},
            {"queue timed pass", &QuanLyToKhaiExchange::KDT_TuDongLayPhanHoiDSToKhaiProgess, true, "E",
             QString(), 1, 0, false, false, "-1|-1"},
            {"direct reply pass", button(&QuanLyToKhaiExchange::LayPhanHoiDSToKhaiProgess), false, "E",
             QString(), 1, 0, true, true, "0|-1"},
            {"direct timed pass", &QuanLyToKhaiExchange::TuDongLayPhanHoiDSToKhaiProgess, false, "E",
             QString(), 1, 0, false, false, "-1|-1"},
            // never locked: no bar to leave
            {"countdown pass", &QuanLyToKhaiExchange::TuDongLayPhanHoiDSToKhai, false, "E", QString(), 1, 0,
             false, true, "-1|-1"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::addRow("%s, %s", c.name, qPrintable(kindName))
                    << kind << c.pass << c.queueModel << QString::fromLatin1(c.state) << c.question
                    << c.attempts << c.pauses << c.result << c.barFilled << QString::fromLatin1(c.ticks);
            }
        }
    }
    void silentTransport()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Pass, pass);
        QFETCH(bool, queueModel);
        QFETCH(QString, state);
        QFETCH(QString, question);
        QFETCH(int, attempts);
        QFETCH(bool, barFilled);
        QFETCH(QString, ticks);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        s.model(queueModel ? "Mode2" : "Mode1");
        const qint32 first = s.declaration(state, QStringLiteral("No"));
        const qint32 second = s.declaration(state, QStringLiteral("No"));
        s.window.open();
        s.window.tick({1, 2});
        for (int i = 0; i < 2; ++i) {
            if (queueModel) {
                s.queue.answerMalformedNext(CustomsQueueDouble::Step::Send);
            } else {
                s.customs.enqueueBusinessReply(QStringLiteral("<html>busy"));
            }
        }
        s.exchange.askToContinue = [](const QString &, const QString &) { return false; };
        ScriptedDialogs dialogs;
        if (!question.isEmpty()) {
            dialogs.expectMessage(question, MsgResult::Yes);
        }
        for (int i = 0; i < attempts; ++i) {
            dialogs.expectMessage(QStringLiteral("tr\u00b6 v\u00d2 kh\u00abng"), MsgResult::Ok);
        }

        QTEST(pass(s.exchange), "result");
        QCOMPARE(dialogs.pending(), 0);
        QTEST(s.clock.pauses, "pauses");
        QCOMPARE(s.window.value == s.window.maximum, barFilled);
        QCOMPARE(s.window.row(first).section(QLatin1Char('|'), 1, 1) + QLatin1Char('|')
                     + s.window.row(second).section(QLatin1Char('|'), 1, 1),
                 ticks);
        QCOMPARE(s.window.locks, s.window.unlocks);
        QVERIFY(!s.exchange.isRunning());
    }

    // The list moved under the pass (here by the approval of its first row): the pass stops
    // there, and only the timed queue pass has shown the row's count before it noticed.
    void listMovedUnderThePass_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Pass>("pass");
        QTest::addColumn<bool>("queueModel");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("count");
        const QString poll = QStringLiteral("B¹n cã ch¾c ch¾n lÊy ph¶n håi");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto add = [&](const char *name, const Pass &pass, bool queueModel, const QString &question,
                                 const char *count) {
                QTest::addRow("%s, %s", name, qPrintable(kindName))
                    << kind << pass << queueModel << question << QString::fromLatin1(count);
            };
            add("queue timed pass", &QuanLyToKhaiExchange::KDT_TuDongLayPhanHoiDSToKhaiProgess, true,
                QString(), "1");
            add("queue reply pass", button(&QuanLyToKhaiExchange::KDT_LayPhanHoiDSToKhaiProgess), true, poll,
                "0");
            add("direct timed pass", &QuanLyToKhaiExchange::TuDongLayPhanHoiDSToKhaiProgess, false, QString(),
                "0");
            add("direct reply pass", button(&QuanLyToKhaiExchange::LayPhanHoiDSToKhaiProgess), false,
                QString(), "0");
        }
    }
    void listMovedUnderThePass()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Pass, pass);
        QFETCH(bool, queueModel);
        QFETCH(QString, question);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        s.model(queueModel ? "Mode2" : "Mode1");
        const qint32 first = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        const qint32 second = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        const qint32 last = s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.window.open();
        s.window.tick({1, 2, 3});
        s.window.onNews = [&] { s.window.rs->moveLast(); };
        if (queueModel) {
            s.queue.enqueueBusinessReply(status(QStringLiteral("DA_XU_LY")));
        } else {
            s.customs.enqueueBusinessReply(
                status(QStringLiteral("DA_XU_LY"))
                    .replace(QStringLiteral(" Err='no' TrangThai='yes'"), QString()));
        }
        ScriptedDialogs dialogs;
        if (!question.isEmpty()) {
            dialogs.expectMessage(question, MsgResult::Yes);
        }

        QVERIFY(pass(s.exchange));
        QTEST(s.window.count, "count");
        QCOMPARE(s.stored(first).left(2), QStringLiteral("D|"));
        QCOMPARE(s.stored(second).left(2), QStringLiteral("E|"));
        QCOMPARE(s.stored(last).left(2), QStringLiteral("E|"));
        QCOMPARE(s.window.inHand.size(), 1);
        QCOMPARE(s.clock.pauses, 0);
        QCOMPARE(s.window.unlocks, 1);
    }

    // Two runs never overlap: a pass asked for during another's pause does nothing.
    void noOverlap_data() { TestDatabase::addKindRows(); }
    void noOverlap()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.window.open();
        s.window.tick({1, 2});
        for (int i = 0; i < 4; ++i) {
            s.queue.enqueueBusinessReply(status(QStringLiteral("CHUA_XU_LY")));
        }
        int sentDuringPause = -1;
        s.clock.during = [&] {
            QVERIFY(s.exchange.isRunning());
            const qsizetype before = s.queue.messages().size();
            QVERIFY(s.exchange.KDT_TuDongLayPhanHoiDSToKhaiProgess()); // the timer tries later
            s.exchange.KDT_LayPhanHoiToKhai();
            s.exchange.LayPhanHoiDSToKhaiProgess();
            sentDuringPause = int(s.queue.messages().size() - before);
        };
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n lÊy ph¶n håi"), MsgResult::Yes);
        s.exchange.KDT_LayPhanHoiDSToKhaiProgess();
        QCOMPARE(sentDuringPause, 0);
        QCOMPARE(s.window.locks, 1);
        QCOMPARE(s.window.unlocks, 1);
    }

    // An error inside a run is reported and the window is unlocked all the same.
    void unlockAfterError_data() { TestDatabase::addKindRows(); }
    void unlockAfterError()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        s.declaration(QStringLiteral("E"), QStringLiteral("No"));
        s.window.open(QStringLiteral("-1 AS Chon, _DToKhaiMDID, SoTK, TTTK")); // no KDT_WAITING column
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n lÊy ph¶n håi"), MsgResult::Yes);
        expectErrorWindow(dialogs);
        s.exchange.KDT_LayPhanHoiDSToKhaiProgess();
        QCOMPARE(s.window.locks, 1);
        QCOMPARE(s.window.unlocks, 1);
        QVERIFY(!s.exchange.isRunning());
        QVERIFY(s.queue.messages().isEmpty());
    }

    // The direct passes ask each declaration in its own direction, clear the ticks they asked,
    // and register a received declaration that customs has processed.
    void directPasses_data() { TestDatabase::addKindRows(); }
    void directPasses()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PassSandbox s(db);
        Global::state().gsKDTMode = QStringLiteral("Mode1");
        const qint32 import = s.declaration(QStringLiteral("E"), {}, QStringLiteral("N"));
        const qint32 skipped = s.declaration(QStringLiteral("E"), {}, QStringLiteral("N"));
        const qint32 exportOne = s.declaration(QStringLiteral("E"), {}, QStringLiteral("X"));
        s.window.open();
        s.window.tick({1, 3});
        s.customs.enqueueBusinessReply(status(QStringLiteral("DA_XU_LY")).replace(QStringLiteral(" Err='no' TrangThai='yes'"), QString()));
        s.customs.enqueueBusinessReply(outcome(QStringLiteral("LOI")));
        s.exchange.LayPhanHoiDSToKhaiProgess();
        const QStringList sent = s.customs.messages();
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].contains(QStringLiteral("SXXK_TKN_XNKB.xsd")));
        QVERIFY(sent[1].contains(QStringLiteral("SXXK_TKX_XNKB.xsd")));
        QCOMPARE(s.window.row(import), QStringLiteral("D|0|NULL|1"));
        QCOMPARE(s.stored(import).left(2), QStringLiteral("D|"));
        QCOMPARE(s.window.row(skipped), QStringLiteral("E|0|NULL|NULL"));
        QCOMPARE(s.window.row(exportOne), QStringLiteral("E|0|NULL|NULL"));
        QCOMPARE(s.clock.pauses, 1);
        QCOMPARE(s.window.unlocks, 1);

        // a reply that is not XML ends the timed pass with false
        s.customs.enqueueBusinessReply(QStringLiteral("<html>busy"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("M©u tr¶ vÒ kh«ng ®óng"), MsgResult::Ok);
        QVERIFY(!s.exchange.TuDongLayPhanHoiDSToKhaiProgess());
        QCOMPARE(s.customs.messages().size(), 3);
        QVERIFY(!s.window.locked);

        // the queue model's XNKB is not the direct one
        Global::state().gsKDTMode = QStringLiteral("Mode2");
        dialogs.expectMessage(QStringLiteral("m« h×nh Queue"), MsgResult::Ok);
        QVERIFY(!s.exchange.XNKB(import));
    }
};

// Automatic polling: its settings read back per user, the one-second tick and the box.
class ManagementAutoPollingTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_sandbox.emplace();
        AutoPolling::reset();
        Transport::reset();
    }
    void cleanup()
    {
        AutoPolling::reset();
        Transport::reset();
        m_sandbox.reset();
    }

    void readBack_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("isEmail");
        QTest::addColumn<int>("readInterval");
        QTest::addColumn<int>("readIsEmail");
        QTest::newRow("nothing stored") << QString() << QString() << QString() << 5 << 0;
        QTest::newRow("one of the list") << QStringLiteral("30") << QStringLiteral("a@b.vn") << QStringLiteral("1") << 30 << 1;
        QTest::newRow("longest") << QStringLiteral("120") << QString() << QStringLiteral("0") << 120 << 0;
        QTest::newRow("not in the list") << QStringLiteral("7") << QString() << QStringLiteral("2") << 5 << 0;
        QTest::newRow("not a number") << QStringLiteral("ten") << QString() << QString() << 5 << 0;
        QTest::newRow("zero") << QStringLiteral("0") << QString() << QString() << 5 << 0;
    }
    void readBack()
    {
        QFETCH(QString, interval);
        QFETCH(QString, email);
        QFETCH(QString, isEmail);
        QFETCH(int, readInterval);
        QFETCH(int, readIsEmail);
        const auto put = [](const char *name, const QString &value) {
            if (!value.isEmpty()) {
                QVERIFY(Registry::write(Registry::Hive::CurrentUser, QStringLiteral("PARV_SX"), QStringLiteral("Auto"),
                                        QString::fromLatin1(name), value));
            }
        };
        put("glbTimeIntervalAuto", interval);
        put("glbEmailAuto", email);
        put("glbIsEmailAuto", isEmail);
        const AutoPollingSettings &s = AutoPolling::settings();
        QCOMPARE(s.glbTimeIntervalAuto, readInterval);
        QCOMPARE(int(s.glbIsEmailAuto), readIsEmail);
        QCOMPARE(s.glbEmailAuto, email);
    }

    // The settings window shows the stored values and stores what it shows, for the next start.
    void settingsWindow()
    {
        AutoPolling::settings().glbTimeIntervalAuto = 20;
        auto *form = Forms::instance<frmThietLapTuDong>();
        form->show();
        QCOMPARE(form->cmbKhoangThoiGian()->count(), 6);
        QCOMPARE(form->cmbKhoangThoiGian()->currentText(), QStringLiteral("20"));
        QVERIFY(!form->txtEmal()->isEnabled());
        form->chkEmail()->click();
        QVERIFY(form->txtEmal()->isEnabled());
        form->txtEmal()->setText(QStringLiteral("ke.toan@dn1.vn"));
        form->chkMobile()->click();
        form->txtMobile()->setText(QStringLiteral("0912345678"));
        QCOMPARE(form->txtMobile()->maxLength(), 40);
        form->cmbKhoangThoiGian()->setCurrentIndex(4);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("§· ghi thµnh c«ng"), MsgResult::Ok);
        form->cmdChon()->click();
        form->cmDDong()->click();
        QVERIFY(!form->isVisible());

        AutoPolling::reset(); // the next start
        const AutoPollingSettings &s = AutoPolling::settings();
        QCOMPARE(s.glbTimeIntervalAuto, 60);
        QCOMPARE(s.glbIsEmailAuto, qint16(1));
        QCOMPARE(s.glbEmailAuto, QStringLiteral("ke.toan@dn1.vn"));
        QCOMPARE(s.glbIsMobileAuto, qint16(1));
        QCOMPARE(s.glbMobileAuto, QStringLiteral("0912345678"));
    }

    // The box asks first; the counter reaches interval x 60 before a pass; a pass that answers
    // false clears the box and releases the lock; the box does not reset the counter.
    void timerAndBox()
    {
        int direct = 0;
        int queued = 0;
        bool answer = true;
        QuanLyToKhaiAuto automatic([&] { ++direct; return answer; }, [&] { ++queued; return answer; });
        QList<bool> locks;
        int cleared = 0;
        automatic.setAutoLock = [&](bool on) { locks << on; };
        automatic.clearBox = [&] { ++cleared; };
        automatic.loadWindow();
        QCOMPARE(automatic.interval(), 5);
        Transport::setAccountPassword(Password);

        ScriptedDialogs dialogs;
        dialogs.expectMessage(QuanLyToKhaiAuto::question(5), MsgResult::No);
        QVERIFY(!automatic.chkAutoClicked(true));
        QVERIFY(!automatic.isTimerOn());
        dialogs.expectMessage(QStringLiteral("Sau kho¶ng thêi gian 5 phót"), MsgResult::Yes);
        QVERIFY(automatic.chkAutoClicked(true));
        QVERIFY(automatic.isTimerOn());
        QCOMPARE(locks, (QList<bool>{false, true}));

        for (int i = 0; i < 120; ++i) {
            automatic.tick();
        }
        QVERIFY(!automatic.chkAutoClicked(false)); // cleared after two minutes
        dialogs.expectMessage(QStringLiteral("Sau kho¶ng"), MsgResult::Yes);
        QVERIFY(automatic.chkAutoClicked(true));
        for (int i = 120; i < 300; ++i) {
            automatic.tick();
        }
        QCOMPARE(direct + queued, 0);
        automatic.tick(); // interval x 60 + 1
        QCOMPARE(direct, 1); // gsKDTMode "Mode1" by default
        QCOMPARE(automatic.tickCounter(), 0);
        QVERIFY(automatic.isTimerOn());

        Global::state().gsKDTMode = QStringLiteral("Mode2");
        answer = false;
        for (int i = 0; i <= 300; ++i) {
            automatic.tick();
        }
        QCOMPARE(queued, 1);
        QCOMPARE(cleared, 1);
        QVERIFY(!automatic.isTimerOn());
        QCOMPARE(locks.last(), false);

        // no account after the account window: the box is cleared again
        Transport::setAccountPassword({});
        int accountWindows = 0;
        Transport::hooks().showAccountWindow = [&] { ++accountWindows; };
        dialogs.expectMessage(QStringLiteral("Sau kho¶ng"), MsgResult::Yes);
        QVERIFY(!automatic.chkAutoClicked(true));
        QCOMPARE(accountWindows, 1);
        QVERIFY(!automatic.isTimerOn());
    }

    // The countdown closes by itself on the sixth second, or at once with Stop.
    void countdown()
    {
        frmHoiDeTiepTuc window;
        window.Key_STT_ToKhai = QStringLiteral("17");
        window.Key_SoToKhai = QStringLiteral("512");
        window.show();
        QCOMPARE(window.lblSTT()->text(), QStringLiteral("17"));
        QCOMPARE(window.lblTimeRemain()->text(), QStringLiteral("5"));
        for (int i = 0; i < 5; ++i) {
            window.tick();
        }
        QVERIFY(window.isVisible());
        QCOMPARE(window.lblTimeRemain()->text(), QStringLiteral("0"));
        window.tick();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.Key_IsCancel);

        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *w) {
            static_cast<frmHoiDeTiepTuc *>(w)->cmdClose()->click();
            return 0;
        }, QStringLiteral("frmHoiDeTiepTuc"));
        QVERIFY(frmHoiDeTiepTuc::ask(QStringLiteral("18"), QString()));
    }

private:
    std::optional<Sandbox> m_sandbox;
};

PARV_TEST(ManagementReplyTableTest)
PARV_TEST(ManagementPassesTest)
PARV_TEST(ManagementAutoPollingTest)
#include "tst_managementpasses.moc"
