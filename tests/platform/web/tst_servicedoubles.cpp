#include "ServiceDoublesSetup.h"
#include "TestRegistry.h"
#include "platform/core/Codec.h"
#include "platform/core/Error.h"
#include "platform/web/SoapClient.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The queue envelope of a registration, written out piece by piece as the queue model
// builds it (no white space between the elements).
QString registrationEnvelope(const QString &reference, int type = 1, int function = 1)
{
    return QStringLiteral(
               "<?xml version='1.0' encoding='UTF-8'?>"
               "<Envelope xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><Header><Reference>"
               "<version>1.00</version><messageId>0B1C2D3E-0000-4000-8000-00000000000A</messageId>"
               "<VAN>VAN</VAN></Reference><From><name>C\u00abng ty A &amp; B</name><identity>0101234567"
               "</identity></From><To><name>Chi c\u00f4c H\u00b6i quan</name><identity>C02A</identity></To>"
               "<Subject><type>%1</type><function>%2</function><reference>%3</reference>"
               "<sendApplication>ORIM_KD</sendApplication><receiveApplication>HQ-TQDT2005"
               "</receiveApplication></Subject></Header><Body><Content><Root type='TK'><SO>1</SO></Root>"
               "</Content></Body></Envelope>")
        .arg(type)
        .arg(function)
        .arg(reference);
}

QString replyRequest(const QString &reference)
{
    return registrationEnvelope(reference, 11, 5)
        .replace(QStringLiteral("<Root type='TK'><SO>1</SO></Root>"),
                 QStringLiteral("<Root type='LAYPH'><DU_LIEU REFERENSE='%1'/></Root>").arg(reference));
}

XmlDocument sendToQueue(CustomsQueueDouble &queue, const QString &envelope)
{
    SoapClient client;
    client.init(queue.description());
    client.setTimeout(5000);
    return XmlDocument::parse(client.call(QStringLiteral("send"), {envelope, QStringLiteral("digest")}));
}

} // namespace

class ServiceDoublesTest : public QObject
{
    Q_OBJECT

private slots:
    // The queue reads every field of the envelope and takes the message; its answer carries
    // Err/TrangThai on Envelope/Body/Content/Root and the function that was sent.
    void queueTakesAMessage()
    {
        CustomsQueueDouble queue;
        queue.start();
        const QString envelope = registrationEnvelope(QStringLiteral("REF-1"));
        const XmlDocument answer = sendToQueue(queue, envelope);
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@Err")).text(),
                 QStringLiteral("no"));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@TrangThai")).text(),
                 QStringLiteral("yes"));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Header/Subject/function")).text(),
                 QStringLiteral("1"));

        const QueueMessage m = queue.messages().first();
        QCOMPARE(m.envelope, envelope); // unchanged on the way
        QCOMPARE(m.digest, QStringLiteral("digest"));
        QVERIFY(m.wellFormed);
        QCOMPARE(m.version, QStringLiteral("1.00"));
        QCOMPARE(m.messageId, QStringLiteral("0B1C2D3E-0000-4000-8000-00000000000A"));
        QCOMPARE(m.fromName, QStringLiteral("C\u00abng ty A & B"));
        QCOMPARE(m.fromIdentity, QStringLiteral("0101234567"));
        QCOMPARE(m.toName, QStringLiteral("Chi c\u00f4c H\u00b6i quan"));
        QCOMPARE(m.toIdentity, QStringLiteral("C02A"));
        QCOMPARE(m.type, 1);
        QCOMPARE(m.function, 1);
        QCOMPARE(m.reference, QStringLiteral("REF-1"));
        QCOMPARE(m.sendApplication, QStringLiteral("ORIM_KD"));
        QCOMPARE(m.receiveApplication, QStringLiteral("HQ-TQDT2005"));
        QCOMPARE(m.content, QStringLiteral("<Root type=\"TK\"><SO>1</SO></Root>"));
    }

    void replyRequestsGetTheBusinessReply()
    {
        CustomsQueueDouble queue;
        queue.start();
        sendToQueue(queue, registrationEnvelope(QStringLiteral("REF-A"), 1, 3));
        queue.setBusinessReplyFor(
            QStringLiteral("REF-A"),
            QStringLiteral("<Root Err='no' TrangThai='yes'><SXXK><TRANG_THAI>THANH CONG</TRANG_THAI>"
                           "</SXXK></Root>"));
        queue.enqueueBusinessReply(QStringLiteral("<Root Err='yes' TrangThai='no'>first queued</Root>"), 2);

        XmlDocument answer = sendToQueue(queue, replyRequest(QStringLiteral("REF-A")));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Header/Subject/function")).text(),
                 QStringLiteral("3"));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/SXXK/TRANG_THAI")).text(),
                 QStringLiteral("THANH CONG"));

        answer = sendToQueue(queue, replyRequest(QStringLiteral("REF-OTHER")));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root")).text(),
                 QStringLiteral("first queued"));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Header/Subject/function")).text(),
                 QStringLiteral("2"));

        answer = sendToQueue(queue, replyRequest(QStringLiteral("REF-OTHER")));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@TrangThai")).text(),
                 QStringLiteral("no")); // nothing there yet
        QCOMPARE(queue.messages().size(), 4);
        QVERIFY(queue.messages().at(1).isReplyRequest());
    }

    void queueRefusesWhatItCannotRead()
    {
        CustomsQueueDouble queue;
        queue.start();
        const XmlDocument answer = sendToQueue(queue, QStringLiteral("<Envelope><broken></Envelope>"));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@Err")).text(),
                 QStringLiteral("yes:system"));
        QVERIFY(!queue.messages().first().wellFormed);
    }

    void makerServices()
    {
        MakerServicesDouble maker;
        maker.start();
        HttpClient http;
        const HttpHeaders xml{{"Content-Type", "text/xml"}};
        auto post = [&](const char16_t *path, const QString &body) {
            return XmlDocument::parse(
                http.post(maker.url(QString::fromUtf16(path)), body.toUtf8(), xml).text());
        };
        const QString request
            = QStringLiteral("<?xml version='1.0'?><Root><Function>GetLastUpdate</Function></Root>");
        QCOMPARE(
            post(MakerServicesDouble::UpdatePath, request).documentElement().attribute(QStringLiteral("Ok")),
            QStringLiteral("no"));
        maker.setLatestDate(QStringLiteral("06/04/2013"));
        for (const char16_t *path : {MakerServicesDouble::UpdatePath, MakerServicesDouble::UpdaterPath}) {
            const XmlDocument answer = post(path, request);
            QCOMPARE(answer.documentElement().attribute(QStringLiteral("Ok")), QStringLiteral("yes"));
            QCOMPARE(answer.text(), QStringLiteral("06/04/2013"));
        }

        maker.setCatalogueReply(
            QStringLiteral("SNUOC"),
            MakerServicesDouble::catalogueReply(QStringLiteral("SNUOC"),
                                                {{{QStringLiteral("MA_NUOC"), QStringLiteral("VN")}}}));
        const XmlDocument catalogue = post(
            MakerServicesDouble::CataloguePath,
            QStringLiteral("<Root><Function>GetDanhMuc</Function><TableName>SNUOC</TableName></Root>"));
        QCOMPARE(catalogue.selectSingleNode(QStringLiteral("/Root/SNUOCs/SNUOC/Data/MA_NUOC")).text(),
                 QStringLiteral("VN"));
        const XmlDocument empty
            = post(MakerServicesDouble::CataloguePath,
                   QStringLiteral("<Root><Function>GetDanhMuc</Function><TableName>SDVT</TableName></Root>"));
        QVERIFY(!empty.selectSingleNode(QStringLiteral("/Root/SDVTs")).isNull());
        QVERIFY(empty.selectSingleNode(QStringLiteral("/Root/SDVTs/*")).isNull());

        // An error report with a binary attachment arrives whole.
        XmlDocument report;
        XmlNode root = report.appendChild(report.createElement(QStringLiteral("root")));
        root.setAttribute(QStringLiteral("xmlns:dt"), QString::fromUtf16(kXmlDataTypesNamespace));
        root.appendElement(QStringLiteral("app"), QStringLiteral("ORIM_X"));
        root.appendElement(QStringLiteral("errorFileData"))
            .setBinaryBase64(Codec::gzip(QByteArray(5000, 'B')));
        maker.setSupportAnswer(QStringLiteral("C\u00b8m \u00ac n"));
        const XmlDocument answer = post(MakerServicesDouble::ErrorReportPath, report.xml());
        QCOMPARE(answer.selectSingleNode(QStringLiteral("root")).text(), QStringLiteral("C\u00b8m \u00ac n"));
        const XmlDocument got
            = maker.postedDocuments(QString::fromUtf16(MakerServicesDouble::ErrorReportPath)).first();
        QCOMPARE(Codec::gunzip(got.selectSingleNode(QStringLiteral("root/errorFileData")).binaryBase64()),
                 QByteArray(5000, 'B'));
        QCOMPARE(post(MakerServicesDouble::CommentPath, QStringLiteral("<root/>")).documentElement().name(),
                 QStringLiteral("root"));
    }

    // The program's set-up: both customs services on one host, scripts from a configuration,
    // service descriptions that lead the SOAP client to them.
    void setupFromConfiguration()
    {
        QTemporaryDir dir;
        QFile reply(dir.filePath(QStringLiteral("reply.xml")));
        QVERIFY(reply.open(QIODevice::WriteOnly));
        reply.write("<Root><SXXK><TRANG_THAI>THANH CONG</TRANG_THAI></SXXK></Root>");
        reply.close();
        const QByteArray config = R"({
            "ports": { "customs": 0, "maker": 0, "proxy": 0 },
            "customsDirect": { "replies": [ { "file": "reply.xml" }, { "fault": "refused" } ] },
            "maker": { "latestDate": "01/01/2014", "downloads": { "/orim/ORIMXUpdate.EXE": "MZ" } },
            "proxy": { "user": "u", "password": "p" }
        })";
        ServiceDoublesSetup setup;
        QStringList lines;
        connect(&setup, &ServiceDoublesSetup::received, this, [&](const QString &line) { lines << line; });
        setup.configure(QJsonDocument::fromJson(config).object(), QDir(dir.path()));
        setup.start();
        QVERIFY(setup.ports().customs != 0);
        setup.writeDescriptions(dir.path());

        SoapClient direct;
        direct.initFromFile(dir.filePath(QStringLiteral("VAN.WSDL")), QStringLiteral("SXXKService"));
        QCOMPARE(direct.call(QStringLiteral("DataProcess"),
                             {QStringLiteral("<Root/>"), QStringLiteral("k"), QStringLiteral("d")}),
                 QStringLiteral("<Root><SXXK><TRANG_THAI>THANH CONG</TRANG_THAI></SXXK></Root>"));
        try {
            direct.call(QStringLiteral("DataProcess"),
                        {QStringLiteral("<Root/>"), QStringLiteral("k"), QStringLiteral("d")});
            QFAIL("the scripted fault was taken as a result");
        } catch (const Error &e) {
            QCOMPARE(e.description(), QStringLiteral("refused"));
        }

        SoapClient queue;
        queue.initFromFile(dir.filePath(QStringLiteral("KDT.WSDL")), QStringLiteral("KDTService"));
        QCOMPARE(queue.endpoint().port(), int(setup.ports().customs)); // the same host as the direct service
        queue.setProxy(HttpProxy::manual(QStringLiteral("127.0.0.1"), setup.ports().proxy,
                                         QStringLiteral("u"), QStringLiteral("p")));
        const XmlDocument answer = XmlDocument::parse(queue.call(
            QStringLiteral("send"), {registrationEnvelope(QStringLiteral("REF-9")), QStringLiteral("d")}));
        QCOMPARE(answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@TrangThai")).text(),
                 QStringLiteral("yes"));
        QCOMPARE(setup.queue().messages().size(), 1);
        // The credentials go with the request, so the proxy never asks and the message is never
        // sent twice.
        QCOMPARE(setup.proxy().received().size(), 1);
        QCOMPARE(setup.proxy().credentialsSeen(), QStringList{QStringLiteral("u:p")});

        HttpClient http;
        QCOMPARE(http.get(setup.maker().url(QStringLiteral("/orim/ORIMXUpdate.EXE"))).body, QByteArray("MZ"));

        QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) {
            return l.contains(QStringLiteral("send type=1 function=1 reference=REF-9"));
        }));
    }

    // A service description fetched from a double names the port the double is reached on,
    // also for the services that share the customs host.
    void servedDescriptionsNameTheirPort()
    {
        ServiceDoublesSetup setup;
        setup.ports() = {0, 0, 0};
        setup.start();
        CustomsQueueDouble alone;
        alone.start();
        const QList<QPair<QUrl, quint16>> services{
            {setup.customsHost().url(QStringLiteral("/SXXKService/SXXKService.asmx?WSDL")),
             setup.ports().customs},
            {setup.customsHost().url(QStringLiteral("/KDTService/KDTService.asmx?wsdl")),
             setup.ports().customs},
            {alone.url(QStringLiteral("/KDTService/KDTService.asmx?WSDL")), alone.port()}};
        for (const auto &[address, port] : services) {
            const HttpResponse served = HttpClient().get(address);
            QCOMPARE(served.status, 200);
            SoapClient client;
            client.init(SoapServiceDescription::fromWsdl(XmlDocument::parse(served.text())));
            QCOMPARE(client.endpoint().port(), int(port));
            QCOMPARE(client.endpoint().path(), address.path());
        }
        QCOMPARE(setup.direct().url().port(), int(setup.ports().customs));
    }

    void configurationErrors_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("port out of range") << QByteArray(R"({"ports": {"customs": 70000}})");
        QTest::newRow("missing file")
            << QByteArray(R"({"customsDirect": {"replies": [{"file": "absent.xml"}]}})");
        QTest::newRow("unknown operation")
            << QByteArray(R"({"customsQueue": {"replies": {"DataProcess": ["x"]}}})");
    }
    void configurationErrors()
    {
        QFETCH(QByteArray, config);
        QTemporaryDir dir;
        ServiceDoublesSetup setup;
        QVERIFY_THROWS_EXCEPTION(Error,
                                 setup.configure(QJsonDocument::fromJson(config).object(), QDir(dir.path())));
    }
};

PARV_TEST(ServiceDoublesTest)
#include "tst_servicedoubles.moc"
