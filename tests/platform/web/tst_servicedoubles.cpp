#include "ServiceDoublesSetup.h"
#include "TestRegistry.h"
#include "common/update/MakerSite.h"
#include "common/update/PackageSignature.h"
#include "platform/core/Codec.h"
#include "platform/core/Error.h"
#include "platform/settings/Registry.h"
#include "platform/web/SoapClient.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QScopeGuard>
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

// A declaration message as the program frames it: the code, the schema, the sender and office,
// and either the receipt (cancellation, status) or the declaration's type and office.
QString businessMessage(const QString &code, const QString &schema, const QString &enterprise,
                        const QString &receipt, const QString &year = QStringLiteral("2026"))
{
    const QString root = schema.isEmpty()
                             ? QStringLiteral("<Root type='SXXK'>")
                             : QStringLiteral("<Root xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                              "xsi:noNamespaceSchemaLocation='%1' type='SXXK'>")
                                   .arg(schema);
    const QString data
        = code.startsWith(QLatin1String("DANG_KY"))
              ? QStringLiteral("<DU_LIEU><TO_KHAI_%1><TO_KHAI MA_LH='%2' MA_HQ='%3'/></TO_KHAI_%1></DU_LIEU>")
                    .arg(code.endsWith(QLatin1Char('N')) ? QStringLiteral("NK") : QStringLiteral("XK"),
                         code.endsWith(QLatin1Char('N')) ? QStringLiteral("NSX01") : QStringLiteral("XSX01"),
                         code.endsWith(QLatin1Char('N')) ? QStringLiteral("C34C") : QStringLiteral("C02A"))
              : QStringLiteral("<DU_LIEU SO_TN='%1' NAM_TN='%2'/>").arg(receipt, year);
    return root
           + QStringLiteral(
                 "<SXXK PHIEN_BAN_CHINH='1.165' PHIEN_BAN_PHU='00' YEU_CAU='%1'><THONG_TIN>"
                 "<DON_VI_GUI MA_DV='%2' TEN_DV='A'/><HQ_NHAN MA_HQ='C34C' TEN_HQ='B'/></THONG_TIN>")
                 .arg(code, enterprise)
           + data + QStringLiteral("</SXXK></Root>");
}

/// The requests a test row names, framed: "DANG_KY_TKN", "HUY_TKX", "LAY_TT_TKN" (import
/// status), "LAY_TT_TKX", about a receipt number.
QString requestFor(const QString &request, int receipt, const QString &enterprise = QStringLiteral("DN1"))
{
    const QString year = QString::number(QDate::currentDate().year());
    const QString side = request.right(3);
    if (request.startsWith(QLatin1String("DANG_KY"))) {
        return businessMessage(request, QStringLiteral("SXXK_%1_DK.xsd").arg(side), enterprise, {});
    }
    if (request.startsWith(QLatin1String("HUY"))) {
        return businessMessage(request, QStringLiteral("SXXK_%1_HUY.xsd").arg(side), enterprise,
                               QString::number(receipt), year);
    }
    return businessMessage(QStringLiteral("LAY_TT_TK"), QStringLiteral("SXXK_%1_XNKB.xsd").arg(side),
                           enterprise, QString::number(receipt), year);
}

/// The DU_LIEU of a business reply as "NAME=value" pairs in name order, then "#text" when it has one.
QStringList dataOf(const XmlDocument &reply)
{
    const XmlNode data = reply.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU"));
    QStringList out;
    for (const XmlNode &a : data.attributes()) {
        out << a.name() + QLatin1Char('=') + a.text();
    }
    out.sort();
    const XmlNode error = data.firstChildElement(QStringLiteral("TT_LOI"));
    if (!error.isNull()) {
        out << QStringLiteral("MUC_LOI=")
                   + error.firstChildElement(QStringLiteral("MA_LOI")).attribute(QStringLiteral("MUC_LOI"))
            << QStringLiteral("MO_TA=") + error.firstChildElement(QStringLiteral("MO_TA")).text();
    } else if (!data.text().isEmpty()) {
        out << QStringLiteral("#") + data.text();
    }
    return out;
}

/// A catalogue-list message as the list windows frame it (the batch query with its own schema):
/// a registration carries the norm list's products, the others the receipt.
QString listMessage(const QString &code, const QString &receipt, const QString &year,
                    const QString &enterprise = QStringLiteral("DN1"),
                    const QString &office = QStringLiteral("C34C"), const QString &schema = {})
{
    const QString kind = code.section(QLatin1Char('_'), -1);
    QString data;
    if (code.startsWith(QLatin1String("DANG_KY"))) {
        data = kind == QLatin1String("DM")
                   ? QStringLiteral("<DU_LIEU><DINH_MUC><DINH_MUC.SP MA_SP='SP1'><DINH_MUC.SP.ITEM STT='1'  "
                                    "MA_NPL='N1' DINH_MUC_SD='1.5' TY_LE_HH='2'/></DINH_MUC.SP>"
                                    "<DINH_MUC.SP MA_SP='SP&amp;2'/></DINH_MUC></DU_LIEU>")
                   : QStringLiteral(
                         "<DU_LIEU><%1><%1.ITEM STT='1' MA_%1='A' MA_HS='1' TEN_%1='a' MA_DVT='KG'/>"
                         "</%1></DU_LIEU>")
                         .arg(kind);
    } else {
        data = QStringLiteral("<DU_LIEU SO_TN='%1' NAM_TN='%2'/>").arg(receipt, year);
    }
    return QStringLiteral("<Root xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                          "xsi:noNamespaceSchemaLocation='%1' type='SXXK'>"
                          "<SXXK PHIEN_BAN_CHINH='1.165' PHIEN_BAN_PHU='00' YEU_CAU='%2'><THONG_TIN>"
                          "<DON_VI_GUI MA_DV='%3' TEN_DV='A'/><HQ_NHAN MA_HQ='%4' TEN_HQ='B'/></THONG_TIN>")
               .arg(schema.isEmpty() ? QStringLiteral("SXXK_%1.xsd").arg(kind) : schema, code, enterprise,
                    office)
           + data + QStringLiteral("</SXXK></Root>");
}

/// The DINH_MUC.ITEM of a list's status reply as "MA_SP,SO_DM,NGAY_DK".
QStringList normItemsOf(const XmlDocument &reply)
{
    QStringList out;
    for (const XmlNode &item :
         reply.selectNodes(QStringLiteral("Root/SXXK/DU_LIEU/DINH_MUC/DINH_MUC.ITEM"))) {
        out << item.attribute(QStringLiteral("MA_SP")) + QLatin1Char(',')
                   + item.attribute(QStringLiteral("SO_DM")) + QLatin1Char(',')
                   + item.attribute(QStringLiteral("NGAY_DK"));
    }
    return out;
}

/// A settlement message as the dossier frames it (direct body): DU_LIEU empty for the dossier
/// number's registration, else the number and year, around the payload element when one is named.
QString settlementMessage(const QString &code, const QString &soHS, const QString &namTL,
                          const QString &payloadRoot = {}, const QString &enterprise = QStringLiteral("DN1"),
                          const QString &office = QStringLiteral("C34C"))
{
    QString data;
    if (code == QLatin1String("DANG_KY_TL_HO_SO")) {
        data = QStringLiteral("<DU_LIEU/>");
    } else if (payloadRoot.isEmpty()) {
        data = QStringLiteral("<DU_LIEU SO_HS='%1' NAM_TL='%2'/>").arg(soHS, namTL);
    } else {
        data = QStringLiteral("<DU_LIEU SO_HS='%1' NAM_TL='%2'><%3><TO_KHAI SO_TK='12' MA_LH='NSX01' "
                              "NAM_DK='2026' TEN_DV='C\u00abng ty &apos;A&apos; &amp; B'/></%3></DU_LIEU>")
                   .arg(soHS, namTL, payloadRoot);
    }
    return QStringLiteral(
               "<?xml version='1.0' encoding='UTF-8'?><Root "
               "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
               "xsi:noNamespaceSchemaLocation='SXXK_TL.xsd' type='SXXK'><SXXK PHIEN_BAN_CHINH='1.165' "
               "PHIEN_BAN_PHU='00' YEU_CAU='%1'><THONG_TIN><DON_VI_GUI MA_DV='%2' TEN_DV='C\u00abng "
               "ty &apos;A&apos; &amp; B'/><HQ_NHAN MA_HQ='%3' TEN_HQ='Chi c\u00f4c H\u00b6i quan'/>"
               "</THONG_TIN>")
               .arg(code, enterprise, office)
           + data + QStringLiteral("</SXXK></Root>");
}

/// The same message as the queue body, in a queue envelope of that type and function.
QString settlementEnvelope(const QString &message, const QString &reference, int type, int function)
{
    const QString declaration = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");
    return registrationEnvelope(reference, type, function)
        .replace(QStringLiteral("<Root type='TK'><SO>1</SO></Root>"), message.mid(declaration.size()));
}

/// The settlement reply a queue answer carries, as the dispatcher loads it: Root with Err and
/// TrangThai, the function, and the business reply below Root.
struct QueueSettlementAnswer
{
    QString function;
    QString err;
    QString trangThai;
    XmlDocument business;
};
QueueSettlementAnswer readQueueAnswer(const XmlDocument &answer)
{
    QueueSettlementAnswer a;
    const XmlNode content = answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root"));
    a.function = answer.selectSingleNode(QStringLiteral("Envelope/Header/Subject/function")).text();
    a.err = content.attribute(QStringLiteral("Err"));
    a.trangThai = content.attribute(QStringLiteral("TrangThai"));
    a.business.loadXml(content.xml());
    return a;
}

// The nine schedules' request codes and payload elements, as the dossier sends them.
struct ScheduleCodes
{
    const char *schedule;
    const char *registration;
    const char *cancellation;
    const char *payloadRoot;
};
const ScheduleCodes kScheduleCodes[] = {
    {"BK01", "DANG_KY_TL_DSTKN", "HUY_TL_DSTKN", "DSTKN"},
    {"BK02", "DANG_KY_TL_DSTKX", "HUY_TL_DSTKX", "DSTKX"},
    {"BK03", "DANG_KY_TL_NPL_CHUA_TL", "HUY_TL_NPL_CHUA_TL", "NPL_CHUA_TL"},
    {"BK04", "DANG_KY_TL_NPL_HUY", "HUY_TL_NPL_HUY", "NPL_HUY"},
    {"BK05", "DANG_KY_TL_NPL_TX", "HUY_TL_NPL_TX", "NPL_TAI_XUAT"},
    {"BK06", "DANG_KY_TL_NPL_NKD", "HUY_TL_NPL_NKD", "NPL_NKD"},
    {"BK07", "DANG_KY_TL_NPL_NT", "HUY_TL_NPL_NT", "NPL_NOP_THUE"},
    {"BK08", "DANG_KY_TL_NPL_XGC", "HUY_TL_NPL_XGC", "NPL_XGC"},
    {"BK09", "DANG_KY_TL_CHI_TIET_NT", "HUY_TL_CHI_TIET_NT", "CHI_TIET_NT"},
};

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
        // The twelve reference catalogues are served unless told otherwise; another table is empty.
        const XmlDocument seeded
            = post(MakerServicesDouble::CataloguePath,
                   QStringLiteral("<Root><Function>GetDanhMuc</Function><TableName>SDVT</TableName></Root>"));
        QCOMPARE(seeded.selectNodes(QStringLiteral("/Root/SDVTs/SDVT/Data/MA_DVT")).size(), 4);
        QCOMPARE(seeded.selectSingleNode(QStringLiteral("/Root/SDVTs/SDVT[2]/Data/MA_DVT")).text(),
                 QStringLiteral("O'K"));
        const XmlDocument empty
            = post(MakerServicesDouble::CataloguePath,
                   QStringLiteral("<Root><Function>GetDanhMuc</Function><TableName>SXYZ</TableName></Root>"));
        QVERIFY(!empty.selectSingleNode(QStringLiteral("/Root/SXYZs")).isNull());
        QVERIFY(empty.selectSingleNode(QStringLiteral("/Root/SXYZs/*")).isNull());
        maker.setCatalogueFailure(QStringLiteral("SDVT"), MakerServicesDouble::CatalogueFailure::NoSection);
        const XmlDocument noSection
            = post(MakerServicesDouble::CataloguePath,
                   QStringLiteral("<Root><Function>GetDanhMuc</Function><TableName>SDVT</TableName></Root>"));
        QVERIFY(noSection.selectSingleNode(QStringLiteral("/Root/SDVTs")).isNull());
        maker.setCatalogueFailure(QStringLiteral("SDVT"), MakerServicesDouble::CatalogueFailure::None);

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

    // What customs answers each declaration request, by the script of the row. Every row starts
    // from an import declaration (receipt 1, type NSX01 at C34C) and an export one (receipt 2,
    // XSX01 at C02A) that DN1 registered.
    void businessReplies_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("receipt");
        QTest::addColumn<QString>("enterprise");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("data");
        const QString dn1 = QStringLiteral("DN1");
        const QString ok = QStringLiteral("THANH CONG");
        const QString loi = QStringLiteral("LOI");
        const QStringList none;
        const auto processed = [](int soTK, const char *type, const char *office) {
            return QStringList{QStringLiteral("MA_HQ=") + QLatin1String(office),
                               QStringLiteral("MA_LH=") + QLatin1String(type),
                               QStringLiteral("NAM_DK={year}"),
                               QStringLiteral("NGAY_DK={today}T00:00:00"),
                               QStringLiteral("SO_TK=%1").arg(soTK),
                               QStringLiteral("TRANG_THAI=DA_XU_LY")};
        };
        const auto notFound = [](int receipt) {
            return QStringList{
                QStringLiteral("MUC_LOI=1"),
                QStringLiteral("MO_TA=Kh\u00f4ng t\u00ecm th\u1ea5y t\u1edd khai c\u00f3 s\u1ed1 "
                               "ti\u1ebfp nh\u1eadn %1/{year}")
                    .arg(receipt)};
        };
        QTest::newRow("import registration: next receipt")
            << QStringLiteral("DANG_KY_TKN") << 0 << dn1 << none << 0 << QString() << ok
            << QStringList{QStringLiteral("NAM_TN={year}"), QStringLiteral("SO_TN=3")};
        QTest::newRow("export registration: next receipt")
            << QStringLiteral("DANG_KY_TKX") << 0 << dn1 << none << 0 << QString() << ok
            << QStringList{QStringLiteral("NAM_TN={year}"), QStringLiteral("SO_TN=3")};
        QTest::newRow("import status: processed by default")
            << QStringLiteral("LAY_TT_TKN") << 1 << dn1 << none << 0 << QString() << ok
            << processed(1, "NSX01", "C34C");
        QTest::newRow("export status: its own type and office")
            << QStringLiteral("LAY_TT_TKX") << 2 << dn1 << none << 0 << QString() << ok
            << processed(1, "XSX01", "C02A");
        QTest::newRow("processed again: same official number")
            << QStringLiteral("LAY_TT_TKN") << 1 << dn1 << none << 1 << QString() << ok
            << processed(1, "NSX01", "C34C");
        QTest::newRow("not processed yet")
            << QStringLiteral("LAY_TT_TKN") << 1 << dn1 << QStringList{QStringLiteral("CHUA_XU_LY")} << 0
            << QString() << ok << QStringList{QStringLiteral("TRANG_THAI=CHUA_XU_LY")};
        QTest::newRow("script goes on: then processed")
            << QStringLiteral("LAY_TT_TKN") << 1 << dn1
            << QStringList{QStringLiteral("CHUA_XU_LY"), QStringLiteral("DA_XU_LY")} << 1 << QString() << ok
            << processed(1, "NSX01", "C34C");
        QTest::newRow("last step stands")
            << QStringLiteral("LAY_TT_TKN") << 1 << dn1 << QStringList{QStringLiteral("CHUA_XU_LY")} << 3
            << QString() << ok << QStringList{QStringLiteral("TRANG_THAI=CHUA_XU_LY")};
        for (const char *state : {"CHAP_NHAN", "BO_SUNG", "TU_CHOI"}) {
            QTest::newRow(state) << QStringLiteral("LAY_TT_TKX") << 2 << dn1
                                 << QStringList{QLatin1String(state)
                                                + QStringLiteral(":B\u1ed5 sung & gi\u1ea3i tr\u00ecnh")}
                                 << 0 << QString() << ok
                                 << QStringList{QStringLiteral("TRANG_THAI=") + QLatin1String(state),
                                                QStringLiteral("#B\u1ed5 sung & gi\u1ea3i tr\u00ecnh")};
        }
        QTest::newRow("script for every declaration")
            << QStringLiteral("LAY_TT_TKX") << 2 << dn1 << QStringList{QStringLiteral("TU_CHOI:x")} << 0
            << QStringLiteral("default script") << ok
            << QStringList{QStringLiteral("TRANG_THAI=TU_CHOI"), QStringLiteral("#x")};
        QTest::newRow("status of a receipt never given")
            << QStringLiteral("LAY_TT_TKN") << 9 << dn1 << none << 0 << QString() << loi << notFound(9);
        QTest::newRow("status names the other side")
            << QStringLiteral("LAY_TT_TKX") << 1 << dn1 << none << 0 << QString() << loi << notFound(1);
        QTest::newRow("status of another enterprise")
            << QStringLiteral("LAY_TT_TKN") << 1 << QStringLiteral("DN2") << none << 0 << QString() << loi
            << notFound(1);
        QTest::newRow("cancellation accepted")
            << QStringLiteral("HUY_TKN") << 1 << dn1 << none << 0 << QString() << ok << QStringList();
        QTest::newRow("cancellation of an unknown receipt")
            << QStringLiteral("HUY_TKX") << 7 << dn1 << none << 0 << QString() << loi << notFound(7);
        QTest::newRow("status after the cancellation")
            << QStringLiteral("LAY_TT_TKN") << 1 << dn1 << none << 0 << QStringLiteral("cancelled") << loi
            << QStringList{
                   QStringLiteral("MUC_LOI=1"),
                   QStringLiteral("MO_TA=T\u1edd khai s\u1ed1 ti\u1ebfp nh\u1eadn 1/{year} \u0111\u00e3 "
                                  "b\u1ecb h\u1ee7y")};
        QTest::newRow("error for the request code")
            << QStringLiteral("HUY_TKX") << 2 << dn1 << none << 0 << QStringLiteral("error for HUY_TKX")
            << loi
            << QStringList{QStringLiteral("MUC_LOI=2"), QStringLiteral("MO_TA=Sai <m\u00e3> & 'lo\u1ea1i'")};
        QTest::newRow("error for another code") << QStringLiteral("HUY_TKX") << 2 << dn1 << none << 0
                                                << QStringLiteral("error for HUY_TKN") << ok << QStringList();
        QTest::newRow("error for the next call")
            << QStringLiteral("DANG_KY_TKN") << 0 << dn1 << none << 0 << QStringLiteral("fail next") << loi
            << QStringList{QStringLiteral("MUC_LOI=2"), QStringLiteral("MO_TA=Sai <m\u00e3> & 'lo\u1ea1i'")};
    }
    void businessReplies()
    {
        QFETCH(QString, request);
        QFETCH(int, receipt);
        QFETCH(QString, enterprise);
        QFETCH(QStringList, script);
        QFETCH(int, before);
        QFETCH(QString, setup);
        QFETCH(QString, outcome);
        QFETCH(QStringList, data);
        CustomsBusiness customs;
        QCOMPARE(
            dataOf(XmlDocument::parse(customs.reply(requestFor(QStringLiteral("DANG_KY_TKN"), 0)))).last(),
            QStringLiteral("SO_TN=1"));
        customs.reply(requestFor(QStringLiteral("DANG_KY_TKX"), 0));
        QList<ProcessingStep> steps;
        for (const QString &step : script) {
            steps.append({step.section(QLatin1Char(':'), 0, 0), step.section(QLatin1Char(':'), 1)});
        }
        if (setup == QLatin1String("default script")) {
            customs.setDefaultProcessingScript(steps);
        } else if (!steps.isEmpty()) {
            customs.setProcessingScript(receipt, steps);
        }
        const QString error = QStringLiteral("Sai <m\u00e3> & 'lo\u1ea1i'");
        if (setup == QLatin1String("cancelled")) {
            customs.reply(requestFor(QStringLiteral("HUY_TKN"), receipt));
        } else if (setup.startsWith(QLatin1String("error for "))) {
            customs.setErrorFor(setup.mid(10), error, QStringLiteral("2"));
        } else if (setup == QLatin1String("fail next")) {
            customs.failNextRequest(error, QStringLiteral("2"));
        }
        for (int i = 0; i < before; ++i) {
            customs.reply(requestFor(request, receipt, enterprise));
        }

        const XmlDocument reply = XmlDocument::parse(customs.reply(requestFor(request, receipt, enterprise)));
        QCOMPARE(reply.selectSingleNode(QStringLiteral("Root/SXXK")).attribute(QStringLiteral("TRANG_THAI")),
                 outcome);
        const QDate today = QDate::currentDate();
        data.replaceInStrings(QStringLiteral("{year}"), QString::number(today.year()));
        data.replaceInStrings(QStringLiteral("{today}"), today.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(dataOf(reply), data);
        // A failure is for one call only.
        if (setup == QLatin1String("fail next")) {
            QCOMPARE(XmlDocument::parse(customs.reply(requestFor(request, receipt)))
                         .selectSingleNode(QStringLiteral("Root/SXXK"))
                         .attribute(QStringLiteral("TRANG_THAI")),
                     QStringLiteral("THANH CONG"));
        }
    }

    // Customs keeps catalogue lists apart from declarations. Every row starts from a raw-material
    // list (receipt 1) and a norm list of SP1 and "SP&2" (receipt 2) that DN1 sent to C34C.
    void listReplies_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("enterprise");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QStringList>("norms");
        const QString y = QString::number(QDate::currentDate().year());
        const QString dn1 = QStringLiteral("DN1");
        const QString c34c = QStringLiteral("C34C");
        const QString ok = QStringLiteral("THANH CONG");
        const QString loi = QStringLiteral("LOI");
        const QString batch = QStringLiteral("SXXK_NSD_XNKB.xsd");
        const QStringList notYet{QStringLiteral("TRANG_THAI=CHUA_XU_LY")};
        const QStringList done{QStringLiteral("TRANG_THAI=DA_XU_LY")};
        const QString on = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd'T'00:00:00"));
        const QStringList norms{QStringLiteral("SP1,1,") + on, QStringLiteral("SP&2,2,") + on};
        const auto notFound = [&](const char *receipt, const QString &year) {
            return QStringList{QStringLiteral("MUC_LOI=1"),
                               QStringLiteral("MO_TA=Kh\u00f4ng t\u00ecm th\u1ea5y danh s\u00e1ch c\u00f3 "
                                              "s\u1ed1 ti\u1ebfp nh\u1eadn ")
                                   + QLatin1String(receipt) + QLatin1Char('/') + year};
        };
        const auto row = [&](const char *name, const char *request, const char *receipt, const QString &year,
                             const QString &enterprise, const QString &office, const QString &schema,
                             int before, const char *setup, const QString &outcome, const QStringList &data,
                             const QStringList &items = {}) {
            QTest::newRow(name) << QString::fromLatin1(request) << QString::fromLatin1(receipt) << year
                                << enterprise << office << schema << before << QString::fromLatin1(setup)
                                << outcome << data << items;
        };
        row("registration: next receipt", "DANG_KY_SP", "", y, dn1, c34c, {}, 0, "", ok,
            {QStringLiteral("NAM_TN=") + y, QStringLiteral("SO_TN=3")});
        row("registration refused by script", "DANG_KY_NPL", "", y, dn1, c34c, {}, 0, "error", loi,
            {QStringLiteral("MUC_LOI=2"), QStringLiteral("MO_TA=Danh m\u1ee5c <sai> & 'l\u1ed7i'")});
        row("registration without an office", "DANG_KY_NPL", "", y, dn1, QString(), {}, 0, "", loi,
            {QStringLiteral("MUC_LOI=1"), QStringLiteral("MO_TA=Thi\u1ebfu m\u00e3 doanh nghi\u1ec7p "
                                                         "ho\u1eb7c m\u00e3 h\u1ea3i quan")});
        row("first question: not processed", "LAY_TT_NPL", "1", y, dn1, c34c, {}, 0, "", ok, notYet);
        row("second question: approved", "LAY_TT_NPL", "1", y, dn1, c34c, {}, 1, "", ok, done);
        row("norm list approved with its norm numbers", "LAY_TT_DM", "2", y, dn1, c34c, {}, 1, "", ok, done,
            norms);
        row("approved once: same numbers later", "LAY_TT_DM", "2", y, dn1, c34c, {}, 3, "", ok, done, norms);
        row("approval scripted: at once", "LAY_TT_DM", "2", y, dn1, c34c, {}, 0, "approve", ok, done, norms);
        row("never approved", "LAY_TT_NPL", "1", y, dn1, c34c, {}, 4, "approval 0", ok, notYet);
        row("batch question", "LAY_TT_DM", "2", y, dn1, c34c, batch, 1, "", ok, done, norms);
        row("batch question of a list never declared", "LAY_TT_NPL", "0", QStringLiteral("2000"), dn1, c34c,
            batch, 0, "", loi, notFound("0", QStringLiteral("2000")));
        row("question of the other kind", "LAY_TT_SP", "1", y, dn1, c34c, {}, 0, "", loi, notFound("1", y));
        row("question at another office", "LAY_TT_NPL", "1", y, dn1, QStringLiteral("C02A"), {}, 0, "", loi,
            notFound("1", y));
        row("question of another enterprise", "LAY_TT_NPL", "1", y, QStringLiteral("DN2"), c34c, {}, 0, "",
            loi, notFound("1", y));
        row("question of another year", "LAY_TT_NPL", "1", QStringLiteral("2001"), dn1, c34c, {}, 0, "", loi,
            notFound("1", QStringLiteral("2001")));
        row("cancellation accepted", "HUY_NPL", "1", y, dn1, c34c, {}, 0, "", ok, {});
        row("cancellation of an unknown receipt", "HUY_DM", "9", y, dn1, c34c, {}, 0, "", loi,
            notFound("9", y));
        row("question after the cancellation", "LAY_TT_DM", "2", y, dn1, c34c, {}, 0, "cancelled", loi,
            {QStringLiteral("MUC_LOI=1"),
             QStringLiteral("MO_TA=Danh s\u00e1ch s\u1ed1 ti\u1ebfp nh\u1eadn 2/") + y
                 + QStringLiteral(" \u0111\u00e3 b\u1ecb h\u1ee7y")});
    }
    void listReplies()
    {
        QFETCH(QString, request);
        QFETCH(QString, receipt);
        QFETCH(QString, year);
        QFETCH(QString, enterprise);
        QFETCH(QString, office);
        QFETCH(QString, schema);
        QFETCH(int, before);
        QFETCH(QString, setup);
        QFETCH(QString, outcome);
        QFETCH(QStringList, data);
        QFETCH(QStringList, norms);
        CustomsBusiness customs;
        const QString y = QString::number(QDate::currentDate().year());
        customs.reply(listMessage(QStringLiteral("DANG_KY_NPL"), {}, y));
        customs.reply(listMessage(QStringLiteral("DANG_KY_DM"), {}, y));
        QCOMPARE(customs.listEntry(2)->normProducts,
                 (QStringList{QStringLiteral("SP1"), QStringLiteral("SP&2")}));
        if (setup == QLatin1String("error")) {
            customs.setErrorFor(request, QStringLiteral("Danh m\u1ee5c <sai> & 'l\u1ed7i'"),
                                QStringLiteral("2"));
        } else if (setup == QLatin1String("approve")) {
            customs.approveList(receipt.toInt());
        } else if (setup == QLatin1String("approval 0")) {
            customs.setListApprovalAt(0);
        } else if (setup == QLatin1String("cancelled")) {
            customs.reply(
                listMessage(request.replace(QStringLiteral("LAY_TT"), QStringLiteral("HUY")), receipt, y));
            request.replace(QStringLiteral("HUY"), QStringLiteral("LAY_TT"));
        }
        const QString message = listMessage(request, receipt, year, enterprise, office, schema);
        for (int i = 0; i < before; ++i) {
            customs.reply(message);
        }
        const XmlDocument reply = XmlDocument::parse(customs.reply(message));
        QCOMPARE(reply.selectSingleNode(QStringLiteral("Root/SXXK")).attribute(QStringLiteral("TRANG_THAI")),
                 outcome);
        QCOMPARE(dataOf(reply), data);
        QCOMPARE(normItemsOf(reply), norms);
        // Lists never reach the declarations' ledger.
        QVERIFY(customs.ledger().isEmpty());
    }

    // Through the queue a norm list is registered (type 9) and asked twice under new references:
    // not processed, then processed with its norm numbers.
    void queueFollowsAList()
    {
        CustomsQueueDouble queue;
        queue.start();
        queue.setAutomaticReplies(true);
        queue.setNoAnswerYet(0);
        const QString y = QString::number(QDate::currentDate().year());
        const auto send = [&](const QString &content, const QString &reference, int function) {
            sendToQueue(queue, registrationEnvelope(reference, 9, function)
                                   .replace(QStringLiteral("<Root type='TK'><SO>1</SO></Root>"), content));
            return sendToQueue(queue, replyRequest(reference));
        };
        const auto data = [](const XmlDocument &answer, const char *attribute) {
            return answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/SXXK/DU_LIEU"))
                .attribute(QLatin1String(attribute));
        };
        QCOMPARE(
            data(send(listMessage(QStringLiteral("DANG_KY_DM"), {}, y), QStringLiteral("R-1"), 1), "SO_TN"),
            QStringLiteral("1"));
        const QString question = listMessage(QStringLiteral("LAY_TT_DM"), QStringLiteral("1"), y);
        QCOMPARE(data(send(question, QStringLiteral("R-2"), 3), "TRANG_THAI"), QStringLiteral("CHUA_XU_LY"));
        // Fetching the same reply again is no new question.
        QCOMPARE(data(sendToQueue(queue, replyRequest(QStringLiteral("R-2"))), "TRANG_THAI"),
                 QStringLiteral("CHUA_XU_LY"));
        const XmlDocument approved = send(question, QStringLiteral("R-3"), 3);
        QCOMPARE(data(approved, "TRANG_THAI"), QStringLiteral("DA_XU_LY"));
        QCOMPARE(
            approved
                .selectNodes(QStringLiteral("Envelope/Body/Content/Root/SXXK/DU_LIEU/DINH_MUC/DINH_MUC.ITEM"))
                .size(),
            2);
    }

    // The ledger keeps what identifies a declaration, and official numbers count up across them.
    void ledgerKeepsTheDeclarations()
    {
        CustomsBusiness customs;
        customs.setNextReceiptNumber(500);
        customs.setNextOfficialNumber(70);
        customs.reply(requestFor(QStringLiteral("DANG_KY_TKX"), 0, QStringLiteral("DN7")));
        customs.reply(requestFor(QStringLiteral("DANG_KY_TKN"), 0, QStringLiteral("DN7")));
        const LedgerEntry *exported = customs.entry(500);
        QVERIFY(exported);
        QCOMPARE(exported->side, BusinessRequest::Side::Export);
        QCOMPARE(exported->enterprise, QStringLiteral("DN7"));
        QCOMPARE(exported->office, QStringLiteral("C02A"));
        QCOMPARE(exported->type, QStringLiteral("XSX01"));
        QCOMPARE(exported->namTN, QDate::currentDate().year());
        customs.reply(requestFor(QStringLiteral("LAY_TT_TKN"), 501, QStringLiteral("DN7")));
        customs.reply(requestFor(QStringLiteral("LAY_TT_TKX"), 500, QStringLiteral("DN7")));
        QCOMPARE(customs.entry(501)->soTK, 70);
        QCOMPARE(customs.entry(500)->soTK, 71);
        QCOMPARE(customs.entry(500)->registeredOn, QDate::currentDate());
        customs.reply(requestFor(QStringLiteral("HUY_TKX"), 500, QStringLiteral("DN7")));
        QVERIFY(customs.entry(500)->cancelled);
        QVERIFY(!customs.entry(501)->cancelled);
        // A message that is no declaration message: a registration still gets a receipt.
        QCOMPARE(XmlDocument::parse(customs.reply(QStringLiteral("<Root/>")))
                     .selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU"))
                     .attribute(QStringLiteral("SO_TN")),
                 QStringLiteral("502"));
        customs.reset();
        QVERIFY(customs.ledger().isEmpty());
    }

    // The queue: customs' business behind the reply requests, "no answer yet" first, the
    // function of the message the reference was sent with, and the reply kept once given.
    void queueAnswersWithTheBusiness()
    {
        CustomsQueueDouble queue;
        queue.start();
        queue.setAutomaticReplies(true);
        queue.setNoAnswerYet(2);
        const auto send = [&](const QString &content, const QString &reference, int function) {
            const QString envelope
                = registrationEnvelope(reference, 1, function)
                      .replace(QStringLiteral("<Root type='TK'><SO>1</SO></Root>"), content);
            return sendToQueue(queue, envelope);
        };
        const auto root = [](const XmlDocument &answer, const char *attribute) {
            return answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root"))
                .attribute(QLatin1String(attribute));
        };
        const auto function = [](const XmlDocument &answer) {
            return answer.selectSingleNode(QStringLiteral("Envelope/Header/Subject/function")).text();
        };
        send(requestFor(QStringLiteral("DANG_KY_TKN"), 0), QStringLiteral("R-1"), 1);
        for (int i = 0; i < 2; ++i) {
            const XmlDocument notYet = sendToQueue(queue, replyRequest(QStringLiteral("R-1")));
            QCOMPARE(root(notYet, "Err"), QStringLiteral("no"));
            QCOMPARE(root(notYet, "TrangThai"), QStringLiteral("no"));
            QCOMPARE(function(notYet), QStringLiteral("1"));
        }
        for (int i = 0; i < 2; ++i) {
            const XmlDocument receipt = sendToQueue(queue, replyRequest(QStringLiteral("R-1")));
            QCOMPARE(root(receipt, "Err"), QStringLiteral("no"));
            QCOMPARE(root(receipt, "TrangThai"), QStringLiteral("yes"));
            QCOMPARE(function(receipt), QStringLiteral("1"));
            QCOMPARE(receipt.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/SXXK/DU_LIEU"))
                         .attribute(QStringLiteral("SO_TN")),
                     QStringLiteral("1")); // the same reply, not a second receipt
        }
        queue.setNoAnswerYet(0);
        send(requestFor(QStringLiteral("LAY_TT_TKN"), 1), QStringLiteral("R-2"), 3);
        send(requestFor(QStringLiteral("HUY_TKN"), 1), QStringLiteral("R-3"), 2);
        // Asked in the other order: each reference answers as its own message.
        const XmlDocument cancelled = sendToQueue(queue, replyRequest(QStringLiteral("R-3")));
        QCOMPARE(function(cancelled), QStringLiteral("2"));
        QCOMPARE(cancelled.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/SXXK"))
                     .attribute(QStringLiteral("TRANG_THAI")),
                 QStringLiteral("THANH CONG"));
        const XmlDocument status = sendToQueue(queue, replyRequest(QStringLiteral("R-2")));
        QCOMPARE(function(status), QStringLiteral("3"));
        QCOMPARE(status.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/SXXK"))
                     .attribute(QStringLiteral("TRANG_THAI")),
                 QStringLiteral("LOI")); // cancelled before its status was asked
        // A reference nothing was sent with has nothing to wait for.
        QCOMPARE(root(sendToQueue(queue, replyRequest(QStringLiteral("R-X"))), "TrangThai"),
                 QStringLiteral("no"));
    }

    void queueScriptedAnswers_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("trangThai");
        QTest::newRow("send refused")
            << int(CustomsQueueDouble::Step::Send) << QStringLiteral("yes") << QStringLiteral("no");
        QTest::newRow("send refused by the system")
            << int(CustomsQueueDouble::Step::Send) << QStringLiteral("yes:system") << QStringLiteral("no");
        QTest::newRow("send answered malformed")
            << int(CustomsQueueDouble::Step::Send) << QString() << QString();
        QTest::newRow("reply request refused")
            << int(CustomsQueueDouble::Step::ReplyRequest) << QStringLiteral("yes") << QStringLiteral("no");
        QTest::newRow("reply request refused by the system")
            << int(CustomsQueueDouble::Step::ReplyRequest) << QStringLiteral("yes:system")
            << QStringLiteral("no");
        QTest::newRow("reply request answered malformed")
            << int(CustomsQueueDouble::Step::ReplyRequest) << QString() << QString();
    }
    void queueScriptedAnswers()
    {
        QFETCH(int, step);
        QFETCH(QString, err);
        QFETCH(QString, trangThai);
        CustomsQueueDouble queue;
        queue.start();
        queue.setAutomaticReplies(true);
        const auto which = CustomsQueueDouble::Step(step);
        if (err.isEmpty()) {
            queue.answerMalformedNext(which);
        } else {
            queue.refuseNext(which, err, QStringLiteral("H\u1ec7 th\u1ed1ng b\u1eadn"));
        }
        SoapClient client;
        client.init(queue.description());
        const auto call = [&](const QString &envelope) {
            return client.call(QStringLiteral("send"), {envelope, QStringLiteral("d")});
        };
        QString answer = call(registrationEnvelope(QStringLiteral("R-1"), 1, 3));
        if (which == CustomsQueueDouble::Step::ReplyRequest) {
            QCOMPARE(XmlDocument::parse(answer)
                         .selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@TrangThai"))
                         .text(),
                     QStringLiteral("yes")); // the send itself is taken
            answer = call(replyRequest(QStringLiteral("R-1")));
        }
        XmlDocument doc;
        if (err.isEmpty()) {
            QVERIFY(!doc.loadXml(answer));
        } else {
            QVERIFY(doc.loadXml(answer));
            const XmlNode root = doc.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root"));
            QCOMPARE(root.attribute(QStringLiteral("Err")), err);
            QCOMPARE(root.attribute(QStringLiteral("TrangThai")), trangThai);
            QCOMPARE(root.text(), QStringLiteral("H\u1ec7 th\u1ed1ng b\u1eadn"));
            QCOMPARE(doc.selectSingleNode(QStringLiteral("Envelope/Header/Subject/function")).text(),
                     QStringLiteral("3"));
        }
        // Only the next call: the one after is answered as usual.
        const QString next
            = call(which == CustomsQueueDouble::Step::Send ? registrationEnvelope(QStringLiteral("R-2"))
                                                           : replyRequest(QStringLiteral("R-1")));
        QVERIFY(doc.loadXml(next));
        QCOMPARE(doc.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@Err")).text(),
                 QStringLiteral("no"));
    }

    // The program's default: both services keep one ledger, so a declaration registered in
    // one model can be asked about in the other; the first reply request finds nothing yet.
    void programAnswersAsCustoms()
    {
        ServiceDoublesSetup setup;
        setup.ports() = {0, 0, 0};
        setup.answerAsCustoms();
        setup.start();
        SoapClient direct;
        direct.init(setup.direct().description(setup.customsHost().hostAndPort()));
        const auto directCall = [&](const QString &message) {
            return XmlDocument::parse(direct.call(QStringLiteral("DataProcess"),
                                                  {message, QStringLiteral("k"), QStringLiteral("d")}));
        };
        QCOMPARE(directCall(requestFor(QStringLiteral("DANG_KY_TKX"), 0))
                     .selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_TN"))
                     .text(),
                 QStringLiteral("1"));
        SoapClient queue;
        queue.init(setup.queue().description(setup.customsHost().hostAndPort()));
        const auto queueCall = [&](const QString &envelope) {
            return XmlDocument::parse(queue.call(QStringLiteral("send"), {envelope, QStringLiteral("d")}));
        };
        queueCall(registrationEnvelope(QStringLiteral("R-1"), 1, 3)
                      .replace(QStringLiteral("<Root type='TK'><SO>1</SO></Root>"),
                               requestFor(QStringLiteral("LAY_TT_TKX"), 1)));
        QCOMPARE(queueCall(replyRequest(QStringLiteral("R-1")))
                     .selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/@TrangThai"))
                     .text(),
                 QStringLiteral("no"));
        const XmlDocument status = queueCall(replyRequest(QStringLiteral("R-1")));
        QCOMPARE(
            status.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/SXXK/DU_LIEU/@TRANG_THAI"))
                .text(),
            QStringLiteral("DA_XU_LY"));
        QCOMPARE(
            status.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root/SXXK/DU_LIEU/@SO_TK")).text(),
            QStringLiteral("1"));
        QCOMPARE(directCall(requestFor(QStringLiteral("HUY_TKX"), 1))
                     .selectSingleNode(QStringLiteral("Root/SXXK/@TRANG_THAI"))
                     .text(),
                 QStringLiteral("THANH CONG"));
    }

    // The tool's default for the maker: an update offered, its package signed with the one key the
    // doubles keep from start to start, and the program's settings pointed at both.
    void programIsOfferedAnUpdate()
    {
        // The same key at every start: a demo's settings written once keep checking out.
        QCOMPARE(QString::fromLatin1(MakerServicesDouble::testKey().publicKey.toBase64()),
                 QStringLiteral("MiBn7FC5gExfDKJfDM5WqZj6iyBqvvbMl7FozmUXV2g="));
        QVERIFY(MakerServicesDouble::otherKey().publicKey != MakerServicesDouble::testKey().publicKey);

        ServiceDoublesSetup setup;
        setup.ports() = {0, 0, 0};
        setup.answerAsCustoms();
        setup.answerAsTheMaker();
        setup.start();
        QTemporaryDir program;
        const QString before = Registry::storageFolder();
        setup.writeProgramSettings(program.path());
        QCOMPARE(Registry::storageFolder(), before);

        Registry::setStorageFolder(program.path());
        const auto restore = qScopeGuard([&] { Registry::setStorageFolder(before); });
        HttpClient http;
        const QUrl update = MakerSite::address(QString::fromUtf16(MakerServicesDouble::UpdatePath));
        QCOMPARE(update.port(), int(setup.maker().port()));
        const XmlDocument answer = XmlDocument::parse(
            http.post(update, "<?xml version='1.0'?><Root><Function>GetLastUpdate</Function></Root>",
                      {{"Content-Type", "text/xml"}})
                .text());
        QCOMPARE(answer.documentElement().attribute(QStringLiteral("Ok")), QStringLiteral("yes"));
        QVERIFY(QDate::fromString(answer.text(), QStringLiteral("dd/MM/yyyy"))
                > QDate::fromString(QStringLiteral("05/04/2013"), QStringLiteral("dd/MM/yyyy")));

        // The package served checks out against the key the settings now name.
        const QString package = program.filePath(QStringLiteral("ORIMXUpdate.EXE"));
        for (const QString &file : {package, PackageSignature::signatureFile(package)}) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            const QString path = QString::fromUtf16(MakerServicesDouble::PackagePath)
                                 + (file == package ? QString() : QStringLiteral(".sig"));
            out.write(http.get(setup.maker().url(path)).body);
        }
        QCOMPARE(PackageSignature::verify(package), PackageSignature::Result::Valid);
    }

    // The example configuration runs the same business, with its script.
    void exampleConfigurationAnswersAsCustoms()
    {
        ServiceDoublesSetup setup;
        const QString source
            = qEnvironmentVariable("PARV_SOURCE_DIR", QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
                                                          + QStringLiteral("/../../.."));
        setup.configureFromFile(source
                                + QStringLiteral("/tools/service-doubles/examples/try-the-program.json"));
        setup.ports() = {0, 0, 0};
        setup.start();
        SoapClient direct;
        direct.init(setup.direct().description(setup.customsHost().hostAndPort()));
        const QString receipt = direct.call(QStringLiteral("DataProcess"),
                                            {requestFor(QStringLiteral("DANG_KY_TKN"), 0), {}, {}});
        QCOMPARE(
            XmlDocument::parse(receipt).selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_TN")).text(),
            QStringLiteral("1"));
        QTemporaryDir dir;
        const QByteArray config
            = R"({ "customs": { "automatic": true, "nextReceipt": 40, "nextOfficialNumber": 9,
            "processing": [ { "state": "CHUA_XU_LY" }, { "state": "DA_XU_LY" } ],
            "errors": { "HUY_TKN": { "text": "Kh\u00f4ng h\u1ee7y", "level": "3" } } },
            "customsQueue": { "noAnswerYet": 0 } })";
        ServiceDoublesSetup scripted;
        scripted.configure(QJsonDocument::fromJson(config).object(), QDir(dir.path()));
        CustomsBusiness &customs = scripted.queue().business(); // the same ledger as the direct service
        customs.reply(requestFor(QStringLiteral("DANG_KY_TKN"), 0));
        QVERIFY(scripted.direct().business().entry(40));
        QCOMPARE(dataOf(XmlDocument::parse(customs.reply(requestFor(QStringLiteral("LAY_TT_TKN"), 40)))),
                 QStringList{QStringLiteral("TRANG_THAI=CHUA_XU_LY")});
        QCOMPARE(dataOf(XmlDocument::parse(customs.reply(requestFor(QStringLiteral("LAY_TT_TKN"), 40))))
                     .filter(QStringLiteral("SO_TK")),
                 QStringList{QStringLiteral("SO_TK=9")});
        QCOMPARE(dataOf(XmlDocument::parse(customs.reply(requestFor(QStringLiteral("HUY_TKN"), 40)))),
                 (QStringList{QStringLiteral("MUC_LOI=3"), QStringLiteral("MO_TA=Kh\u00f4ng h\u1ee7y")}));
    }

    // What customs answers each settlement message. Every row starts from dossier 1 of this
    // year that DN1 registered at C34C, with BK01 registered under it (receipt 1).
    void settlementReplies_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("soHS");
        QTest::addColumn<QString>("namTL");
        QTest::addColumn<QString>("payloadRoot");
        QTest::addColumn<QString>("enterprise");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("data");
        const QString y = QString::number(QDate::currentDate().year());
        const QString dn1 = QStringLiteral("DN1");
        const QString c34c = QStringLiteral("C34C");
        const QString ok = QStringLiteral("THANH CONG");
        const QString loi = QStringLiteral("LOI");
        const auto error = [](const QString &text) {
            return QStringList{QStringLiteral("MUC_LOI=1"), QStringLiteral("MO_TA=") + text};
        };
        const auto notFound = [&](const QString &number, const QString &year) {
            return error(
                QStringLiteral("Kh\u00f4ng t\u00ecm th\u1ea5y h\u1ed3 s\u01a1 thanh l\u00fd s\u1ed1 ")
                + number + QLatin1Char('/') + year);
        };
        const auto notRegistered = [&](const char *schedule) {
            return error(QStringLiteral("B\u1ea3ng k\u00ea ") + QLatin1String(schedule)
                         + QStringLiteral(" c\u1ee7a h\u1ed3 s\u01a1 thanh l\u00fd s\u1ed1 1/") + y
                         + QStringLiteral(" ch\u01b0a \u0111\u01b0\u1ee3c \u0111\u0103ng k\u00fd"));
        };
        const QStringList cancelled = error(QStringLiteral("H\u1ed3 s\u01a1 thanh l\u00fd s\u1ed1 1/") + y
                                            + QStringLiteral(" \u0111\u00e3 b\u1ecb h\u1ee7y"));
        const QStringList notXml = error(QStringLiteral("D\u1eef li\u1ec7u khai b\u00e1o kh\u00f4ng "
                                                        "\u0111\u00fang \u0111\u1ecbnh d\u1ea1ng XML"));
        const auto row
            = [&](const QByteArray &name, const QString &code, const QString &soHS, const QString &namTL,
                  const QString &payloadRoot, const QString &enterprise, const QString &office,
                  const char *setup, const QString &outcome, const QStringList &data) {
                  QTest::newRow(name.constData()) << code << soHS << namTL << payloadRoot << enterprise
                                                  << office << QString::fromLatin1(setup) << outcome << data;
              };
        const QString dossierNumber = QStringLiteral("DANG_KY_TL_HO_SO");
        const QString dossierCancel = QStringLiteral("HUY_TL_HO_SO");
        const QString one = QStringLiteral("1");
        row("dossier number: the next of the enterprise at the office", dossierNumber, {}, {}, {}, dn1, c34c,
            "", ok, {QStringLiteral("NAM_TL=") + y, QStringLiteral("SO_HS=2")});
        row("dossier number at another office", dossierNumber, {}, {}, {}, dn1, QStringLiteral("C02A"), "",
            ok, {QStringLiteral("NAM_TL=") + y, QStringLiteral("SO_HS=1")});
        row("dossier number of another enterprise", dossierNumber, {}, {}, {}, QStringLiteral("DN2"), c34c,
            "", ok, {QStringLiteral("NAM_TL=") + y, QStringLiteral("SO_HS=1")});
        row("dossier number without an office", dossierNumber, {}, {}, {}, dn1, {}, "", loi,
            error(QStringLiteral("Thi\u1ebfu m\u00e3 doanh nghi\u1ec7p ho\u1eb7c m\u00e3 h\u1ea3i quan")));
        row("dossier number refused by script", dossierNumber, {}, {}, {}, dn1, c34c, "error", loi,
            {QStringLiteral("MUC_LOI=3"), QStringLiteral("MO_TA=H\u1ed3 s\u01a1 <sai> & 'l\u1ed7i'")});
        row("dossier number message not well-formed", dossierNumber, {}, {}, {}, dn1, c34c, "broken", loi,
            notXml);
        row("number taken back", dossierCancel, one, y, {}, dn1, c34c, "", ok, {});
        row("number never given taken back", dossierCancel, QStringLiteral("7"), y, {}, dn1, c34c, "", loi,
            notFound(QStringLiteral("7"), y));
        row("number of another year taken back", dossierCancel, one, QStringLiteral("2001"), {}, dn1, c34c,
            "", loi, notFound(one, QStringLiteral("2001")));
        row("number taken back at another office", dossierCancel, one, y, {}, dn1, QStringLiteral("C02A"), "",
            loi, notFound(one, y));
        row("number taken back by another enterprise", dossierCancel, one, y, {}, QStringLiteral("DN2"), c34c,
            "", loi, notFound(one, y));
        row("number taken back twice", dossierCancel, one, y, {}, dn1, c34c, "dossier cancelled", loi,
            cancelled);
        for (const ScheduleCodes &s : kScheduleCodes) {
            row(QByteArray(s.schedule) + " registered", QLatin1String(s.registration), one, y,
                QLatin1String(s.payloadRoot), dn1, c34c, "", ok,
                {QStringLiteral("NAM_TN=") + y, QStringLiteral("SO_TN=2")});
            if (QByteArray(s.schedule) != "BK01") {
                row(QByteArray(s.schedule) + " cancelled though not registered",
                    QLatin1String(s.cancellation), one, y, {}, dn1, c34c, "", loi, notRegistered(s.schedule));
            }
        }
        const QString bk01 = QStringLiteral("DANG_KY_TL_DSTKN");
        const QString bk01Cancel = QStringLiteral("HUY_TL_DSTKN");
        const QString dstkn = QStringLiteral("DSTKN");
        row("registered schedule cancelled", bk01Cancel, one, y, {}, dn1, c34c, "", ok, {});
        row("schedule cancelled twice", bk01Cancel, one, y, {}, dn1, c34c, "BK01 cancelled", loi,
            notRegistered("BK01"));
        row("registered again: a new receipt", bk01, one, y, dstkn, dn1, c34c, "", ok,
            {QStringLiteral("NAM_TN=") + y, QStringLiteral("SO_TN=2")});
        row("schedule under a number never given", bk01, QStringLiteral("5"), y, dstkn, dn1, c34c, "", loi,
            notFound(QStringLiteral("5"), y));
        row("schedule of a dossier without a number", bk01, {}, {}, dstkn, dn1, c34c, "", loi,
            notFound({}, {}));
        row("schedule under the number at another office", bk01, one, y, dstkn, dn1, QStringLiteral("C02A"),
            "", loi, notFound(one, y));
        row("schedule under a number taken back", bk01, one, y, dstkn, dn1, c34c, "dossier cancelled", loi,
            cancelled);
        row("schedule cancelled under a number taken back", bk01Cancel, one, y, {}, dn1, c34c,
            "dossier cancelled", loi, cancelled);
        row("registration with another schedule's payload", QStringLiteral("DANG_KY_TL_DSTKX"), one, y, dstkn,
            dn1, c34c, "", loi,
            error(QStringLiteral(
                "D\u1eef li\u1ec7u b\u1ea3ng k\u00ea BK02 thi\u1ebfu ph\u1ea7n t\u1eed DSTKX")));
        row("registration without a payload", bk01, one, y, {}, dn1, c34c, "", loi,
            error(QStringLiteral(
                "D\u1eef li\u1ec7u b\u1ea3ng k\u00ea BK01 thi\u1ebfu ph\u1ea7n t\u1eed DSTKN")));
        row("registration not well-formed", bk01, one, y, dstkn, dn1, c34c, "broken", loi, notXml);
        row("cancellation not well-formed", bk01Cancel, one, y, {}, dn1, c34c, "broken", loi, notXml);
    }
    void settlementReplies()
    {
        QFETCH(QString, code);
        QFETCH(QString, soHS);
        QFETCH(QString, namTL);
        QFETCH(QString, payloadRoot);
        QFETCH(QString, enterprise);
        QFETCH(QString, office);
        QFETCH(QString, setup);
        QFETCH(QString, outcome);
        QFETCH(QStringList, data);
        const QString y = QString::number(QDate::currentDate().year());
        const QString one = QStringLiteral("1");
        CustomsBusiness customs;
        QCOMPARE(dataOf(XmlDocument::parse(
                     customs.reply(settlementMessage(QStringLiteral("DANG_KY_TL_HO_SO"), {}, {})))),
                 (QStringList{QStringLiteral("NAM_TL=") + y, QStringLiteral("SO_HS=1")}));
        QCOMPARE(dataOf(XmlDocument::parse(customs.reply(settlementMessage(QStringLiteral("DANG_KY_TL_DSTKN"),
                                                                           one, y, QStringLiteral("DSTKN")))))
                     .last(),
                 QStringLiteral("SO_TN=1"));
        if (setup == QLatin1String("dossier cancelled")) {
            customs.reply(settlementMessage(QStringLiteral("HUY_TL_HO_SO"), one, y));
        } else if (setup == QLatin1String("BK01 cancelled")) {
            customs.reply(settlementMessage(QStringLiteral("HUY_TL_DSTKN"), one, y));
        } else if (setup == QLatin1String("error")) {
            customs.setErrorFor(code, QStringLiteral("H\u1ed3 s\u01a1 <sai> & 'l\u1ed7i'"),
                                QStringLiteral("3"));
        }
        QString message = settlementMessage(code, soHS, namTL, payloadRoot, enterprise, office);
        if (setup == QLatin1String("broken")) {
            message.chop(int(QStringLiteral("</Root>").size()));
        }

        const XmlDocument reply = XmlDocument::parse(customs.reply(message));
        QCOMPARE(reply.selectSingleNode(QStringLiteral("Root/SXXK")).attribute(QStringLiteral("TRANG_THAI")),
                 outcome);
        QCOMPARE(dataOf(reply), data);
        // Dossiers never reach the declarations' ledger or the lists.
        QVERIFY(customs.ledger().isEmpty());
        QVERIFY(customs.lists().isEmpty());
    }

    // Customs keeps its dossiers: numbers per enterprise and office, never given twice, and the
    // schedules registered under each with the payload it received.
    void dossiersKeepTheirSchedules()
    {
        CustomsBusiness customs;
        const QString y = QString::number(QDate::currentDate().year());
        const int year = QDate::currentDate().year();
        const QString dn1 = QStringLiteral("DN1");
        const QString c34c = QStringLiteral("C34C");
        const QString c02a = QStringLiteral("C02A");
        const auto send = [&](const char *code, const QString &soHS, const char *payloadRoot = "",
                              const QString &office = QStringLiteral("C34C")) {
            return XmlDocument::parse(customs.reply(settlementMessage(
                QLatin1String(code), soHS, y, QLatin1String(payloadRoot), QStringLiteral("DN1"), office)));
        };
        customs.setNextDossierNumber(dn1, c34c, 40);
        QCOMPARE(
            send("DANG_KY_TL_HO_SO", {}).selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_HS")).text(),
            QStringLiteral("40"));
        QCOMPARE(send("DANG_KY_TL_HO_SO", {}, "", c02a)
                     .selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_HS"))
                     .text(),
                 QStringLiteral("1"));
        const QString forty = QStringLiteral("40");
        send("DANG_KY_TL_NPL_NKD", forty, "NPL_NKD");
        send("DANG_KY_TL_DSTKN", forty, "DSTKN");
        send("DANG_KY_TL_NPL_NKD", forty, "NPL_NKD"); // again: its receipt is replaced
        const DossierEntry *dossier = customs.dossier(dn1, c34c, 40);
        QVERIFY(dossier);
        QCOMPARE(dossier->namTL, year);
        QCOMPARE(dossier->schedules.size(), 2);
        QCOMPARE(dossier->schedules.at(0).schedule, QStringLiteral("BK06"));
        QCOMPARE(dossier->schedules.at(0).soTN, 3);
        QCOMPARE(dossier->schedules.at(1).soTN, 2);
        QCOMPARE(dossier->schedules.at(1).namTN, year);
        // The payload as customs read it, names in the stored form with their escapes undone.
        const XmlDocument payload = XmlDocument::parse(dossier->schedule(QStringLiteral("BK01"))->payload);
        QCOMPARE(payload.documentElement().name(), QStringLiteral("DSTKN"));
        QCOMPARE(payload.selectSingleNode(QStringLiteral("DSTKN/TO_KHAI/@TEN_DV")).text(),
                 QStringLiteral("C\u00abng ty 'A' & B"));
        QVERIFY(!customs.dossier(dn1, c02a, 1)->schedule(QStringLiteral("BK01")));

        send("HUY_TL_NPL_NKD", forty);
        QCOMPARE(customs.dossier(dn1, c34c, 40)->schedules.size(), 1);
        QVERIFY(!customs.dossier(dn1, c34c, 40)->schedule(QStringLiteral("BK06")));
        send("HUY_TL_HO_SO", forty);
        QVERIFY(customs.dossier(dn1, c34c, 40)->cancelled);
        QVERIFY(!customs.dossier(dn1, c02a, 1)->cancelled);
        // A number taken back is not given again.
        QCOMPARE(
            send("DANG_KY_TL_HO_SO", {}).selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_HS")).text(),
            QStringLiteral("41"));
        customs.reset();
        QVERIFY(customs.dossiers().isEmpty());
        QCOMPARE(
            send("DANG_KY_TL_HO_SO", {}).selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_HS")).text(),
            QStringLiteral("1"));
    }

    // Through the queue: the dossier number and a schedule, each answered at the second reply
    // request with the function it was sent with, unless a test names another.
    void queueFollowsADossier()
    {
        CustomsQueueDouble queue;
        queue.start();
        queue.setAutomaticReplies(true);
        const QString y = QString::number(QDate::currentDate().year());
        const auto ask = [&](const char *reference) {
            return readQueueAnswer(sendToQueue(queue, replyRequest(QLatin1String(reference))));
        };
        const auto outcome = [](const QueueSettlementAnswer &a) {
            return a.business.selectSingleNode(QStringLiteral("Root/SXXK/@TRANG_THAI")).text();
        };
        sendToQueue(queue, settlementEnvelope(settlementMessage(QStringLiteral("DANG_KY_TL_HO_SO"), {}, {}),
                                              QStringLiteral("R-1"), 12, 1));
        QueueSettlementAnswer a = ask("R-1");
        QCOMPARE(a.err, QStringLiteral("no"));
        QCOMPARE(a.trangThai, QStringLiteral("no")); // not yet
        QCOMPARE(a.function, QStringLiteral("1"));
        a = ask("R-1");
        QCOMPARE(a.err, QStringLiteral("no"));
        QCOMPARE(a.trangThai, QStringLiteral("yes"));
        QCOMPARE(a.function, QStringLiteral("1"));
        QCOMPARE(outcome(a), QStringLiteral("THANH CONG"));
        QCOMPARE(a.business.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_HS")).text(),
                 QStringLiteral("1"));
        QCOMPARE(a.business.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@NAM_TL")).text(), y);

        const QString one = QStringLiteral("1");
        const QString registration
            = settlementMessage(QStringLiteral("DANG_KY_TL_NPL_NKD"), one, y, QStringLiteral("NPL_NKD"));
        sendToQueue(queue, settlementEnvelope(registration, QStringLiteral("R-2"), 12, 1));
        ask("R-2");
        a = ask("R-2");
        QCOMPARE(outcome(a), QStringLiteral("THANH CONG"));
        QCOMPARE(a.business.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_TN")).text(), one);
        // The payload reached customs whole, and the queue keeps what it carried.
        QCOMPARE(XmlDocument::parse(queue.business()
                                        .dossier(QStringLiteral("DN1"), QStringLiteral("C34C"), 1)
                                        ->schedule(QStringLiteral("BK06"))
                                        ->payload)
                     .selectSingleNode(QStringLiteral("NPL_NKD/TO_KHAI/@SO_TK"))
                     .text(),
                 QStringLiteral("12"));
        const QList<QueueMessage> received = queue.messages();
        QVERIFY(std::any_of(received.cbegin(), received.cend(), [](const QueueMessage &m) {
            return m.reference == u"R-2" && m.type == 12 && m.content.contains(QLatin1String("<NPL_NKD>"));
        }));

        sendToQueue(queue, settlementEnvelope(settlementMessage(QStringLiteral("HUY_TL_NPL_NKD"), one, y),
                                              QStringLiteral("R-3"), 9, 2));
        queue.answerWithFunctionNext(3);
        QCOMPARE(ask("R-3").function, QStringLiteral("2")); // not yet: the function sent with
        a = ask("R-3");
        QCOMPARE(a.function, QStringLiteral("3"));
        QCOMPARE(outcome(a), QStringLiteral("THANH CONG"));
        a = ask("R-3"); // asked again: the same reply, its own function
        QCOMPARE(a.function, QStringLiteral("2"));
        QCOMPARE(outcome(a), QStringLiteral("THANH CONG"));
        QVERIFY(
            queue.business().dossier(QStringLiteral("DN1"), QStringLiteral("C34C"), 1)->schedules.isEmpty());

        // Cancelled again: customs has nothing to cancel.
        sendToQueue(queue, settlementEnvelope(settlementMessage(QStringLiteral("HUY_TL_NPL_NKD"), one, y),
                                              QStringLiteral("R-4"), 9, 2));
        ask("R-4");
        a = ask("R-4");
        QCOMPARE(a.function, QStringLiteral("2"));
        QCOMPARE(a.trangThai, QStringLiteral("yes"));
        QCOMPARE(outcome(a), QStringLiteral("LOI"));
        QVERIFY(!a.business.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/TT_LOI/MA_LOI/@MUC_LOI"))
                     .isNull());
    }

    // The program's doubles keep one set of dossiers: a number given through the queue is known
    // to the direct service, and the other way round.
    void bothModelsShareTheDossiers()
    {
        ServiceDoublesSetup setup;
        setup.ports() = {0, 0, 0};
        setup.answerAsCustoms();
        setup.start();
        const QString y = QString::number(QDate::currentDate().year());
        SoapClient queue;
        queue.init(setup.queue().description(setup.customsHost().hostAndPort()));
        const auto queueCall = [&](const QString &envelope) {
            return readQueueAnswer(
                XmlDocument::parse(queue.call(QStringLiteral("send"), {envelope, QStringLiteral("d")})));
        };
        queueCall(settlementEnvelope(settlementMessage(QStringLiteral("DANG_KY_TL_HO_SO"), {}, {}),
                                     QStringLiteral("R-1"), 12, 1));
        queueCall(replyRequest(QStringLiteral("R-1")));
        const QString number = queueCall(replyRequest(QStringLiteral("R-1")))
                                   .business.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/@SO_HS"))
                                   .text();
        QCOMPARE(number, QStringLiteral("1"));

        SoapClient direct;
        direct.init(setup.direct().description(setup.customsHost().hostAndPort()));
        const auto directCall = [&](const QString &message) {
            return XmlDocument::parse(direct.call(QStringLiteral("DataProcess"),
                                                  {message, QStringLiteral("k"), QStringLiteral("d")}))
                .selectSingleNode(QStringLiteral("Root/SXXK/@TRANG_THAI"))
                .text();
        };
        QCOMPARE(directCall(settlementMessage(QStringLiteral("DANG_KY_TL_DSTKX"), number, y,
                                              QStringLiteral("DSTKX"))),
                 QStringLiteral("THANH CONG"));
        QCOMPARE(directCall(settlementMessage(QStringLiteral("HUY_TL_DSTKX"), number, y)),
                 QStringLiteral("THANH CONG"));
        QCOMPARE(directCall(settlementMessage(QStringLiteral("HUY_TL_DSTKX"), number, y)),
                 QStringLiteral("LOI"));
        QCOMPARE(directCall(settlementMessage(QStringLiteral("HUY_TL_HO_SO"), number, y)),
                 QStringLiteral("THANH CONG"));
        queueCall(settlementEnvelope(
            settlementMessage(QStringLiteral("DANG_KY_TL_DSTKN"), number, y, QStringLiteral("DSTKN")),
            QStringLiteral("R-2"), 12, 1));
        queueCall(replyRequest(QStringLiteral("R-2")));
        QCOMPARE(queueCall(replyRequest(QStringLiteral("R-2")))
                     .business.selectSingleNode(QStringLiteral("Root/SXXK/@TRANG_THAI"))
                     .text(),
                 QStringLiteral("LOI")); // the number was taken back directly
    }

    void configurationErrors_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("port out of range") << QByteArray(R"({"ports": {"customs": 70000}})");
        QTest::newRow("missing file")
            << QByteArray(R"({"customsDirect": {"replies": [{"file": "absent.xml"}]}})");
        QTest::newRow("unknown operation")
            << QByteArray(R"({"customsQueue": {"replies": {"DataProcess": ["x"]}}})");
        QTest::newRow("processing step without a state")
            << QByteArray(R"({"customs": {"processing": [{"text": "x"}]}})");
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
