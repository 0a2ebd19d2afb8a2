#include "../declarations/tst_customsfixture.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "exchange/conversation/CustomsConversation.h"
#include "exchange/frmHoiDeTiepTuc1.h"

#include <QTest>

Q_DECLARE_METATYPE(CustomsConversation::Outcome)

namespace {

class NoWaitClock : public WaitClock
{
public:
    bool pause(int, const std::function<bool()> &stopRequested) override { return !stopRequested(); }
};

/// The reader the dispatcher is tried over: Root's Err, TrangThai and text; a Root without Err
/// misses a part.
struct RootReply
{
    bool ok = false;
    QString error = QStringLiteral("Root/@Err");
    QString err;
    QString trangThai;
    QString text;
    bool isError() const { return err == u"yes" || err == u"yes:system"; }
};

RootReply readRoot(const XmlDocument &answer)
{
    const XmlNode root = answer.selectSingleNode(QStringLiteral("Root"));
    RootReply reply;
    reply.ok = root.hasAttribute(QStringLiteral("Err"));
    reply.err = root.attribute(QStringLiteral("Err"));
    reply.trangThai = root.attribute(QStringLiteral("TrangThai"));
    reply.text = root.text();
    return reply;
}

QString queueBox(const QString &text)
{
    return QStringLiteral("queue: ") + text;
}

/// A send through the queue double, with no connection settings window to show.
class QueueSandbox : public Sandbox, public CustomsSetup
{
public:
    QueueSandbox()
    {
        Transport::hooks().showConnectionSettings = [] {};
    }
};

} // namespace

/// The cycle of requests every conversation with the queue runs, with scripted answers: which
/// reference each request uses, which questions the clerk gets, and how the cycle ends.
class CustomsConversationTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The wait window is counted, never shown.
        m_waitWindows = 0;
        m_savedWaitWindow = Transport::hooks().showWaitWindow;
        Transport::hooks().showWaitWindow
            = [this](WaitWindow kind) { m_waitWindows += kind == WaitWindow::Waiting ? 1 : 0; };
        frmHoiDeTiepTuc1::cycleCounter() = 5;
    }

    void cleanup()
    {
        Transport::hooks().showWaitWindow = m_savedWaitWindow;
        frmHoiDeTiepTuc1::cycleCounter() = 0;
    }

    void replyCycle_data()
    {
        // answers: one letter a request, "f" final, "-" not final, "n" nothing from the transport.
        // asks: the clerk's answers in turn, "y" go on waiting. requests: "S" by the sent reference,
        // "R" by the stored one. questions: "A" after the first requests, "L" after a later one.
        QTest::addColumn<bool>("afterSend");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("asks");
        QTest::addColumn<bool>("asksAfterSend");
        QTest::addColumn<bool>("runsLater");
        QTest::addColumn<bool>("stillWaiting");
        QTest::addColumn<bool>("laterAllowed");
        QTest::addColumn<bool>("storedReadable");
        QTest::addColumn<CustomsConversation::Outcome>("outcome");
        QTest::addColumn<QString>("requests");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<int>("waitWindows");

        using O = CustomsConversation::Outcome;
        QTest::newRow("final on the second request")
            << true << "-f"
            << "" << true << true << true << true << true << O::Answered << "SS"
            << "" << 2;
        QTest::newRow("nothing from the transport ends it")
            << true << "-n"
            << "" << true << true << true << true << true << O::Silent << "SS"
            << "" << 2;
        QTest::newRow("three requests and no question")
            << true << "----"
            << "" << false << false << true << true << true << O::Unanswered << "SSS"
            << "" << 3;
        QTest::newRow("the clerk stops after the first requests")
            << true << "---"
            << "n" << true << true << true << true << true << O::Unanswered << "SSS"
            << "A" << 3;
        QTest::newRow("no longer waiting: no question")
            << true << "---"
            << "y" << true << true << false << true << true << O::Unanswered << "SSS"
            << "" << 3;
        QTest::newRow("later requests by the stored reference until final")
            << true << "----f"
            << "yy" << true << true << true << true << true << O::Answered << "SSSRR"
            << "AL" << 3;
        QTest::newRow("a later cycle without a send")
            << false << "--f"
            << "yy" << true << true << true << true << true << O::Answered << "RRR"
            << "LL" << 0;
        QTest::newRow("the clerk stops a later cycle")
            << false << "--"
            << "yn" << true << true << true << true << true << O::Unanswered << "RR"
            << "LL" << 0;
        QTest::newRow("one later request when there is no later question")
            << false << "--"
            << "y" << true << false << true << true << true << O::Unanswered << "R"
            << "" << 0;
        QTest::newRow("a later request refused before it is sent")
            << false << "-"
            << "" << true << true << true << false << true << O::Unanswered << ""
            << "" << 0;
        QTest::newRow("a stored reference that cannot be read")
            << false << "-"
            << "" << true << true << true << true << false << O::Unanswered << ""
            << "" << 0;
    }

    void replyCycle()
    {
        QFETCH(bool, afterSend);
        QFETCH(QString, answers);
        QFETCH(QString, asks);
        QFETCH(bool, asksAfterSend);
        QFETCH(bool, runsLater);
        QFETCH(bool, stillWaiting);
        QFETCH(bool, laterAllowed);
        QFETCH(bool, storedReadable);

        NoWaitClock clock;
        QString requests;
        QString questions;
        QChar last;
        CustomsConversation talk;
        talk.clock = &clock;
        talk.waitPointer = false;
        talk.fetch = [&](const QString &reference) -> std::optional<XmlDocument> {
            requests += reference == u"sent" ? QLatin1Char('S') : QLatin1Char('R');
            if (requests.size() > answers.size()) {
                return std::nullopt; // more requests than the row scripts: the compare below fails
            }
            last = answers.at(requests.size() - 1);
            return last == u'n' ? std::nullopt : std::optional<XmlDocument>(XmlDocument());
        };
        talk.apply = [&](const XmlDocument &) { return last == u'f'; };
        talk.askToContinue = [&](const QString &text) {
            questions += text == u"after send" ? QLatin1Char('A') : QLatin1Char('L');
            return questions.size() <= asks.size() && asks.at(questions.size() - 1) == u'y';
        };
        if (asksAfterSend) {
            talk.afterSendText = QStringLiteral("after send");
        }
        if (runsLater) {
            talk.laterText = QStringLiteral("later");
        }
        talk.stillWaiting = [&] { return stillWaiting; };
        talk.beforeLaterRequest = [&] { return laterAllowed; };
        talk.storedReference = [&]() -> std::optional<QString> {
            return storedReadable ? std::optional<QString>(QStringLiteral("stored")) : std::nullopt;
        };

        QTEST(talk.replyCycle(afterSend ? QStringLiteral("sent") : QString()), "outcome");
        QTEST(requests, "requests");
        QTEST(questions, "questions");
        QTEST(m_waitWindows, "waitWindows");
        // The countdown's count belongs to a cycle of later requests and ends with it.
        QCOMPARE(frmHoiDeTiepTuc1::cycleCounter(), qint16(runsLater ? 0 : 5));
    }

    void goOnWaitingTakesOverAfterTheFirstRequests()
    {
        // The declaration window hands the later requests to its own command.
        NoWaitClock clock;
        int requests = 0;
        int handedOver = 0;
        CustomsConversation talk;
        talk.clock = &clock;
        talk.waitPointer = false;
        talk.fetch = [&](const QString &) -> std::optional<XmlDocument> {
            ++requests;
            return XmlDocument();
        };
        talk.apply = [](const XmlDocument &) { return false; };
        talk.askToContinue = [](const QString &) { return true; };
        talk.afterSendText = QStringLiteral("after send");
        talk.goOnWaiting = [&] { ++handedOver; };
        QCOMPARE(talk.replyCycle(QStringLiteral("sent")), CustomsConversation::Outcome::Unanswered);
        QCOMPARE(requests, 3);
        QCOMPARE(handedOver, 1);
        QCOMPARE(m_waitWindows, 3);
    }

    // How a send ends before its requests: a message never built or not taken is told apart
    // from a send the transport gave nothing for, which the passes stop at.
    void converse_data()
    {
        QTest::addColumn<bool>("built");
        QTest::addColumn<int>("confirmation"); // the clerk's answer to the send's question; 0: not asked
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<CustomsConversation::Outcome>("outcome");
        QTest::addColumn<int>("sends");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("records");

        using O = CustomsConversation::Outcome;
        QTest::newRow("answered") << true << 0 << true << false << true << O::Answered << 1 << 1 << 1;
        QTest::newRow("not built") << false << 0 << true << false << true << O::NotSent << 0 << 0 << 0;
        QTest::newRow("refused by the queue")
            << true << 0 << true << true << true << O::NotSent << 1 << 0 << 0;
        QTest::newRow("not recorded") << true << 0 << true << false << false << O::NotSent << 1 << 0 << 1;
        QTest::newRow("the clerk declines the send")
            << true << int(MsgResult::No) << true << false << true << O::Unreached << 0 << 0 << 0;
        QTest::newRow("no server named")
            << true << 0 << false << false << true << O::Unreached << 0 << 0 << 0;
    }

    void converse()
    {
        QFETCH(bool, built);
        QFETCH(int, confirmation);
        QFETCH(bool, server);
        QFETCH(bool, refused);
        QFETCH(bool, recorded);

        QueueSandbox box;
        ScriptedDialogs dialogs;
        if (confirmation != 0) {
            dialogs.expectMessage(QStringLiteral("Y\u00aau c\u00c7u s\u00cf"), confirmation);
        }
        if (refused) {
            box.queue.refuseNext(CustomsQueueDouble::Step::Send, QStringLiteral("yes"),
                                 QStringLiteral("busy"));
            dialogs.expectMessage(QStringLiteral("busy"), MsgResult::Ok);
        }
        if (!server) {
            Global::state().IPServer.clear();
        }
        box.queue.enqueueBusinessReply(QStringLiteral("<Root Err='no' TrangThai='yes'/>"));
        NoWaitClock clock;
        QStringList references;
        CustomsConversation talk;
        talk.clock = &clock;
        talk.waitPointer = false;
        talk.confirm = confirmation != 0;
        talk.build = [&] { return built ? QStringLiteral("<Root a='x'/>") : QString(); };
        talk.record = [&](const QString &reference) {
            references << reference;
            return recorded;
        };
        talk.apply = [](const XmlDocument &) { return true; };

        QTEST(talk.converse(), "outcome");
        int sends = 0;
        int requests = 0;
        for (const QueueMessage &m : box.queue.messages()) {
            (m.isReplyRequest() ? requests : sends) += 1;
            if (!references.isEmpty()) {
                QCOMPARE(m.reference, references.first());
            }
        }
        QTEST(sends, "sends");
        QTEST(requests, "requests");
        QTEST(int(references.size()), "records");
        QCOMPARE(dialogs.pending(), 0);
    }

    // The dispatcher of the queue's answers: which are final, what the clerk is shown (or not,
    // where its user passes over the queue's errors), and how a missing part is reported.
    void dispatch_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("tells");
        QTest::addColumn<QString>("missingText");
        QTest::addColumn<bool>("final");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("applied");
        QTest::addColumn<QString>("reported");

        const QStringList none;
        QTest::newRow("final") << "<Root Err='no' TrangThai='yes'/>" << true << "" << true << none << 0 << 1
                               << "";
        QTest::newRow("not yet") << "<Root Err='no' TrangThai='no'/>" << true << "" << false << none << 0 << 0
                                 << "";
        QTest::newRow("nothing") << "" << true << "" << false << none << 0 << 0 << "";
        QTest::newRow("receiving system failed, shown")
            << "<Root Err='yes' TrangThai='no'>down</Root>" << true << "" << true
            << QStringList{queueBox(QStringLiteral("down"))} << 1 << 0 << "";
        QTest::newRow("receiving system failed, passed over")
            << "<Root Err='yes' TrangThai='no'>down</Root>" << false << "" << true << none << 1 << 0 << "";
        QTest::newRow("queue system error keeps waiting")
            << "<Root Err='yes:system' TrangThai='no'>busy</Root>" << true << "" << true
            << QStringList{queueBox(QStringLiteral("busy"))} << 0 << 0 << "";
        QTest::newRow("not understood, told")
            << "<Root Err='maybe' TrangThai='yes'/>" << true << "" << false
            << QStringList{QStringLiteral("not understood")} << 0 << 0 << "";
        QTest::newRow("not understood, passed over")
            << "<Root Err='maybe' TrangThai='yes'/>" << false << "" << false << none << 0 << 0 << "";
        QTest::newRow("a part missing") << "<Root TrangThai='yes'/>" << true << "" << false << none << 0 << 0
                                        << "ErrorNumber:-1\r\nTest/Ph\u00b6n h\u00e5i thi\u00d5u Root/@Err";
        QTest::newRow("a part missing, in the user's words")
            << "<Root TrangThai='yes'/>" << false << "Not read: " << false << none << 0 << 0
            << "ErrorNumber:3265\r\nTest/Not read: Root/@Err";
    }

    void dispatch()
    {
        QFETCH(QString, answer);
        QFETCH(bool, tells);
        QFETCH(QString, missingText);
        QFETCH(QString, reported);

        Sandbox box;
        ScriptedDialogs dialogs;
        QFETCH(QStringList, shown);
        for (const QString &text : shown) {
            dialogs.expectMessage(text, MsgResult::Ok);
        }
        QString errorWindow;
        if (!reported.isEmpty()) {
            expectErrorWindow(dialogs, &errorWindow);
        }
        int failed = 0;
        int applied = 0;
        CustomsConversation::Dispatch<RootReply> dispatch;
        dispatch.read = readRoot;
        dispatch.source = QStringLiteral("Dispatcher");
        dispatch.location = QStringLiteral("Test/");
        if (!missingText.isEmpty()) {
            dispatch.missingNumber = 3265;
            dispatch.missingText = missingText;
        }
        if (tells) {
            dispatch.errorBoxText = queueBox;
            dispatch.unrecognisedText = QStringLiteral("not understood");
        }
        dispatch.failed = [&] { ++failed; };
        dispatch.apply = [&](const RootReply &) { ++applied; };
        XmlDocument document;
        QVERIFY(answer.isEmpty() || document.loadXml(answer));

        QTEST(dispatch(answer.isEmpty() ? nullptr : &document), "final");
        QCOMPARE(dialogs.messages(), shown);
        QTEST(failed, "failed");
        QTEST(applied, "applied");
        QVERIFY2(errorWindow.contains(reported), qPrintable(errorWindow));
        QCOMPARE(dialogs.pending(), 0);
    }

private:
    int m_waitWindows = 0;
    std::function<void(WaitWindow)> m_savedWaitWindow;
};

PARV_TEST(CustomsConversationTest)
#include "tst_customsconversation.moc"
