#include "SupportFixture.h"

#include "TestRegistry.h"
#include "maintenance/support/SupportDocument.h"
#include "maintenance/support/SupportPoster.h"

#include <QTest>

using Outcome = SupportPoster::Reply::Outcome;
Q_DECLARE_METATYPE(SupportPoster::Reply::Outcome)

class SupportPosterTest : public QObject
{
    Q_OBJECT

private slots:
    // Only a well-formed reply with a success status is an answer.
    void replies_data()
    {
        QTest::addColumn<MakerServicesDouble::SupportFailure>("failure");
        QTest::addColumn<Outcome>("outcome");
        using F = MakerServicesDouble::SupportFailure;
        QTest::newRow("root answer") << F::None << Outcome::Answered;
        QTest::newRow("another document element is still XML") << F::OtherRoot << Outcome::Answered;
        QTest::newRow("status 500 with a root answer") << F::ErrorStatus << Outcome::Failed;
        QTest::newRow("not XML") << F::NotXml << Outcome::Failed;
        QTest::newRow("no answer within the wait") << F::NoAnswer << Outcome::Failed;
    }
    void replies()
    {
        QFETCH(MakerServicesDouble::SupportFailure, failure);
        QFETCH(Outcome, outcome);
        SupportSandbox sandbox;
        SupportSandbox::quickTimeOutFor(failure);
        sandbox.maker.setSupportFailure(failure);
        const SupportPoster::Reply reply = SupportPoster::post(
            SupportPoster::CommentPath, SupportDocument::commentDocument(SupportSandbox::sender(), {}));
        QCOMPARE(reply.outcome, outcome);
        QCOMPARE(reply.text.isEmpty(), outcome != Outcome::Answered);
        QCOMPARE(reply.failure.isEmpty(), outcome == Outcome::Answered);
        QCOMPARE(sandbox.maker.received(sandbox.commentPath()).size(), 1);
    }

    // The request: one POST to the path, text/xml, the document's UTF-8 text with TCVN3 as held.
    void request()
    {
        SupportSandbox sandbox;
        SupportDocument::ErrorReport r;
        r.errComment = QStringLiteral("\u00a7\u00b7 c\u00e3 l\u00e7i & <x>");
        r.logFileData = QByteArrayLiteral("log");
        const XmlDocument doc = SupportDocument::errorReportDocument(SupportSandbox::sender(), r);
        const SupportPoster::Reply reply = SupportPoster::post(SupportPoster::ErrorReportPath, doc);
        QVERIFY2(reply.answered(), qPrintable(reply.failure));
        QCOMPARE(reply.text, QStringLiteral("<root>The report has been received.</root>"));
        const QList<ReceivedRequest> got = sandbox.maker.received(sandbox.errorPath());
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].method, QByteArray("POST"));
        QCOMPARE(got[0].header("Content-Type"), QByteArray("text/xml"));
        QCOMPARE(got[0].header("SOAPAction"), QByteArray());
        QCOMPARE(got[0].body, doc.toUtf8());
        // "§" is the TCVN3 character 0xA7, not the Unicode letter it stands for.
        QVERIFY(got[0].body.contains("\xc2\xa7\xc2\xb7 c\xc3\xa3 l\xc3\xa7i &amp; &lt;x&gt;"));
        const auto posts = sandbox.maker.supportPosts(sandbox.errorPath());
        QCOMPARE(posts[0].data(QStringLiteral("logFileData")), QByteArray("log"));
        QCOMPARE(posts[0].text(QStringLiteral("thongTinDoanhNghiep/tenHQ")), QString());
        QCOMPARE(posts[0].text(QStringLiteral("thongTinDoanhNghiep/maDN")), SupportSandbox::sender().maDN);
    }

    // Unreachable and unset hosts fail without a wait; only the first says so as "not connected".
    void noService_data()
    {
        QTest::addColumn<bool>("hostSet");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("nothing listens") << true << Outcome::NotConnected;
        QTest::newRow("no host set") << false << Outcome::Failed;
    }
    void noService()
    {
        QFETCH(bool, hostSet);
        QFETCH(Outcome, outcome);
        SupportSandbox sandbox;
        const QString host = hostSet ? SupportSandbox::closedPort() : QString();
        SupportSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"), host);
        const SupportPoster::Reply reply
            = SupportPoster::post(SupportPoster::CommentPath, SupportDocument::commentDocument({}, {}));
        QCOMPARE(reply.outcome, outcome);
        QVERIFY(!reply.failure.isEmpty());
        QVERIFY(sandbox.maker.received().isEmpty());
    }
};

PARV_TEST(SupportPosterTest)
#include "tst_supportposter.moc"
