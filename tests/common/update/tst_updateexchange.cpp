#include "SiteSandbox.h"
#include "TestRegistry.h"

#include "common/update/UpdateExchange.h"
#include "platform/text/Tcvn3.h"

#include <QFileInfo>
#include <QTest>

namespace {

using Failure = MakerServicesDouble::UpdateFailure;

const QString UpdatePath = QString::fromUtf16(MakerServicesDouble::UpdatePath);

XmlDocument request()
{
    XmlDocument doc;
    doc.loadXml(QStringLiteral("<?xml version='1.0'?><Root><Function>GetLastUpdate</Function>"
                               "<SanPham>ORIM_X</SanPham><Version>1.6.2.1 (79/Q\u00a7-TCHQ)</Version>"
                               "<Demo>Yes</Demo></Root>"));
    return doc;
}

} // namespace

class UpdateExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    // What the service answers and what the frame makes of it: only Ok exactly "yes" gives a date.
    void replyTable_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("raises");
        QTest::newRow("yes") << "06/04/2013" << int(Failure::None) << "06/04/2013" << false;
        QTest::newRow("no date: Ok no") << "" << int(Failure::None) << "" << false;
        QTest::newRow("Yes with a capital") << "06/04/2013" << int(Failure::CapitalYes) << "" << false;
        QTest::newRow("Root nested") << "06/04/2013" << int(Failure::NoRoot) << "" << true;
        QTest::newRow("Root with further text")
            << "06/04/2013" << int(Failure::FurtherText) << "06/04/2013later" << false;
        QTest::newRow("not XML") << "06/04/2013" << int(Failure::NotXml) << "" << false;
        QTest::newRow("status 500") << "06/04/2013" << int(Failure::ErrorStatus) << "" << false;
        QTest::newRow("time-out") << "06/04/2013" << int(Failure::NoAnswer) << "" << false;
    }
    void replyTable()
    {
        QFETCH(QString, date);
        QFETCH(int, failure);
        QFETCH(QString, expected);
        QFETCH(bool, raises);
        SiteSandbox box;
        box.maker.setLatestDate(date);
        box.maker.setUpdateFailure(UpdatePath, Failure(failure));
        const QString reply = UpdateExchange::SendRequest(box.maker.url(UpdatePath), request(),
                                                          box.path(QStringLiteral("send.xml")),
                                                          UpdateExchange::OnFailure::PassOver, 400);
        QString text;
        const long raised = SiteSandbox::errorOf([&] { text = UpdateExchange::KQKeyPro(reply); });
        QCOMPARE(raised != 0, raises);
        QCOMPARE(text, expected);
    }

    // A slow answer within the time-out counts; one later than it does not. The time-out of the
    // late answer is armed before the answer's delay and ends first; the other is far beyond its
    // answer, so neither depends on how fast the machine runs.
    void slowAnswer_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in time") << 100 << 30000 << "06/04/2013";
        QTest::newRow("too late") << 1500 << 600 << "";
    }
    void slowAnswer()
    {
        QFETCH(int, delayMs);
        QFETCH(int, timeoutMs);
        QFETCH(QString, expected);
        SiteSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        box.maker.setUpdateDelay(delayMs);
        const QString reply = UpdateExchange::SendRequest(box.maker.url(UpdatePath), request(), {},
                                                          UpdateExchange::OnFailure::PassOver, timeoutMs);
        QCOMPARE(UpdateExchange::KQKeyPro(reply), expected);
    }

    void rootMissingOrWithoutOkRaises()
    {
        QVERIFY(
            SiteSandbox::errorOf([] { UpdateExchange::KQKeyPro(QStringLiteral("<Root>06/04/2013</Root>")); })
            != 0);
        QVERIFY(SiteSandbox::errorOf([] { UpdateExchange::KQKeyPro(QStringLiteral("<Other Ok='yes'/>")); })
                != 0);
        QCOMPARE(UpdateExchange::KQKeyPro(QString()), QString());
    }

    // The request goes out as the service expects it, and its copy is kept after the send.
    void headersAndCopy()
    {
        SiteSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        const QString copy = box.path(QStringLiteral("send.xml"));
        UpdateExchange::SendRequest(box.maker.url(UpdatePath), request(), copy);
        const QList<ReceivedRequest> received = box.maker.received(UpdatePath);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].method, QByteArray("POST"));
        QCOMPARE(received[0].header("SOAPAction"), QByteArray("http://schemas.xmlsoap.org#PutHopDong"));
        QCOMPARE(received[0].header("Content-Type"), QByteArray("text/xml"));
        QCOMPARE(received[0].body, request().toUtf8());
        QCOMPARE(
            box.maker.lastUpdateRequest(UpdatePath).selectSingleNode(QStringLiteral("Root/Version")).text(),
            QStringLiteral("1.6.2.1 (79/Q\u00a7-TCHQ)"));
        QCOMPARE(SiteSandbox::read(copy), request().toUtf8());
    }

    // The main program keeps the copy of a request that could not be sent; the updater raises and
    // keeps none.
    void failedSend_data()
    {
        QTest::addColumn<bool>("raise");
        QTest::newRow("passed over") << false;
        QTest::newRow("raised") << true;
    }
    void failedSend()
    {
        QFETCH(bool, raise);
        SiteSandbox box;
        box.maker.setUpdateFailure(UpdatePath, Failure::NoAnswer);
        const QString copy = box.path(QStringLiteral("send.xml"));
        const auto onFailure = raise ? UpdateExchange::OnFailure::Raise : UpdateExchange::OnFailure::PassOver;
        QString reply = QStringLiteral("untouched");
        const long raised = SiteSandbox::errorOf([&] {
            reply = UpdateExchange::SendRequest(box.maker.url(UpdatePath), request(), copy, onFailure, 300);
        });
        QCOMPARE(raised != 0, raise);
        QCOMPARE(reply, raise ? QStringLiteral("untouched") : QString());
        QCOMPARE(QFileInfo::exists(copy), !raise);
        // No request at all: nothing is sent.
        QCOMPARE(SiteSandbox::errorOf([&] {
                     UpdateExchange::SendRequest(box.maker.url(UpdatePath), XmlDocument(), copy, onFailure,
                                                 300);
                 }) != 0,
                 raise);
        QCOMPARE(box.maker.received(UpdatePath).size(), 1);
    }

    // An answer larger than the site's limit (MakerMaxReplyMB) is broken off as it comes, and
    // gives no date: the updater raises it in Vietnamese, naming the limit and its setting.
    void answerOverTheLimit_data()
    {
        QTest::addColumn<bool>("raise");
        QTest::newRow("passed over") << false;
        QTest::newRow("raised") << true;
    }
    void answerOverTheLimit()
    {
        QFETCH(bool, raise);
        SiteSandbox box;
        SiteSandbox::setMachine(QStringLiteral("MakerMaxReplyMB"), QStringLiteral("1"));
        box.maker.setStandingReply(
            UpdatePath, ScriptedReply::xml(QStringLiteral("<Root Ok='yes'>06/04/2013<!--")
                                           + QString(1024 * 1024, u'x') + QStringLiteral("--></Root>")));
        const auto onFailure = raise ? UpdateExchange::OnFailure::Raise : UpdateExchange::OnFailure::PassOver;
        QString reply = QStringLiteral("untouched");
        QString raised;
        try {
            reply = UpdateExchange::SendRequest(box.maker.url(UpdatePath), request(),
                                                box.path(QStringLiteral("send.xml")), onFailure, 5000);
        } catch (const Error &e) {
            QCOMPARE(e.number(), HttpError::TooLarge);
            raised = Tcvn3::toUnicode(e.description());
        }
        QCOMPARE(reply, raise ? QStringLiteral("untouched") : QString());
        QCOMPARE(raised.contains(QStringLiteral(u"lớn hơn 1 MB (thiết lập MakerMaxReplyMB)")), raise);
    }
};

PARV_TEST(UpdateExchangeTest)
#include "tst_updateexchange.moc"
