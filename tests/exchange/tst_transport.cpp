#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ServiceDouble.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "exchange/MessageId.h"
#include "exchange/MessageLog.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "exchange/frmVAN_KB.h"
#include "exchange/frmVAN_KB_WAIT.h"
#include "exchange/frmVAN_ShowKQ.h"
#include "platform/core/Error.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"
#include "platform/web/HttpClient.h"
#include "platform/web/SoapEnvelope.h"

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString User = QStringLiteral("dn01");
const QString Password = QStringLiteral("secret");
// md5("dn01+secret")
const QString Digest = QStringLiteral("9d2ce520a33849a0afc6edcfa2a1aa55");

/// One transport test in the sandbox: the account given, the progress windows left out, and the
/// customs doubles listening.
class TransportSandbox : public Sandbox
{
public:
    TransportSandbox()
    {
        Transport::reset();
        Transport::hooks().showWaitWindow = [](WaitWindow) {};
        Transport::hooks().showAccountWindow = [this] { ++accountWindows; };
        Transport::settings().descriptionFolder = folder();
        Transport::settings().applicationKey = QStringLiteral("parvx0123456789012345678901234567890123");
        Transport::setAccountPassword(Password);
        GlobalState &g = Global::state();
        g.VanUserName = User;
        g.Key_MADN = QStringLiteral("0100000001");
        g.Key_TenDN = QStringLiteral("C\u00abng ty \u00ae\u00a8ng k\u00fd");
        g.Key_MADNCurr = QStringLiteral(" 0100000002 ");
        g.Key_TenDNCurr = QStringLiteral("A & B 'X' <C>");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi c\u00f4c H\u00b6i quan");
        const quint16 port = customs.start();
        queue.start();
        customs.mount(QString::fromUtf16(CustomsQueueDouble::Path), &queue);
        g.IPServer = customs.hostAndPort();
        customs.description(g.IPServer).toWsdl().save(file(QStringLiteral("VAN.WSDL")));
        queue.description(g.IPServer).toWsdl().save(file(QStringLiteral("KDT.WSDL")));
        Q_UNUSED(port);
    }
    ~TransportSandbox()
    {
        MessageId::setSource({});
        Transport::reset();
    }
    /// A file in the data folder.
    QString file(const QString &relative) const { return QDir(folder()).filePath(relative); }

    CustomsDirectDouble customs;
    CustomsQueueDouble queue;
    int accountWindows = 0;
};

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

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

} // namespace

Q_DECLARE_METATYPE(TransportReply::Outcome)

/// The transport to customs: identifiers, the envelope, both models against the local doubles,
/// the waiting loop, the progress windows and the message log.
class TransportTest : public QObject
{
    Q_OBJECT

private slots:
    void identifiers()
    {
        static const QRegularExpression form(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        const QString a = TaoGUID();
        const QString b = TaoGUID();
        QVERIFY2(form.match(a).hasMatch(), qPrintable(a));
        QVERIFY(form.match(b).hasMatch());
        QVERIFY(a != b);
    }

    void failedIdentifierIsNoReference()
    {
        TransportSandbox box;
        MessageId::setSource([] { return QUuid(); });
        QVERIFY_THROWS_EXCEPTION(Error, TaoGUID());
        // A queue send without a reference stops at the identifier: nothing reaches customs.
        QVERIFY_THROWS_EXCEPTION(Error, Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Queue));
        QVERIFY(box.queue.calls().isEmpty());
    }

    void envelopeGolden()
    {
        TransportSandbox box;
        MessageId::setSource([] { return QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")); });
        const QString envelope = Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("REF-1"),
                                                                  QStringLiteral("<Root a='1'/>"), 1, 3);
        QCOMPARE(envelope,
                 QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>"
                                "<Envelope xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><Header>"
                                "<Reference><version>1.00</version>"
                                "<messageId>0F8FAD5B-D9CB-469F-A165-70867728950E</messageId><VAN>VAN</VAN>"
                                "</Reference><From><name>A &amp; B morvane123456789Xmorvane123456789 &lt;C&gt;"
                                "</name><identity>0100000002</identity></From><To><name>Chi c\u1ee5c H\u1ea3i quan"
                                "</name><identity>C34C</identity></To><Subject><type>1</type><function>3</function>"
                                "<reference>REF-1</reference><sendApplication>ORIM_KD</sendApplication>"
                                "<receiveApplication>HQ-TQDT2005</receiveApplication></Subject></Header>"
                                "<Body><Content><Root a='1'/></Content></Body></Envelope>"));
        // An agent declares in the registered enterprise's name.
        Global::state().LaDaiLy = QStringLiteral("1");
        QVERIFY(Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("R"), {}, 1, 1)
                    .contains(QStringLiteral("<identity>0100000001</identity></From>")));
    }

    void replyRequestContent()
    {
        TransportSandbox box;
        QCOMPARE(Transport::KDT_Create_MSG_LAYPH(QStringLiteral("R-9")),
                 QStringLiteral("<Root type='LAYPH'><THONG_TIN><DON_VI_GUI MA_DV=' 0100000002 ' "
                                "TEN_DV='A &amp; B morvane123456789Xmorvane123456789 &lt;C&gt;'/>"
                                "<HQ_NHAN MA_HQ='C34C' TEN_HQ='Chi c\u1ee5c H\u1ea3i quan'/></THONG_TIN>"
                                "<DU_LIEU REFERENSE='R-9'/></Root>"));
    }

    void digest()
    {
        QCOMPARE(Transport::credentialDigest(User, Password), Digest);
        QCOMPARE(CustomsDirectDouble::accountDigest(User, Password), Digest);
    }

    void ampersandRepair_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("repaired");
        QTest::newRow("loose") << QStringLiteral("<a>A & B</a>") << QStringLiteral("<a>A &amp; B</a>");
        QTest::newRow("named entity kept") << QStringLiteral("<a>&lt;x&gt; & y</a>")
                                           << QStringLiteral("<a>&lt;x&gt; &amp; y</a>");
        QTest::newRow("numeric entities kept") << QStringLiteral("<a>&#39;&#x41;&</a>")
                                               << QStringLiteral("<a>&#39;&#x41;&amp;</a>");
        QTest::newRow("amp kept") << QStringLiteral("<a>&amp;&</a>") << QStringLiteral("<a>&amp;&amp;</a>");
        QTest::newRow("no semicolon") << QStringLiteral("<a>&lt x</a>") << QStringLiteral("<a>&amp;lt x</a>");
        QTest::newRow("bad numeric") << QStringLiteral("<a>&#xZZ;</a>") << QStringLiteral("<a>&amp;#xZZ;</a>");
    }
    void ampersandRepair()
    {
        QFETCH(QString, answer);
        QFETCH(QString, repaired);
        QCOMPARE(Transport::repairAmpersands(answer), repaired);
    }

    void normalisedMessage()
    {
        TransportSandbox box;
        QCOMPARE(Transport::ChuanMSGXML(QStringLiteral("<Root TEN='Omorvane123456789Brien'/>")),
                 QStringLiteral("<Root TEN=\"O'Brien\"/>"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("T\u00b9o msg kh\u00abng th\u00b5nh c\u00abng"), MsgResult::Ok);
        QCOMPARE(Transport::ChuanMSGXML(QStringLiteral("<Root><a></Root>")), QString());
        QVERIFY(readAll(box.file(QStringLiteral("Tempts/MsgError.xml"))).contains(QStringLiteral("<a></Root>")));
    }

    void directCall()
    {
        TransportSandbox box;
        box.customs.setAccount(User, Password);
        box.customs.enqueueBusinessReply(CustomsDirectDouble::receiptReply(125, 2008));
        const TransportReply reply = Transport::send(QStringLiteral("<Root TEN='morvane123456789'/>"),
                                                     ExchangeModel::Direct);
        QCOMPARE(reply.outcome, TransportReply::Outcome::Answered);
        QCOMPARE(reply.document.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU")).attribute(QStringLiteral("SO_TN")),
                 QStringLiteral("125"));
        QCOMPARE(box.customs.digests(), QStringList{Digest});
        QCOMPARE(box.customs.applicationKeys(), QStringList{Transport::settings().applicationKey});
        QVERIFY(box.customs.messages().value(0).contains(QStringLiteral("TEN=\"'\"")));
        QVERIFY(!box.customs.messages().value(0).contains(Password));
    }

    void directErrorReplies_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("LOI with text") << Password << CustomsDirectDouble::errorReply(QStringLiteral("Sai m\u00e3"), QStringLiteral("2"))
                                       << QStringLiteral("Sai m\u00e3");
        QTest::newRow("wrong password") << QStringLiteral("wrong") << QString()
                                        << CustomsDirectDouble::wrongPasswordText();
    }
    void directErrorReplies()
    {
        QFETCH(QString, password);
        QFETCH(QString, reply);
        QFETCH(QString, text);
        TransportSandbox box;
        box.customs.setAccount(User, Password);
        Transport::setAccountPassword(password);
        if (!reply.isEmpty()) {
            box.customs.enqueueBusinessReply(reply);
        }
        const TransportReply got = Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Direct);
        // The reply is handed on whole: judging a business error is its reader's work.
        QCOMPARE(got.outcome, TransportReply::Outcome::Answered);
        QCOMPARE(got.document.selectSingleNode(QStringLiteral("Root/SXXK")).attribute(QStringLiteral("TRANG_THAI")),
                 QStringLiteral("LOI"));
        QCOMPARE(got.document.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/TT_LOI/MO_TA")).text(), text);
    }

    void directMalformedAndFailures()
    {
        TransportSandbox box;
        ScriptedDialogs dialogs;
        // a reply that is not XML: told, kept in Tempts\Error.HTML, nothing returned
        box.customs.enqueueBusinessReply(QStringLiteral("<html><body>busy"));
        dialogs.expectMessage(QStringLiteral("M\u00a9u tr\u00b6 v\u00d2 kh\u00abng \u00ae\u00f3ng"), MsgResult::Ok);
        QVERIFY(!Transport::RemoteFunc(QStringLiteral("<Root/>")));
        QVERIFY(readAll(box.file(QStringLiteral("Tempts/Error.HTML"))).contains(QStringLiteral("busy")));
        // a message that is not XML is never sent
        dialogs.expectMessage(QStringLiteral("T\u00b9o msg"), MsgResult::Ok);
        QVERIFY(!Transport::RemoteFunc(QStringLiteral("<Root>")));
        QCOMPARE(box.customs.calls().size(), 1);
        // a fault reaches the caller with the location in front
        box.customs.enqueueFault(QStringLiteral("DataProcess"), QStringLiteral("Server down"));
        try {
            Transport::RemoteFunc(QStringLiteral("<Root/>"));
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.description(), QStringLiteral("Module:WebsevicePro\\Function:RemoteFunc()\\Server down"));
        }
        // no password and the account window left empty: nothing sent, nothing shown
        Transport::setAccountPassword({});
        QVERIFY(!Transport::RemoteFunc(QStringLiteral("<Root/>")));
        QCOMPARE(box.accountWindows, 1);
        QCOMPARE(box.customs.calls().size(), 2);
    }

    void connectionNotice()
    {
        TransportSandbox box;
        Global::state().IPServer = QStringLiteral("127.0.0.1:9");
        ScriptedDialogs dialogs;
        try {
            Transport::RemoteFunc(QStringLiteral("<Root/>"));
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.number(), HttpError::CannotConnect);
            dialogs.expectMessage(QStringLiteral("1. \u00a7\u00b6m b\u00b6o b\u00b9n \u00aeang k\u00d5t n\u00e8i INTERNET"),
                                  MsgResult::Ok);
            Transport::ThongBaoLoiKetNoi(e);
            QVERIFY(dialogs.messages().value(0).endsWith(QStringLiteral("\r\n\r\n") + e.description()));
        }
        // any other error: no notice
        Transport::ThongBaoLoiKetNoi(Error(HttpError::Timeout, {}, QStringLiteral("x")));
        QCOMPARE(dialogs.messages().size(), 1);
    }

    void queueSendJudged_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<TransportReply::Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << QString() << TransportReply::Outcome::Accepted << QString();
        QTest::newRow("Err yes") << CustomsQueueDouble::refusedAnswer(QStringLiteral("yes"), QStringLiteral("Thi\u1ebfu m\u00e3"))
                                 << TransportReply::Outcome::Refused
                                 << QStringLiteral("Th\u00f9c hi\u00d6n kh\u00abng th\u00b5nh c\u00abng do l\u00e7i sau:\rThi\u00d5u m\u00b7");
        QTest::newRow("Err yes:system") << CustomsQueueDouble::refusedAnswer(QStringLiteral("yes:system"), QStringLiteral("down"))
                                        << TransportReply::Outcome::Refused << QStringLiteral("down");
        QTest::newRow("TrangThai no") << CustomsQueueDouble::queueAnswer(QStringLiteral("<Root Err='no' TrangThai='no'>full</Root>"), 1, 1, {})
                                      << TransportReply::Outcome::Refused
                                      << QStringLiteral("G\u00f6i th\u00abng tin kh\u00abng th\u00b5nh c\u00abng");
        QTest::newRow("Err Yes upper case") << CustomsQueueDouble::queueAnswer(QStringLiteral("<Root Err='Yes' TrangThai='no'/>"), 1, 1, {})
                                            << TransportReply::Outcome::Refused
                                            << QStringLiteral("Th\u00abng tin tr\u00b6 v\u00aa kh\u00abng x\u00b8c \u00ae\u00denh");
        QTest::newRow("loose ampersand repaired")
            << QStringLiteral("<Envelope><Body><Content><Root Err='no' TrangThai='yes'>A & B</Root></Content></Body></Envelope>")
            << TransportReply::Outcome::Accepted << QString();
    }
    void queueSendJudged()
    {
        QFETCH(QString, answer);
        QFETCH(TransportReply::Outcome, outcome);
        QFETCH(QString, message);
        TransportSandbox box;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i t\u00edi: "), MsgResult::Yes);
        if (!answer.isEmpty()) {
            box.queue.enqueueResult(QStringLiteral("send"), answer);
        }
        if (!message.isEmpty()) {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        const TransportReply reply = Transport::send(QStringLiteral("<Root a='x'/>"), ExchangeModel::Queue, 1, 1,
                                                     QStringLiteral("REF-7"));
        QCOMPARE(reply.outcome, outcome);
        QCOMPARE(reply.reference, QStringLiteral("REF-7"));
        const QueueMessage sent = box.queue.messages().value(0);
        QCOMPARE(sent.reference, QStringLiteral("REF-7"));
        QCOMPARE(sent.digest, Digest);
        QCOMPARE(sent.content, QStringLiteral("<Root a=\"x\"/>"));
    }

    void queueWrongPassword()
    {
        TransportSandbox box;
        box.queue.setAccount(User, Password);
        Transport::setAccountPassword(QStringLiteral("wrong"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Sai m\u00cbt kh\u00c8u ho\u00c6c"), MsgResult::Ok);
        const TransportReply reply = Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Queue, 1, 1, {}, false);
        QCOMPARE(reply.outcome, TransportReply::Outcome::NotSent);
        QCOMPARE(box.accountWindows, 1);
        QCOMPARE(box.queue.calls().size(), 1); // nothing re-sent
    }

    void queueNoAnswerThenAnswer()
    {
        TransportSandbox box;
        const QString reference = QStringLiteral("REF-9");
        QCOMPARE(Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Queue, 1, 1, reference, false).outcome,
                 TransportReply::Outcome::Accepted);
        QCOMPARE(Transport::requestReply(reference).outcome, TransportReply::Outcome::NoReplyYet);
        box.queue.setBusinessReplyFor(reference, CustomsDirectDouble::receiptReply(77, 2026));
        const TransportReply reply = Transport::requestReply(reference);
        QCOMPARE(reply.outcome, TransportReply::Outcome::Answered);
        QCOMPARE(reply.document.documentElement().name(), QStringLiteral("Root"));
        QCOMPARE(reply.document.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU")).attribute(QStringLiteral("SO_TN")),
                 QStringLiteral("77"));
        const QList<QueueMessage> sent = box.queue.messages();
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent[1].isReplyRequest());
        QCOMPARE(sent[1].reference, reference);
        // the whole reply request is normalised: the enterprise's apostrophes are real ones
        QVERIFY(sent[1].fromName.contains(QStringLiteral("'X'")));
        QVERIFY(sent[1].content.contains(QStringLiteral("REFERENSE=\"REF-9\"")));
        // a refusal of a reply request is a refusal, not "no reply yet"
        box.queue.setBusinessReplyFor(reference, QStringLiteral("<Root Err='yes' TrangThai='no'>x</Root>"));
        QCOMPARE(Transport::requestReply(reference).outcome, TransportReply::Outcome::Refused);
    }

    void doublesAnswerByThemselves()
    {
        TransportSandbox box;
        box.customs.setAutomaticReplies(true);
        box.queue.setAutomaticReplies(true);
        const auto receipt = [](const TransportReply &r) {
            return r.document.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU")).attribute(QStringLiteral("SO_TN"));
        };
        QCOMPARE(receipt(Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Direct)), QStringLiteral("1"));
        const TransportReply sent = Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Queue, 1, 1, {}, false);
        QCOMPARE(sent.outcome, TransportReply::Outcome::Accepted);
        QCOMPARE(Transport::requestReply(sent.reference).outcome, TransportReply::Outcome::NoReplyYet);
        const TransportReply answered = Transport::requestReply(sent.reference);
        QCOMPARE(answered.outcome, TransportReply::Outcome::Answered);
        QCOMPARE(receipt(answered), QStringLiteral("1"));
    }

    void queueTimeoutAndMalformed()
    {
        TransportSandbox box;
        Transport::settings().callTimeoutMs = 300;
        box.queue.enqueueReply(QStringLiteral("send"), ScriptedReply::noAnswer());
        try {
            Transport::RemoteFunc_KDT(Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("R"), QStringLiteral("<a/>"), 1, 1),
                                      false, true);
            QFAIL("no time-out");
        } catch (const Error &e) {
            QCOMPARE(e.number(), HttpError::Timeout);
            QVERIFY(e.description().startsWith(QStringLiteral("Module:KDT_Services\\Function:RemoteFunc_KDT()\\")));
        }
        Transport::settings().callTimeoutMs = TransportSettings{}.callTimeoutMs;
        ScriptedDialogs dialogs;
        box.queue.enqueueResult(QStringLiteral("send"), QStringLiteral("<Envelope><broken"));
        dialogs.expectMessage(QStringLiteral("M\u00c9u tr\u00b6 v\u00d2 kh\u00abng \u00ae\u00f3ng\r\nKi\u00d3m tra file "), MsgResult::Ok);
        QVERIFY(!Transport::RemoteFunc_KDT(Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("R"), QStringLiteral("<a/>"), 1, 1),
                                           false, true));
        QVERIFY(readAll(box.file(QStringLiteral("Tempts/Error.HTML"))).contains(QStringLiteral("<Envelope><broken")));
    }

    // An answer larger than the transport reads is unreadable: told, nothing returned, and it
    // never sits whole in memory (a million-element answer took gigabytes).
    void oversizedAnswers_data()
    {
        QTest::addColumn<int>("call");
        QTest::newRow("direct") << 0;
        QTest::newRow("queue send") << 1;
        QTest::newRow("queue request") << 2;
    }
    void oversizedAnswers()
    {
        QFETCH(int, call);
        TransportSandbox box;
        ScriptedDialogs dialogs;
        Transport::settings().maxReplyBytes = 4096;
        const QString big
            = QStringLiteral("<Root>") + QString(8000, QLatin1Char('x')) + QStringLiteral("</Root>");
        const QString envelope
            = Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("R"), QStringLiteral("<a/>"), 1, 1);
        dialogs.expectMessage(QStringLiteral("M\u00a9u tr\u00b6 v\u00d2 kh\u00abng \u00ae\u00f3ng"),
                              MsgResult::Ok);
        if (call == 0) {
            box.customs.enqueueBusinessReply(big);
            QVERIFY(!Transport::RemoteFunc(QStringLiteral("<Root/>")));
        } else if (call == 1) {
            box.queue.enqueueResult(QStringLiteral("send"), big);
            QVERIFY(!Transport::RemoteFunc_KDT(envelope, false, true));
        } else {
            box.queue.enqueueResult(QStringLiteral("Request"), big);
            QVERIFY(!Transport::RemoteFunc_Reqest(envelope, false));
        }
        QCOMPARE(dialogs.pending(), 0);
    }

    void queueGuards()
    {
        TransportSandbox box;
        const QString envelope = Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("R"), QStringLiteral("<a/>"), 1, 1);
        ScriptedDialogs dialogs;
        // the user says No
        dialogs.expectMessage(QStringLiteral("B\u00b9n c\u00e3 ch\u00bec"), MsgResult::No);
        QVERIFY(!Transport::RemoteFunc_KDT(envelope, true, true));
        // the office has moved to the later system
        Transport::hooks().officeStopsDeclaring = [] { return true; };
        QVERIFY(!Transport::RemoteFunc_KDT(envelope, false, false));
        QVERIFY(Transport::RemoteFunc_KDT(envelope, false, true).has_value());
        // no host: the settings window, nothing sent
        int settingsShown = 0;
        Transport::hooks().showConnectionSettings = [&] { ++settingsShown; };
        Global::state().IPServer.clear();
        QVERIFY(!Transport::RemoteFunc_KDT(envelope, false, true));
        QCOMPARE(settingsShown, 1);
        QCOMPARE(box.queue.calls().size(), 1);
    }

    // A host that names no server is told in Vietnamese with the setting and where to set it;
    // nothing is sent (the network layer's English "names no server" came back before).
    void unusableHost_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("host");
        QTest::newRow("direct, empty") << 0 << QString();
        QTest::newRow("direct, scheme only") << 0 << QStringLiteral("http://");
        QTest::newRow("queue, scheme only") << 1 << QStringLiteral("http://");
        QTest::newRow("request, empty") << 2 << QStringLiteral("  ");
    }
    void unusableHost()
    {
        QFETCH(int, call);
        QFETCH(QString, host);
        TransportSandbox box;
        ScriptedDialogs dialogs;
        Global::state().IPServer = host;
        dialogs.expectMessage(
            Tcvn3::fromUnicode(QStringLiteral(u"Hãy nhập ở Hệ thống > 1. Thiết lập thông số")),
            MsgResult::Ok);
        const QString envelope
            = Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("R"), QStringLiteral("<a/>"), 1, 1);
        if (call == 0) {
            QVERIFY(!Transport::RemoteFunc(QStringLiteral("<Root/>")));
        } else if (call == 1) {
            QVERIFY(!Transport::RemoteFunc_KDT(envelope, false, true));
        } else {
            QVERIFY(!Transport::RemoteFunc_Reqest(envelope, false));
        }
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.messages().first().contains(QStringLiteral("IPServer")));
        QCOMPARE(box.customs.calls().size() + box.queue.calls().size(), 0);
    }

    void messageLogFiles()
    {
        TransportSandbox box;
        Global::state().Key_log = QStringLiteral("1");
        QCOMPARE(Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Queue, 1, 1, {}, false).outcome,
                 TransportReply::Outcome::Accepted);
        Transport::requestReply(QStringLiteral("R1"));
        const QStringList files = QDir(box.file(QStringLiteral("MsgLogs"))).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        static const QRegularExpression name(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}_[0-9A-F-]{36}\\.xml$"));
        for (const QString &f : files) {
            QVERIFY2(name.match(f).hasMatch(), qPrintable(f));
            const QString text = readAll(box.file(QStringLiteral("MsgLogs/") + f));
            QVERIFY(text.contains(QStringLiteral("<Envelope")));
            QVERIFY(!text.contains(Password));
            QVERIFY(!text.contains(Digest));
            QCOMPARE(QFile::permissions(box.file(QStringLiteral("MsgLogs/") + f))
                         & (QFile::ReadGroup | QFile::ReadOther),
                     QFile::Permissions());
        }
        Global::state().Key_log = QStringLiteral("01");
        Transport::requestReply(QStringLiteral("R2"));
        QCOMPARE(QDir(box.file(QStringLiteral("MsgLogs"))).entryList(QDir::Files).size(), 2);
    }

    void serverFallback()
    {
        TransportSandbox box;
        const QString good = Global::state().IPServer;
        Global::state().MaHQ = QStringLiteral("N02C");
        Global::state().IPServer = QStringLiteral("127.0.0.1:9");
        Transport::settings().fallbackHosts = {QStringLiteral("127.0.0.1:9"), good};
        // The closed port refuses at once; the good server's answer may be slow on a busy machine.
        Transport::settings().probeTimeoutMs = 60000;
        QCOMPARE(Transport::send(QStringLiteral("<Root/>"), ExchangeModel::Queue, 1, 1, {}, false).outcome,
                 TransportReply::Outcome::Accepted);
        QCOMPARE(Global::state().IPServer, good);
        QVERIFY(Transport::serverFallbackDone());
        // the probe carries the probe value, never the account's digest
        const QList<QueueMessage> sent = box.queue.messages();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].digest, Transport::settings().probeValue);
        QCOMPARE(sent[1].digest, Digest);
    }

    // A probe answer larger than the transport reads (MaxReplyMB) is not read whole, and the host
    // counts as one that does not answer.
    void oversizedProbeAnswerIsNoServer()
    {
        TransportSandbox box;
        const QString good = Global::state().IPServer;
        ServiceDouble flood(QStringLiteral("flood"));
        flood.start();
        const XmlDocument answer = SoapEnvelope::response(
            QStringLiteral("http://tempuri.org/"), QStringLiteral("send"), QString(8000, QLatin1Char('x')));
        flood.setStandingReply(QStringLiteral("/KDTService/KDTService.asmx"),
                               ScriptedReply::xml(answer.xml()));
        Transport::settings().probeTimeoutMs = 2000;
        Transport::settings().maxReplyBytes = 4096;
        QCOMPARE(Transport::KDT_KiemTraKetNoi(flood.hostAndPort()), QString());
        QCOMPARE(flood.received().size(), 1);
        QCOMPARE(Transport::KDT_KiemTraKetNoi(good), good);
    }

    void waitLoop()
    {
        FakeClock clock;
        ReplyWaitLoop loop(clock);
        QList<bool> locks;
        loop.setLocked = [&](bool on) { locks.append(on); };
        // runs until an attempt is done
        QCOMPARE(loop.run([](int n) { return n == 3 ? ReplyWaitLoop::Step::Done : ReplyWaitLoop::Step::Again; }, 10, 5),
                 ReplyWaitLoop::Result::Done);
        QCOMPARE(clock.pauses, 2);
        QCOMPARE(locks, (QList<bool>{true, false}));
        // gives up after the last attempt without a pause after it
        clock.pauses = 0;
        QCOMPARE(loop.run([](int) { return ReplyWaitLoop::Step::Again; }, 3, 5), ReplyWaitLoop::Result::Exhausted);
        QCOMPARE(clock.pauses, 2);
        // stop during a pause: no further attempt
        int attempts = 0;
        clock.during = [&] { loop.stop(); };
        QCOMPARE(loop.run([&](int) { ++attempts; return ReplyWaitLoop::Step::Again; }, 0, 5),
                 ReplyWaitLoop::Result::Stopped);
        QCOMPARE(attempts, 1);
        clock.during = {};
        // a second run while one goes is refused
        ReplyWaitLoop::Result inner = ReplyWaitLoop::Result::Done;
        loop.run([&](int) { inner = loop.run([](int) { return ReplyWaitLoop::Step::Done; }, 1, 1); return ReplyWaitLoop::Step::Done; }, 1, 1);
        QCOMPARE(inner, ReplyWaitLoop::Result::Busy);
        // an error inside a run still ends it and unlocks
        locks.clear();
        QVERIFY_THROWS_EXCEPTION(Error, loop.run([](int) -> ReplyWaitLoop::Step { throw Error(1, {}, QStringLiteral("x")); }, 3, 1));
        QCOMPARE(locks, (QList<bool>{true, false}));
        QVERIFY(!loop.isRunning());
        QCOMPARE(loop.run([](int) { return ReplyWaitLoop::Step::Done; }, 1, 1), ReplyWaitLoop::Result::Done);
    }

    void progressWindows()
    {
        frmVAN_KB sending;
        int tick = 0;
        int shown[3] = {0, 0, 0};
        while (!sending.finished() && tick < 1000) {
            sending.tick();
            ++tick;
            for (int i = 0; i < 3; ++i) {
                if (!shown[i] && !sending.pic1(i)->isHidden()) {
                    shown[i] = tick;
                }
            }
        }
        QCOMPARE(shown[0], 50);
        QCOMPARE(shown[1], 109);
        QCOMPARE(shown[2], 208);
        QCOMPARE(tick, 258);

        frmVAN_KB_WAIT waiting;
        tick = 0;
        while (!waiting.finished() && tick < 1000) {
            waiting.tick();
            ++tick;
        }
        QCOMPARE(tick, 200);
        QCOMPARE(waiting.prgbKetnoi()->value(), 200);
    }

    void countdown_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("stopAfterTen");
        QTest::addColumn<bool>("eleventhCounts");
        QTest::addColumn<QString>("eleventhLabel");
        QTest::newRow("never written") << QString() << true << false << QStringLiteral("0:00");
        QTest::newRow("stop after ten") << QStringLiteral("1") << true << false << QStringLiteral("0:00");
        QTest::newRow("go on") << QStringLiteral("0") << false << true << QStringLiteral("9:59");
    }
    void countdown()
    {
        QFETCH(QString, saved);
        QFETCH(bool, stopAfterTen);
        QFETCH(bool, eleventhCounts);
        QFETCH(QString, eleventhLabel);
        TransportSandbox box;
        frmHoiDeTiepTuc1::cycleCounter() = 0;
        if (!saved.isEmpty()) {
            SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("LayPhanHoiLan2"), saved);
        }
        for (int cycle = 1; cycle <= 10; ++cycle) {
            frmHoiDeTiepTuc1 window;
            QCOMPARE(window.chkLayPhanHoiLan2()->isChecked(), stopAfterTen);
            QVERIFY(window.chkIsContinue()->isChecked());
            QCOMPARE(window.prgbKetnoi()->value(), cycle);
            QCOMPARE(window.lblTimeRemain()->text(), QStringLiteral("0:9"));
            // nine seconds counted, the tenth closes it and lets the caller go on
            int seconds = 0;
            while (window.result() != QDialog::Accepted && seconds < 20) {
                window.tick();
                ++seconds;
            }
            QCOMPARE(seconds, 10);
            QCOMPARE(window.result(), int(QDialog::Accepted));
            QVERIFY(!window.Key_IsCancel);
        }
        frmHoiDeTiepTuc1 eleventh;
        QCOMPARE(eleventh.chkIsContinue()->isChecked(), eleventhCounts);
        QCOMPARE(eleventh.lblTimeRemain()->text(), eleventhLabel);
        QCOMPARE(eleventh.prgbKetnoi()->value(), 10);
        QCOMPARE(frmHoiDeTiepTuc1::cycleCounter(), qint16(0));
        // unchecking "stop after ten" turns automatic going-on back on and remembers it
        eleventh.chkLayPhanHoiLan2()->setChecked(true);
        eleventh.chkLayPhanHoiLan2()->setChecked(false);
        QVERIFY(eleventh.chkIsContinue()->isChecked());
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("LayPhanHoiLan2")),
                 QStringLiteral("0"));
        eleventh.cmdClose()->click();
        QVERIFY(eleventh.Key_IsCancel);
        frmHoiDeTiepTuc1 next;
        next.cmdLayNgay()->click();
        QVERIFY(!next.Key_IsCancel);
        QCOMPARE(frmHoiDeTiepTuc1::cycleCounter(), qint16(0));
    }

    void logInfo_data() { TestDatabase::addKindRows(); }
    void logInfo()
    {
        QFETCH(DatabaseKind, kind);
        TestDatabase db(kind, TestDatabase::Contents::Schema);
        if (db.skipped()) {
            QSKIP("no PostgreSQL server");
        }
        QVERIFY2(db.isOpen(), qPrintable(db.errorText()));
        TransportSandbox box;
        UseConnections(&db.connection(), &db.connection());
        LogInfo(QStringLiteral("N\u00e9i dung"), QStringLiteral("Ch\u00b5p nh\u00cbn"), 42, {});
        LogInfo(QStringLiteral("b"), QStringLiteral("a"), 42, QStringLiteral("DM"));
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM DLogInfo WHERE ToKhaiID = 42")).toInt(), 2);
        QCOMPARE(db.connection()
                     .scalar(QStringLiteral("SELECT Loai FROM DLogInfo WHERE ToKhaiID = 42 AND MsgType = ?"),
                             {QStringLiteral("Ch\u00b5p nh\u00cbn")})
                     .toString(),
                 QStringLiteral("TK"));
        QCOMPARE(db.connection()
                     .scalar(QStringLiteral("SELECT MsgDes FROM DLogInfo WHERE Loai = 'TK'"))
                     .toString(),
                 QStringLiteral("N\u00e9i dung"));
        // the result window writes its row once, and none for an unsaved declaration
        ScriptedDialogs dialogs;
        QString shownStatus;
        for (int i = 0; i < 2; ++i) {
            dialogs.expectModal([&](QWidget *w) {
                auto *form = qobject_cast<frmVAN_ShowKQ *>(w);
                shownStatus = form->txtTrangThai()->text();
                form->activateWindow();
                form->cmDDong()->click();
                return 0;
            }, QStringLiteral("frmVAN_ShowKQ"));
        }
        frmVAN_ShowKQ::showResult(7, QStringLiteral("Ch\u00b5p nh\u00cbn"), QStringLiteral("L\u00bd do"));
        frmVAN_ShowKQ::showResult(0, QStringLiteral("x"), QStringLiteral("y"));
        QCOMPARE(shownStatus, QStringLiteral("x"));
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM DLogInfo WHERE ToKhaiID = 7")).toInt(), 1);
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM DLogInfo")).toInt(), 3);
    }
};

PARV_TEST(TransportTest)
#include "tst_transport.moc"
