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

private:
    int m_waitWindows = 0;
    std::function<void(WaitWindow)> m_savedWaitWindow;
};

PARV_TEST(CustomsConversationTest)
#include "tst_customsconversation.moc"
