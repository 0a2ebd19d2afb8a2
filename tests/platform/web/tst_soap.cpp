#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "TestRegistry.h"
#include "Tripwire.h"
#include "platform/core/Error.h"
#include "platform/web/SoapClient.h"
#include "platform/web/SoapEnvelope.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

Error callError(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &e) {
        return e;
    }
    return Error(0, {}, QStringLiteral("no error"));
}

// A business message as the exchanges send it: markup, entities, an apostrophe, TCVN3 text.
// A description in which the schema of the operations' elements has a namespace of its own,
// apart from the description's.
const QString kSchemaApart = QStringLiteral(
    "<?xml version='1.0' encoding='utf-8'?>"
    "<wsdl:definitions xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/' "
    "xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' xmlns:s='http://www.w3.org/2001/XMLSchema' "
    "xmlns:tns='http://tempuri.org/' xmlns:q='urn:customs:kdt' targetNamespace='http://tempuri.org/'>"
    "<wsdl:types><s:schema elementFormDefault='qualified' targetNamespace='urn:customs:kdt'>"
    "<s:element name='send'><s:complexType><s:sequence><s:element name='message' type='s:string'/>"
    "<s:element name='digest' type='s:string'/></s:sequence></s:complexType></s:element>"
    "<s:element name='sendResponse'><s:complexType><s:sequence>"
    "<s:element name='sendResult' type='s:string'/></s:sequence></s:complexType></s:element>"
    "</s:schema></wsdl:types>"
    "<wsdl:message name='sendIn'><wsdl:part name='parameters' element='q:send'/></wsdl:message>"
    "<wsdl:message name='sendOut'><wsdl:part name='parameters' element='q:sendResponse'/></wsdl:message>"
    "<wsdl:portType name='KDTServiceSoap'><wsdl:operation name='send'><wsdl:input message='tns:sendIn'/>"
    "<wsdl:output message='tns:sendOut'/></wsdl:operation></wsdl:portType>"
    "<wsdl:binding name='KDTServiceSoap' type='tns:KDTServiceSoap'>"
    "<soap:binding transport='http://schemas.xmlsoap.org/soap/http'/><wsdl:operation name='send'>"
    "<soap:operation soapAction='urn:customs:kdt/send' style='document'/>"
    "<wsdl:input><soap:body use='literal'/></wsdl:input><wsdl:output><soap:body use='literal'/></wsdl:output>"
    "</wsdl:operation></wsdl:binding>"
    "<wsdl:service name='KDTService'><wsdl:port name='KDTServiceSoap' binding='tns:KDTServiceSoap'>"
    "<soap:address location='http://127.0.0.1:9/KDTService/KDTService.asmx'/></wsdl:port></wsdl:service>"
    "</wsdl:definitions>");

const QString kQueuePath = QStringLiteral("/KDTService/KDTService.asmx");

const QString kMessage
    = QStringLiteral("<?xml version=\"1.0\"?><Root type='TK'><TEN a=\"x'y\">C\u00abng ty A &amp; B"
                     "</TEN><SO>&lt;1&gt;</SO></Root>");

} // namespace

class SoapTest : public QObject
{
    Q_OBJECT

private slots:
    void requestEnvelope()
    {
        const XmlDocument doc
            = SoapEnvelope::request(QStringLiteral("http://tempuri.org/"), QStringLiteral("send"),
                                    {{QStringLiteral("message"), QStringLiteral("<a>&</a>")},
                                     {QStringLiteral("digest"), QStringLiteral("abc")}});
        QCOMPARE(
            doc.xml(),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>"
                           "<send xmlns=\"http://tempuri.org/\"><message>&lt;a&gt;&amp;&lt;/a&gt;</message>"
                           "<digest>abc</digest></send></soap:Body></soap:Envelope>"));
        const SoapEnvelope::Call call = SoapEnvelope::parseRequest(doc.toUtf8());
        QCOMPARE(call.operation, QStringLiteral("send"));
        QCOMPARE(call.serviceNamespace, QStringLiteral("http://tempuri.org/"));
        QCOMPARE(call.arguments.value(0).second, QStringLiteral("<a>&</a>"));
        QCOMPARE(call.arguments.value(1), qMakePair(QStringLiteral("digest"), QStringLiteral("abc")));
    }

    void answersAndFaults_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::addColumn<long>("error");
        QTest::newRow("result")
            << SoapEnvelope::response(QStringLiteral("urn:x"), QStringLiteral("op"), kMessage).toUtf8()
            << kMessage << 0L;
        QTest::newRow("empty result")
            << QByteArray("<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
                          "<opResponse xmlns='urn:x'/></s:Body></s:Envelope>")
            << QString() << 0L;
        QTest::newRow("fault")
            << SoapEnvelope::fault(QStringLiteral("soap:Server"), QStringLiteral("refused")).toUtf8()
            << QString() << SoapError::Fault;
        QTest::newRow("html page") << QByteArray("<html><body>Service Unavailable</body></html>") << QString()
                                   << SoapError::BadMessage;
        QTest::newRow("not xml") << QByteArray("Service Unavailable") << QString() << SoapError::BadMessage;
        QTest::newRow("other namespace")
            << QByteArray("<s:Envelope xmlns:s='urn:not-soap'><s:Body><r/></s:Body></s:Envelope>")
            << QString() << SoapError::BadMessage;
        QTest::newRow("no body") << QByteArray(
            "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'/>")
                                 << QString() << SoapError::BadMessage;
        QTest::newRow("nested 200,000 levels deep")
            << QByteArray("<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
                          "<opResponse xmlns='urn:x'>")
                   + QByteArray("<opResult>").repeated(200000) + QByteArray("</opResult>").repeated(200000)
                   + QByteArray("</opResponse></s:Body></s:Envelope>")
            << QString() << SoapError::BadMessage;
    }
    void answersAndFaults()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        QFETCH(long, error);
        if (error == 0) {
            QCOMPARE(SoapEnvelope::parseResponse(body), result);
        } else {
            QCOMPARE(callError([&] { SoapEnvelope::parseResponse(body); }).number(), error);
        }
    }

    // The direct model: DataProcess with the message, the application key and the digest in
    // that order; the reply text comes back exactly.
    void directCall()
    {
        CustomsDirectDouble customs;
        customs.start();
        customs.enqueueBusinessReply(kMessage);
        SoapClient client;
        client.init(CustomsDirectDouble::serviceDescription());
        client.setEndpoint(customs.url(QStringLiteral("/SXXKService/SXXKService.asmx?WSDL")));
        const QString reply
            = client.call(QStringLiteral("DataProcess"),
                          {kMessage, QStringLiteral("key-of-39-characters"), QStringLiteral("d1g3st")});
        QCOMPARE(reply, kMessage);
        QCOMPARE(customs.messages(), QStringList{kMessage});
        QCOMPARE(customs.applicationKeys(), QStringList{QStringLiteral("key-of-39-characters")});
        QCOMPARE(customs.digests(), QStringList{QStringLiteral("d1g3st")});
        const ReceivedCall call = customs.calls().first();
        QCOMPARE(call.soapAction, QByteArray("\"http://tempuri.org/DataProcess\""));
        QVERIFY(call.request.header("Content-Type").startsWith("text/xml"));
    }

    // A fault of the service is an error with the service's own text, never a result.
    void faultIsAnErrorNotASuccess()
    {
        CustomsDirectDouble customs;
        customs.start();
        const QString refusal = QStringLiteral("Ch\u00ada c\u00e3 m\u00cbt kh\u00c8u");
        customs.enqueueFault(QStringLiteral("DataProcess"), refusal);
        SoapClient client;
        client.init(customs.description());
        const Error e = callError([&] { client.call(QStringLiteral("DataProcess"), {kMessage, {}, {}}); });
        QCOMPARE(e.number(), SoapError::Fault);
        QCOMPARE(e.description(), refusal);
        QCOMPARE(e.source(), QStringLiteral("soap:Server"));
    }

    void failuresOfTheCall_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<long>("error");
        QTest::newRow("500 without a fault")
            << ScriptedReply::text(QStringLiteral("<html>boom</html>"), 500) << HttpError::Status + 500;
        QTest::newRow("200 with a web page")
            << ScriptedReply::text(QStringLiteral("<html><body>hi</body></html>")) << SoapError::BadMessage;
        QTest::newRow("connection dropped") << ScriptedReply::close() << HttpError::TransferFailed;
        QTest::newRow("never answers") << ScriptedReply::noAnswer() << HttpError::Timeout;
    }
    void failuresOfTheCall()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(long, error);
        CustomsQueueDouble queue;
        queue.start();
        // Standing: whatever the call sends meets the same reply.
        queue.setStandingReply(QStringLiteral("/KDTService/KDTService.asmx"), reply);
        SoapClient client;
        client.init(queue.description());
        client.setTimeout(300);
        const Tripwire overdue(queue, 4000);
        QCOMPARE(callError([&] {
                     client.call(QStringLiteral("send"), {QStringLiteral("<Envelope/>"), {}});
                 }).number(),
                 error);
        QVERIFY2(!overdue.tripped(), "the call did not come back at its time-out");
    }

    // The call's element takes the namespace of the schema that declares it, not the
    // description's own; the description a double serves says the same again.
    void callElementInItsSchemaNamespace()
    {
        const SoapServiceDescription apart
            = SoapServiceDescription::fromWsdl(XmlDocument::parse(kSchemaApart));
        QCOMPARE(apart.targetNamespace, QStringLiteral("http://tempuri.org/"));
        QCOMPARE(apart.operation(QStringLiteral("send"))->elementNamespace,
                 QStringLiteral("urn:customs:kdt"));
        QCOMPARE(apart.operation(QStringLiteral("send"))->parameters,
                 QStringList({QStringLiteral("message"), QStringLiteral("digest")}));

        SoapServiceDouble service(QStringLiteral("queue"), kQueuePath, apart);
        service.start();
        service.setStandingResult(QStringLiteral("send"), QStringLiteral("taken"));
        const HttpResponse served = HttpClient().get(service.url(kQueuePath + QStringLiteral("?WSDL")));
        const SoapServiceDescription read
            = SoapServiceDescription::fromWsdl(XmlDocument::parse(served.text()));
        QCOMPARE(read.operation(QStringLiteral("send"))->elementNamespace, QStringLiteral("urn:customs:kdt"));
        QCOMPARE(read.targetNamespace, QStringLiteral("http://tempuri.org/"));

        for (const SoapServiceDescription &description : {apart, read}) {
            SoapClient client;
            client.init(description);
            client.setEndpoint(service.url(kQueuePath));
            client.setTimeout(5000);
            QCOMPARE(
                client.call(QStringLiteral("send"), {QStringLiteral("<Envelope/>"), QStringLiteral("d")}),
                QStringLiteral("taken"));
        }
        QCOMPARE(service.calls().size(), 2);
        for (const ReceivedCall &call : service.calls()) {
            QCOMPARE(call.elementNamespace, QStringLiteral("urn:customs:kdt"));
            QCOMPARE(call.soapAction, QByteArray("\"urn:customs:kdt/send\""));
        }
    }

    // The doubles read a call as a real service does: the element's namespace and the action
    // header must be the operation's.
    void doublesRefuseWhatAServiceWould_data()
    {
        QTest::addColumn<QString>("elementNamespace");
        QTest::addColumn<QByteArray>("soapAction");
        QTest::addColumn<bool>("taken");
        const QString schema = QStringLiteral("urn:customs:kdt");
        QTest::newRow("as described") << schema << QByteArray("\"urn:customs:kdt/send\"") << true;
        QTest::newRow("action without quotes") << schema << QByteArray("urn:customs:kdt/send") << true;
        QTest::newRow("namespace of the description")
            << QStringLiteral("http://tempuri.org/") << QByteArray("\"urn:customs:kdt/send\"") << false;
        QTest::newRow("no namespace") << QString() << QByteArray("\"urn:customs:kdt/send\"") << false;
        QTest::newRow("action of another service")
            << schema << QByteArray("\"http://tempuri.org/send\"") << false;
        QTest::newRow("empty action") << schema << QByteArray("\"\"") << false;
        QTest::newRow("no action") << schema << QByteArray() << false;
    }
    void doublesRefuseWhatAServiceWould()
    {
        QFETCH(QString, elementNamespace);
        QFETCH(QByteArray, soapAction);
        QFETCH(bool, taken);
        SoapServiceDouble service(QStringLiteral("queue"), kQueuePath,
                                  SoapServiceDescription::fromWsdl(XmlDocument::parse(kSchemaApart)));
        service.start();
        service.enqueueResult(QStringLiteral("send"), QStringLiteral("taken"));
        HttpHeaders headers{{"Content-Type", "text/xml; charset=utf-8"}};
        if (!soapAction.isNull()) {
            headers.append({"SOAPAction", soapAction});
        }
        const QByteArray body = SoapEnvelope::request(elementNamespace, QStringLiteral("send"),
                                                      {{QStringLiteral("message"), QStringLiteral("<E/>")},
                                                       {QStringLiteral("digest"), QStringLiteral("d")}})
                                    .toUtf8();
        const HttpResponse response = HttpClient().post(service.url(kQueuePath), body, headers);
        if (taken) {
            QCOMPARE(response.status, 200);
            QCOMPARE(SoapEnvelope::parseResponse(response.body), QStringLiteral("taken"));
        } else {
            QCOMPARE(response.status, 500);
            const Error fault = callError([&] { SoapEnvelope::parseResponse(response.body); });
            QCOMPARE(fault.number(), SoapError::Fault);
            QCOMPARE(fault.source(), QStringLiteral("soap:Client"));
        }
    }

    void callsTheDescriptionDoesNotKnow()
    {
        SoapClient client;
        QCOMPARE(callError([&] { client.call(QStringLiteral("send"), {}); }).number(),
                 SoapError::BadDescription);
        client.init(CustomsQueueDouble::serviceDescription());
        client.setEndpoint(QUrl(QStringLiteral("http://127.0.0.1:9/")));
        QCOMPARE(callError([&] {
                     client.call(QStringLiteral("DataProcess"), {{}, {}, {}});
                 }).number(),
                 SoapError::UnknownOperation);
        QCOMPARE(
            callError([&] { client.call(QStringLiteral("send"), {QStringLiteral("only one")}); }).number(),
            SoapError::UnknownOperation);
    }

    // A description written out reads back the same, from a file as the program keeps them
    // beside itself, and from the service itself.
    void serviceDescriptions()
    {
        CustomsQueueDouble queue;
        queue.start();
        const SoapServiceDescription written = queue.description();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("KDT.WSDL"));
        written.toWsdl().save(path);
        for (const QString &name : {QStringLiteral("KDTService"), QString()}) {
            const SoapServiceDescription read = SoapServiceDescription::load(path, name);
            QCOMPARE(read.serviceName, QStringLiteral("KDTService"));
            QCOMPARE(read.targetNamespace, written.targetNamespace);
            QCOMPARE(read.location, written.location);
            QCOMPARE(read.operations.size(), 2);
            for (const SoapOperation &op : written.operations) {
                QVERIFY(read.operation(op.name));
                QCOMPARE(read.operation(op.name)->parameters, op.parameters);
                QCOMPARE(read.operation(op.name)->soapAction, op.soapAction);
            }
        }
        SoapClient client;
        client.initFromFile(path, QStringLiteral("KDTService"));
        QCOMPARE(client.endpoint(), queue.url(QStringLiteral("/KDTService/KDTService.asmx")));
        QVERIFY(client.call(QStringLiteral("Request"), {QStringLiteral("<Envelope/>"), QStringLiteral("d")})
                    .contains(QStringLiteral("Err=\"no\"")));

        HttpClient http;
        const HttpResponse served = http.get(queue.url(QStringLiteral("/KDTService/KDTService.asmx?WSDL")));
        XmlDocument wsdl;
        QVERIFY(wsdl.loadBytes(served.body));
        QCOMPARE(SoapServiceDescription::fromWsdl(wsdl).operation(QStringLiteral("send"))->parameters,
                 written.operation(QStringLiteral("send"))->parameters);
    }

    void unusableDescriptions_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("service");
        const QString good = CustomsDirectDouble::serviceDescription().toWsdl().xml();
        QTest::newRow("missing file") << QString() << QString();
        QTest::newRow("not xml") << QStringLiteral("garbage") << QString();
        QTest::newRow("not a description") << QStringLiteral("<Root/>") << QString();
        QTest::newRow("other service") << good << QStringLiteral("KDTService");
        QString noMessage = good;
        noMessage.replace(QStringLiteral("name=\"DataProcessSoapIn\""), QStringLiteral("name=\"Renamed\""));
        QTest::newRow("message missing") << noMessage << QStringLiteral("SXXKService");
    }
    void unusableDescriptions()
    {
        QFETCH(QString, content);
        QFETCH(QString, service);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VAN.WSDL"));
        if (!content.isEmpty()) {
            XmlDocument doc;
            if (doc.loadXml(content)) {
                doc.save(path);
            } else {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(content.toUtf8());
            }
        }
        SoapClient client;
        QCOMPARE(callError([&] { client.initFromFile(path, service); }).number(), SoapError::BadDescription);
    }
};

PARV_TEST(SoapTest)
#include "tst_soap.moc"
