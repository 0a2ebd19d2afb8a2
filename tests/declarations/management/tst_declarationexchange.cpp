#include "../tst_customsfixture.h"
#include "../tst_exportfixture.h"
#include "../tst_importfixture.h"
#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/GoodsHooks.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "declarations/forms/DeclarationFormExchange.h"
#include "declarations/forms/DeclarationReplies.h"
#include "declarations/management/ClsQuanLyToKhaiForm.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "exchange/Transport.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"
#include "platform/xml/XmlDocument.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

namespace R = DeclarationReplies;

/// A stored import declaration of DN1 with its goods lines, the window showing it, and customs.
class ExchangeFixture : public DeclarationFixture, public CustomsSetup
{
public:
    explicit ExchangeFixture(TestDatabase &db)
        : DeclarationFixture(db)
    {}

    /// The declaration stored through the window, which stays on it.
    struct Stored
    {
        frmToKhaiNhap *w;
        clsToKhaiNhapForm &c;
        qint32 key;
    };

    Stored stored(ScriptedDialogs &dialogs, int lines = 2)
    {
        frmToKhaiNhap *w = openNew();
        fillHeader(w);
        const QStringList codes{QStringLiteral("A"), QStringLiteral("B")};
        for (int i = 0; i < lines; ++i) {
            addLine(w, codes.at(i % 2), 2, 3 + i);
        }
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        clsToKhaiNhapForm &c = w->objForm.get();
        return {w, c, c.key_ToKhaiID};
    }

    bool setState(qint32 key, const QString &state, const QString &waiting = {})
    {
        return exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ?, KDT_WAITING = ? WHERE _DToKhaiMDID = ?"),
                    {state, waiting.isEmpty() ? QVariant() : QVariant(waiting), key});
    }
};

XmlDocument doc(const QString &xml)
{
    XmlDocument d;
    d.loadXml(xml);
    return d;
}

QString statusReply(const QString &processing, const QString &extra = {}, const QString &text = {})
{
    return QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU TRANG_THAI='%1' %2>%3</DU_LIEU></SXXK></Root>")
        .arg(processing, extra, text);
}

const QString Approved = QStringLiteral("SO_TK='512' MA_LH='NSX01' MA_HQ='HQ1' NAM_DK='2026' "
                                        "NGAY_DK='2026-03-15T00:00:00'");

/// The business reply inside the queue's Root, answered.
QString answered(const QString &business)
{
    QString root = business;
    return root.replace(QStringLiteral("<Root>"), QStringLiteral("<Root Err='no' TrangThai='yes'>"));
}

const QString ConfirmSend = QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i");

} // namespace

/// A stored export declaration with one product line, the window showing it, and customs.
class ExportExchangeFixture : public ExportFixture, public CustomsSetup
{
public:
    explicit ExportExchangeFixture(TestDatabase &db)
        : ExportFixture(db)
    {}
    frmToKhaiXuat *stored(ScriptedDialogs &dialogs)
    {
        frmToKhaiXuat *w = openNew();
        fillHeader(w);
        addLine(w, QStringLiteral("P1"), 2, 3);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        return w;
    }
};

/// The declaration window's exchange against the customs doubles: both models, the replies and
/// the wait for them.
class DeclarationExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    // Registration through the queue: receipt, then the status command registers it.
    void queueRoad_data() { TestDatabase::addKindRows(); }
    void queueRoad()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        QVERIFY(key > 0);
        f.model("Mode2");
        QVERIFY(w->button(QStringLiteral("cmdKhaiBao"))->isEnabled());

        // The first request finds nothing yet, the second the receipt.
        f.queue.enqueueBusinessReply(QStringLiteral("<Root Err='no' TrangThai='no'>cho</Root>"));
        f.queue.enqueueBusinessReply(answered(CustomsDirectDouble::receiptReply(1234, 2026)));
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("Sè tiÕp nhËn lµ:1234"), MsgResult::Ok);
        w->button(QStringLiteral("cmdKhaiBao"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QVariantMap row = f.header(key);
        expectSame(row, "TTTK", QStringLiteral("E"));
        expectSame(row, "_SoTN", 1234);
        expectSame(row, "_NgayTN", QDate::currentDate());
        expectSame(row, "KDT_WAITING", QStringLiteral("No"));
        expectSame(row, "KDT_LASTINFO", R::registrationClosingText());
        QCOMPARE(row.value(QStringLiteral("KDT_REFERENCES")).toString(), f.queue.messages().first().reference);
        QCOMPARE(c.TTTK, QStringLiteral("E"));
        QCOMPARE(w->text(QStringLiteral("txt_SoTN")), QStringLiteral("1234"));
        QVERIFY(!w->button(QStringLiteral("cmdKhaiBao"))->isEnabled());
        QVERIFY(w->button(QStringLiteral("cmdHuyKB"))->isEnabled());
        QVERIFY(!c.isDataChanged);

        // The status command sends a new status query; customs has registered it.
        f.queue.enqueueBusinessReply(answered(statusReply(QStringLiteral("DA_XU_LY"), Approved)));
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral(" Ngµy ®¨ng ký:15/03/2026"), MsgResult::Ok);
        w->button(QStringLiteral("cmdXNKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        row = f.header(key);
        expectSame(row, "TTTK", QStringLiteral("D"));
        expectSame(row, "SOTK", 512);
        expectSame(row, "NGAY_DK", QDate(2026, 3, 15));
        expectSame(row, "TTTK_HQ", QStringLiteral("DA_XU_LY"));
        expectSame(row, "KDT_WAITING", QStringLiteral("No"));
        QCOMPARE(c.TTTK, QStringLiteral("D"));
        QCOMPARE(w->text(QStringLiteral("txtSoTK")), QStringLiteral("512"));
        QVERIFY(!c.isDataChanged);
        QCOMPARE(f.sends(), 2);
    }

    // Three requests without an answer: the countdown; stopping leaves it waiting, and the
    // status command later fetches that reference without sending anything new.
    void countdownAndLaterFetch()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        f.model("Mode2");
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        QString shown;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *countdown = qobject_cast<frmHoiDeTiepTuc1 *>(window);
                shown = countdown->txtMsg()->toPlainText();
                countdown->cmdClose()->click();
                return 0;
            },
            QStringLiteral("frmHoiDeTiepTuc1"));
        c.exchange().KDT_DangKy();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(shown.startsWith(VnText::toScreen(QStringLiteral("HÖ thèng cña H¶i quan ®· nhËn ®­îc d÷ liÖu"))));
        QCOMPARE(f.queue.messages().size(), 4); // the send and three requests
        QVariantMap row = f.header(key);
        expectSame(row, "KDT_WAITING", QStringLiteral("Yes"));
        expectSame(row, "KDT_LASTINFO", R::waitingText());
        expectSame(row, "TTTK", QStringLiteral("N"));
        const QString reference = row.value(QStringLiteral("KDT_REFERENCES")).toString();
        QCOMPARE(reference, f.queue.messages().first().reference);
        // Waiting: only the status command is offered.
        QVERIFY(!w->button(QStringLiteral("cmdKhaiBao"))->isEnabled());
        QVERIFY(w->button(QStringLiteral("cmdXNKB"))->isEnabled());

        // Reopened later: the status command asks for the stored reference; the answer is a
        // registration answer (function 1) and is applied as one.
        w->close();
        w->showForm();
        QVERIFY(c.LoadToKhaiNhap(key));
        f.queue.setBusinessReplyFor(reference, answered(CustomsDirectDouble::receiptReply(77, 2026)));
        dialogs.expectMessage(QStringLiteral("Sè tiÕp nhËn lµ:77"), MsgResult::Ok);
        w->button(QStringLiteral("cmdXNKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.sends(), 1);
        row = f.header(key);
        expectSame(row, "TTTK", QStringLiteral("E"));
        expectSame(row, "_SoTN", 77);
        expectSame(row, "KDT_WAITING", QStringLiteral("No"));
    }

    // The dispatcher of a fetched queue answer.
    void dispatcher_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("lastInfo");
        const QString wait = R::waitingText();
        QTest::newRow("error") << "<Root Err='yes' TrangThai='no'>Sai d\u1eef li\u1ec7u</Root>" << 1 << true
                               << "Thùc hiÖn kh«ng thµnh c«ng do lçi sau:" << "No" << R::failedText();
        QTest::newRow("system error keeps waiting")
            << "<Root Err='yes:system' TrangThai='no'>busy</Root>" << 1 << true
            << "Møc lçi: HÖ thèng tiÕp nhËn" << "Yes" << wait;
        QTest::newRow("not yet") << "<Root Err='no' TrangThai='no'/>" << 1 << false << "" << "Yes" << wait;
        QTest::newRow("undefined Err") << "<Root Err='maybe' TrangThai='yes'/>" << 1 << false
                                       << "Th«ng tin tr¶ vª kh«ng x¸c ®Þnh" << "Yes" << wait;
        QTest::newRow("unknown function: finished, nothing applied")
            << answered(CustomsDirectDouble::receiptReply(5, 2026)) << 4 << true << "" << "Yes" << wait;
        QTest::newRow("LOI reply closes as a failure")
            << answered(CustomsDirectDouble::errorReply(QStringLiteral("Thi\u1ebfu h\u00e0ng"), QStringLiteral("2")))
            << 1 << true << "Møc lçi: 2" << "No" << R::failedText();
        QTest::newRow("outcome in another case is unrecognised")
            << "<Root Err='no' TrangThai='yes'><SXXK TRANG_THAI='Thanh Cong'/></Root>" << 1 << true
            << "Th«ng tin tr¶ vª kh«ng x¸c ®Þnh" << "No" << R::failedText();
        QTest::newRow("reply without SO_TN stays waiting")
            << "<Root Err='no' TrangThai='yes'><SXXK TRANG_THAI='THANH CONG'><DU_LIEU NAM_TN='2026'/></SXXK></Root>"
            << 1 << true << "report" << "Yes" << wait;
    }
    void dispatcher()
    {
        QFETCH(QString, root);
        QFETCH(int, function);
        QFETCH(bool, finished);
        QFETCH(QString, box);
        QFETCH(QString, waiting);
        QFETCH(QString, lastInfo);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        QVERIFY(f.exec(QStringLiteral("UPDATE DTOKHAIMD SET KDT_WAITING = 'Yes', KDT_LASTINFO = ? "
                                      "WHERE _DToKhaiMDID = ?"),
                       {R::waitingText(), key}));
        QVERIFY(c.LoadToKhaiNhap(key));
        if (box == u"report") {
            dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        } else if (!box.isEmpty()) {
            dialogs.expectMessage(box, MsgResult::Ok);
        }
        const XmlDocument answer = doc(CustomsQueueDouble::queueAnswer(root, 1, function, QStringLiteral("R1")));
        QCOMPARE(c.exchange().KDT_XULY_KQ_PHANHOI(&answer), finished);
        QCOMPARE(dialogs.pending(), 0);
        const QVariantMap row = f.header(key);
        expectSame(row, "KDT_WAITING", waiting);
        expectSame(row, "KDT_LASTINFO", lastInfo);
        expectSame(row, "TTTK", QStringLiteral("N"));
        QCOMPARE(c.KDTWaiting() == u"Yes", waiting == u"Yes");
        QCOMPARE(w->button(QStringLiteral("cmdKhaiBao"))->isEnabled(), waiting == u"No");
    }

    // A reply whose fields do not read is unreadable, never cut or taken as it stands.
    void replyFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("day");
        const int status = int(R::ReplyKind::Status);
        const int receipt = int(R::ReplyKind::Registration);
        const auto fields = [](const char *soTK, const char *year, const char *day) {
            return QStringLiteral("SO_TK='%1' MA_LH='NSX01' MA_HQ='HQ1' NAM_DK='%2' NGAY_DK='%3'")
                .arg(QLatin1String(soTK), QLatin1String(year), QLatin1String(day));
        };
        QTest::newRow("approved") << status << Approved << QString() << QStringLiteral("15/03/2026");
        QTest::newRow("day without time")
            << status << fields("512", "2026", "2026-03-15") << QString() << QStringLiteral("15/03/2026");
        QTest::newRow("negative number")
            << status << fields("-5", "2026", "2026-03-15") << QStringLiteral("DU_LIEU/@SO_TK") << QString();
        QTest::newRow("zero number") << status << fields("0", "2026", "2026-03-15")
                                     << QStringLiteral("DU_LIEU/@SO_TK") << QString();
        QTest::newRow("year with a letter")
            << status << fields("5", "20x4", "2026-03-15") << QStringLiteral("DU_LIEU/@NAM_DK") << QString();
        QTest::newRow("day first") << status << fields("5", "2024", "31/02/2024")
                                   << QStringLiteral("DU_LIEU/@NGAY_DK") << QString();
        QTest::newRow("no such day") << status << fields("5", "2024", "2024-02-31T00:00:00")
                                     << QStringLiteral("DU_LIEU/@NGAY_DK") << QString();
        QTest::newRow("no such time") << status << fields("5", "2024", "2024-02-03T25:00:00")
                                      << QStringLiteral("DU_LIEU/@NGAY_DK") << QString();
        QTest::newRow("negative receipt") << receipt << QStringLiteral("SO_TN='-5' NAM_TN='2026'")
                                          << QStringLiteral("DU_LIEU/@SO_TN") << QString();
    }
    void replyFields()
    {
        QFETCH(int, kind);
        QFETCH(QString, fields);
        QFETCH(QString, error);
        QFETCH(QString, day);
        const QString extra = kind == int(R::ReplyKind::Status) ? fields : QString();
        const QString business
            = kind == int(R::ReplyKind::Status)
                  ? statusReply(QStringLiteral("DA_XU_LY"), extra)
                  : QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU %1/></SXXK></Root>")
                        .arg(fields);
        const R::BusinessReply reply = R::readBusinessReply(R::ReplyKind(kind), doc(business));
        QCOMPARE(reply.ok, error.isEmpty());
        QCOMPARE(reply.error, error);
        if (reply.ok) {
            QCOMPARE(reply.ngayDK, day);
        }
    }

    // The reply handlers by kind and stored state: a late reply never moves a declaration back.
    void handlers_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("after");
        QTest::newRow("receipt from N") << "DangKy" << "N" << CustomsDirectDouble::receiptReply(9, 2026)
                                        << "Sè tiÕp nhËn lµ:9" << "E";
        QTest::newRow("late receipt on D") << "DangKy" << "D" << CustomsDirectDouble::receiptReply(9, 2026)
                                           << "kh«ng ®­îc cËp nhËt" << "D";
        QTest::newRow("cancelled from E") << "Huy" << "E" << "<Root><SXXK TRANG_THAI='THANH CONG'/></Root>"
                                          << "Huû khai b¸o thµnh c«ng" << "N";
        QTest::newRow("late cancellation on D") << "Huy" << "D" << "<Root><SXXK TRANG_THAI='THANH CONG'/></Root>"
                                                << "kh«ng ®­îc cËp nhËt" << "D";
        QTest::newRow("approved from E") << "XNKB" << "E" << statusReply(QStringLiteral("DA_XU_LY"), Approved)
                                         << "Sè tê khai chÝnh thøc lµ:512" << "D";
        QTest::newRow("not processed") << "XNKB" << "E" << statusReply(QStringLiteral("CHUA_XU_LY"))
                                       << "Tê khai ch­a xö lý!" << "E";
        QTest::newRow("error reply") << "DangKy" << "N"
                                     << CustomsDirectDouble::errorReply(QStringLiteral("L\u1ed7i"), QStringLiteral("1"))
                                     << "Kh¸i b¸o kh«ng thµnh c«ng do lçi sau:" << "N";
    }
    void handlers()
    {
        QFETCH(QString, call);
        QFETCH(QString, stored);
        QFETCH(QString, reply);
        QFETCH(QString, box);
        QFETCH(QString, after);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        QVERIFY(f.setState(key, stored));
        QVERIFY(c.LoadToKhaiNhap(key));
        dialogs.expectMessage(box, MsgResult::Ok);
        const XmlDocument d = doc(reply);
        if (call == u"DangKy") {
            c.exchange().XuLy_KQ_DangKy(d);
        } else if (call == u"Huy") {
            c.exchange().XuLy_KQ_Huy(d);
        } else {
            c.exchange().XuLy_KQ_XNKB(d);
        }
        QCOMPARE(dialogs.pending(), 0);
        expectSame(f.header(key), "TTTK", after);
        QCOMPARE(c.TTTK, after);
        // The direct model leaves the exchange state alone.
        QVERIFY(f.header(key).value(QStringLiteral("KDT_WAITING")).isNull());
    }

    // A status reply for a declaration customs wants more of: the result window and a log row.
    void resultWindow()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        QVERIFY(f.setState(c.key_ToKhaiID, QStringLiteral("E")));
        QVERIFY(c.LoadToKhaiNhap(c.key_ToKhaiID));
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmVAN_ShowKQ"));
        c.exchange().XuLy_KQ_XNKB(doc(statusReply(QStringLiteral("BO_SUNG"), {},
                                                  QStringLiteral("B\u1ed5 sung h\u00f3a \u0111\u01a1n"))));
        QCOMPARE(dialogs.pending(), 0);
        const QVariantMap row = f.header(c.key_ToKhaiID);
        expectSame(row, "TTTK", QStringLiteral("E"));
        expectSame(row, "TTTK_HQ", QStringLiteral("BO_SUNG"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DLOGINFO WHERE MsgType = ?"),
                          {R::resultWindowStatus(QStringLiteral("BO_SUNG"))})
                     .toInt(),
                 1);
    }

    // What stops a registration before anything is sent, in both models.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("direct") << "Mode1";
        QTest::newRow("queue") << "Mode2";
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, mode);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        f.model(mode.toLatin1().constData());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        // Unsaved changes.
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("Changed"));
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi, h·y ghi tr­íc khi khai b¸o"), MsgResult::Ok);
        c.exchange().KhaiBaoCommand();
        QVERIFY(c.LoadToKhaiNhap(c.key_ToKhaiID));
        // Two stored lines of one code and price: No goes to the goods page.
        QVERIFY(f.exec(QStringLiteral("UPDATE DHANGMDDK SET MA_NPL_SP = 'A', DGIA_KB = 3 WHERE _DToKhaiMDID = ?"),
                       {c.key_ToKhaiID}));
        QVERIFY(c.LoadToKhaiNhap(c.key_ToKhaiID));
        w->SSTabTKN()->setCurrentIndex(0);
        dialogs.expectMessage(QStringLiteral("M· hµng:[A] ®¬n gi¸:[3]"), MsgResult::No);
        c.exchange().KhaiBaoCommand();
        QCOMPARE(w->SSTabTKN()->currentIndex(), 1);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(f.customs.messages().isEmpty());
        QVERIFY(f.queue.messages().isEmpty());
        expectSame(f.header(c.key_ToKhaiID), "TTTK", QStringLiteral("N"));
    }

    // The copy: a new declaration in state "N" with the same lines, none of the source's
    // customs numbers, not waiting.
    void copy_data() { TestDatabase::addKindRows(); }
    void copy()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, source] = f.stored(dialogs);
        QVERIFY(f.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'E', _SoTN = 55, KDT_WAITING = 'Yes' "
                                      "WHERE _DToKhaiMDID = ?"),
                       {source}));
        QVERIFY(c.LoadToKhaiNhap(source));
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdReset"))->click();
        QCOMPARE(dialogs.pending(), 0);
        const qint32 copy = c.key_ToKhaiID;
        QVERIFY(copy > 0 && copy != source);
        const QVariantMap row = f.header(copy);
        expectSame(row, "TTTK", QStringLiteral("N"));
        QVERIFY(row.value(QStringLiteral("_SOTN")).isNull());
        QVERIFY(row.value(QStringLiteral("KDT_WAITING")).isNull());
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), copy), 2);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE _DToKhaiMDID = ? AND SOTK IS NULL "
                                         "AND MA_PHU IS NOT NULL AND MA_PHU <> ''"),
                          {copy})
                     .toInt(),
                 2);
        QCOMPARE(f.scalar(QStringLiteral("SELECT SUM(LUONG) FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {copy}).toDouble(),
                 4.0);
        expectSame(f.header(source), "TTTK", QStringLiteral("E"));
        QVERIFY(w->button(QStringLiteral("cmdKhaiBao"))->isEnabled());
        QCOMPARE(w->SSTabTKN()->currentIndex(), 0);
    }

    // A cancellation through the queue: back to "N", the receipt kept in the row, the boxes emptied.
    void queueCancellation()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        QVERIFY(f.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'E', _SoTN = 44, _NamTN = 2026, "
                                      "ThongTinPhanHoi = 'x' WHERE _DToKhaiMDID = ?"),
                       {key}));
        QVERIFY(c.LoadToKhaiNhap(key));
        f.model("Mode2");
        QVERIFY(w->button(QStringLiteral("cmdHuyKB"))->isEnabled());
        f.queue.enqueueBusinessReply(answered(QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'/></Root>")));
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(R::cancellationText(), MsgResult::Ok);
        w->button(QStringLiteral("cmdHuyKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(f.queue.messages().first().content.contains(QStringLiteral("HUY_TKN")));
        QCOMPARE(f.queue.messages().first().function, 2);
        const QVariantMap row = f.header(key);
        expectSame(row, "TTTK", QStringLiteral("N"));
        expectSame(row, "_SoTN", 44);
        expectSame(row, "ThongTinPhanHoi", QString());
        expectSame(row, "KDT_WAITING", QStringLiteral("No"));
        expectSame(row, "KDT_LASTINFO", R::cancellationText());
        QCOMPARE(w->text(QStringLiteral("txt_SoTN")), QString());
        QVERIFY(w->button(QStringLiteral("cmdKhaiBao"))->isEnabled());
    }

    // The export window in the direct model: its own receipt text, and the status reply
    // registers it; the exchange state is not touched.
    void exportDirect()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = f.stored(dialogs);
        clsToKhaiXuatForm &c = w->objForm.get();
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);
        f.model("Mode1");
        f.customs.enqueueBusinessReply(CustomsDirectDouble::receiptReply(31, 2026));
        dialogs.expectMessage(QStringLiteral("S« tiÕp nhËn lµ:31"), MsgResult::Ok);
        w->button(QStringLiteral("cmdKhaiBao"))->click();
        f.customs.enqueueBusinessReply(statusReply(QStringLiteral("DA_XU_LY"), Approved));
        dialogs.expectMessage(QStringLiteral("Sè tê khai chÝnh thøc lµ:512"), MsgResult::Ok);
        w->button(QStringLiteral("cmdXNKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.customs.messages().size(), 2);
        QVERIFY(f.customs.messages().at(0).contains(QStringLiteral("DANG_KY_TKX")));
        QVERIFY(f.customs.messages().at(1).contains(QStringLiteral("LAY_TT_TK")));
        const QVariantMap row = f.header(key);
        expectSame(row, "TTTK", QStringLiteral("D"));
        expectSame(row, "_SoTN", 31);
        expectSame(row, "SOTK", 512);
        QVERIFY(row.value(QStringLiteral("KDT_WAITING")).isNull());
    }

    // The two members nothing calls.
    void uncalledMembers()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        const auto [w, c, key] = f.stored(dialogs);
        dialogs.expectMessage(QStringLiteral("sè tiÕp nhËn lµ:1672"), MsgResult::Ok);
        c.DangKyDemo();
        QCOMPARE(dialogs.pending(), 0);
        const QVariantMap row = f.header(c.key_ToKhaiID);
        expectSame(row, "TTTK", QStringLiteral("E"));
        expectSame(row, "_SoTN", 1672);
        QVERIFY(f.customs.messages().isEmpty() && f.queue.messages().isEmpty());

        ExportExchangeFixture::openNew();
        clsToKhaiXuatForm &x = Forms::instance<frmToKhaiXuat>()->objForm.get();
        dialogs.expectMessage(QStringLiteral("Khai b¸o tê khai"), MsgResult::Ok);
        x.KhaibaoTK();
        QCOMPARE(dialogs.pending(), 0);
    }
};

/// The clerk's road through both windows against customs answering as an office would: a new
/// import declaration registered from its window through the queue, then polled from the
/// management window until customs has registered it, and found under its new state there.
class DeclarationManagementRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void registerThenPollFromTheManagementWindow_data() { TestDatabase::addKindRows(); }
    void registerThenPollFromTheManagementWindow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        QVERIFY(f.ready());
        f.queue.setAutomaticReplies(true);
        f.model("Mode2");
        ScriptedDialogs dialogs;
        const auto [w, form, key] = f.stored(dialogs);

        // The declaration window: customs has no answer at the first request, a receipt at the next.
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("Sè tiÕp nhËn lµ:1"), MsgResult::Ok);
        w->button(QStringLiteral("cmdKhaiBao"))->click();
        QCOMPARE(dialogs.pending(), 0);
        expectSame(f.header(key), "TTTK", QStringLiteral("E"));
        w->button(QStringLiteral("cmDDong"))->click();

        // The management window lists it as declared; its one-declaration button asks customs.
        GoodsHooks::of(true).openDeclarationManagement();
        frmQuanLyToKhai *m = Forms::existing<frmQuanLyToKhai>();
        QVERIFY(m);
        ClsQuanLyToKhaiForm &c = *m->objForm;
        QVERIFY(m->clickNode(QStringLiteral("node_ToKhaiNhap_DaKhaiBao")));
        QCOMPARE(c.workingList()->recordCount(), 1);
        QVERIFY(m->button(QStringLiteral("cmdLayPhanHoiToKhai"))->isEnabled());
        m->button(QStringLiteral("cmdLayPhanHoiToKhai"))->click();
        QCOMPARE(dialogs.pending(), 0);
        const QVariantMap row = f.header(key);
        expectSame(row, "TTTK", QStringLiteral("D"));
        expectSame(row, "SOTK", 1);
        expectSame(row, "NGAY_DK", QDate::currentDate());
        expectSame(row, "TTTK_HQ", QStringLiteral("DA_XU_LY"));
        expectSame(row, "KDT_WAITING", QStringLiteral("No"));
        expectSame(row, "IsNewInfomation", 1);
        QVERIFY(m->frame(QStringLiteral("fraDung"))->isHidden());
        QVERIFY(m->tvLoaiToKhai()->isEnabled());

        // Under its new state, marked as new information.
        QVERIFY(m->clickNode(QStringLiteral("node_ToKhaiNhap_PhanLuong")));
        const RecordsetPtr list = c.workingList();
        bool found = false;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            if (list->value(QStringLiteral("_DToKhaiMDID")).toInt() == key) {
                found = true;
                QCOMPARE(list->value(QStringLiteral("IsNewInfomation")).toInt(), 1);
                QVERIFY(list->value(QStringLiteral("ThongTinPhanHoi")).toString().contains(QStringLiteral("Sè tê khai chÝnh thøc lµ:1")));
            }
        }
        QVERIFY(found);
        m->close();
    }
};

PARV_TEST(DeclarationExchangeTest)
PARV_TEST(DeclarationManagementRoadTest)
#include "tst_declarationexchange.moc"
