#include "ServiceDoublesSetup.h"

#include "platform/core/Error.h"
#include "platform/settings/Registry.h"
#include "platform/web/SoapEnvelope.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kSource = QStringLiteral("service-doubles");

[[noreturn]] void raiseConfig(const QString &why)
{
    throw Error(-2147024809, kSource, QStringLiteral("The configuration is not usable: %1").arg(why));
}

quint16 readPort(const QJsonObject &ports, const char *name, quint16 current)
{
    const QJsonValue value = ports.value(QLatin1String(name));
    if (value.isUndefined()) {
        return current;
    }
    const int port = value.toInt(-1);
    if (port < 0 || port > 65535) {
        raiseConfig(QStringLiteral("the port of %1 is not a port number").arg(QLatin1String(name)));
    }
    return quint16(port);
}

} // namespace

ServiceDoublesSetup::ServiceDoublesSetup(QObject *parent)
    : QObject(parent)
    , m_customsHost(QStringLiteral("customs"))
{
    m_customsHost.mount(QString::fromUtf16(CustomsDirectDouble::Path), &m_direct);
    m_customsHost.mount(QString::fromUtf16(CustomsQueueDouble::Path), &m_queue);
    m_queue.shareBusiness(m_direct.sharedBusiness());
    m_proxy.addUpstream(&m_customsHost);
    m_proxy.addUpstream(&m_maker);
    auto relay = [this](const QString &name) {
        return [this, name](const ReceivedRequest &request, const ScriptedReply &reply) {
            emit received(describe(name, request, reply), request.body);
        };
    };
    connect(&m_customsHost, &ServiceDouble::requestReceived, this, relay(QStringLiteral("customs")));
    connect(&m_maker, &ServiceDouble::requestReceived, this, relay(QStringLiteral("maker")));
    connect(&m_proxy, &ServiceDouble::requestReceived, this, relay(QStringLiteral("proxy")));
}

QString ServiceDoublesSetup::readText(const QJsonValue &value, const QString &where) const
{
    if (value.isString()) {
        return value.toString();
    }
    const QJsonObject object = value.toObject();
    if (object.contains(QLatin1String("file"))) {
        const QString path = m_base.absoluteFilePath(object.value(QLatin1String("file")).toString());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            raiseConfig(QStringLiteral("%1: cannot read %2 (%3)").arg(where, path, file.errorString()));
        }
        return QString::fromUtf8(file.readAll());
    }
    if (object.contains(QLatin1String("text"))) {
        return object.value(QLatin1String("text")).toString();
    }
    raiseConfig(QStringLiteral("%1: a text or a file is expected").arg(where));
}

ScriptedReply ServiceDoublesSetup::readReply(const QJsonValue &value, const QString &where,
                                             SoapServiceDouble &service, const QString &operation) const
{
    const QJsonObject object = value.toObject();
    ScriptedReply reply;
    if (object.value(QLatin1String("noAnswer")).toBool()) {
        reply = ScriptedReply::noAnswer();
    } else if (object.value(QLatin1String("close")).toBool()) {
        reply = ScriptedReply::close();
    } else if (object.contains(QLatin1String("fault"))) {
        reply = SoapServiceDouble::faultReply(
            object.value(QLatin1String("fault")).toString(),
            object.value(QLatin1String("code")).toString(QStringLiteral("soap:Server")));
    } else if (object.contains(QLatin1String("status"))) {
        reply = ScriptedReply::text(readText(value, where), object.value(QLatin1String("status")).toInt(200));
    } else {
        reply = SoapServiceDouble::resultReply(service.description(), operation, readText(value, where));
    }
    reply.delayMs = object.value(QLatin1String("delayMs")).toInt(0);
    return reply;
}

void ServiceDoublesSetup::configure(const QJsonObject &config, const QDir &baseFolder)
{
    m_base = baseFolder;
    const QJsonObject ports = config.value(QLatin1String("ports")).toObject();
    m_ports.customs = readPort(ports, "customs", m_ports.customs);
    m_ports.maker = readPort(ports, "maker", m_ports.maker);
    m_ports.proxy = readPort(ports, "proxy", m_ports.proxy);

    const QJsonObject customs = config.value(QLatin1String("customs")).toObject();
    if (customs.value(QLatin1String("automatic")).toBool()) {
        answerAsCustoms();
    }
    CustomsBusiness &business = m_direct.business();
    if (customs.contains(QLatin1String("nextReceipt"))) {
        business.setNextReceiptNumber(customs.value(QLatin1String("nextReceipt")).toInt(1));
    }
    if (customs.contains(QLatin1String("nextOfficialNumber"))) {
        business.setNextOfficialNumber(customs.value(QLatin1String("nextOfficialNumber")).toInt(1));
    }
    QList<ProcessingStep> processing;
    for (const QJsonValue &step : customs.value(QLatin1String("processing")).toArray()) {
        const QString state = step.toObject().value(QLatin1String("state")).toString();
        if (state.isEmpty()) {
            raiseConfig(QStringLiteral("customs.processing: every step needs a state"));
        }
        processing.append({state, step.toObject().value(QLatin1String("text")).toString()});
    }
    business.setDefaultProcessingScript(processing);
    const QJsonObject errors = customs.value(QLatin1String("errors")).toObject();
    for (auto it = errors.begin(); it != errors.end(); ++it) {
        const QJsonObject error = it.value().toObject();
        business.setErrorFor(it.key(), error.value(QLatin1String("text")).toString(),
                             error.value(QLatin1String("level")).toString(QStringLiteral("1")));
    }

    const QString dataProcess = QString::fromUtf16(CustomsDirectDouble::Operation);
    const QJsonObject direct = config.value(QLatin1String("customsDirect")).toObject();
    const QJsonArray directReplies = direct.value(QLatin1String("replies")).toArray();
    for (qsizetype i = 0; i < directReplies.size(); ++i) {
        m_direct.enqueueReply(dataProcess, readReply(directReplies.at(i),
                                                     QStringLiteral("customsDirect.replies[%1]").arg(i),
                                                     m_direct, dataProcess));
    }
    if (direct.contains(QLatin1String("standing"))) {
        m_direct.setStandingResult(dataProcess, readText(direct.value(QLatin1String("standing")),
                                                         QStringLiteral("customsDirect.standing")));
    }

    const QJsonObject queue = config.value(QLatin1String("customsQueue")).toObject();
    if (queue.contains(QLatin1String("noAnswerYet"))) {
        m_queue.setNoAnswerYet(queue.value(QLatin1String("noAnswerYet")).toInt(1));
    }
    const QJsonArray businessReplies = queue.value(QLatin1String("businessReplies")).toArray();
    for (qsizetype i = 0; i < businessReplies.size(); ++i) {
        m_queue.enqueueBusinessReply(
            readText(businessReplies.at(i), QStringLiteral("customsQueue.businessReplies[%1]").arg(i)));
    }
    const QJsonObject repliesFor = queue.value(QLatin1String("businessRepliesFor")).toObject();
    for (auto it = repliesFor.begin(); it != repliesFor.end(); ++it) {
        m_queue.setBusinessReplyFor(it.key(),
                                    readText(it.value(), QStringLiteral("customsQueue.businessRepliesFor")));
    }
    const QJsonObject queueReplies = queue.value(QLatin1String("replies")).toObject();
    for (auto it = queueReplies.begin(); it != queueReplies.end(); ++it) {
        if (!m_queue.description().operation(it.key())) {
            raiseConfig(QStringLiteral("the queue service has no operation %1").arg(it.key()));
        }
        const QJsonArray list = it.value().toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            m_queue.enqueueReply(it.key(),
                                 readReply(list.at(i),
                                           QStringLiteral("customsQueue.replies.%1[%2]").arg(it.key()).arg(i),
                                           m_queue, it.key()));
        }
    }

    const QJsonObject maker = config.value(QLatin1String("maker")).toObject();
    if (maker.contains(QLatin1String("latestDate"))) {
        m_maker.setLatestDate(maker.value(QLatin1String("latestDate")).toString());
    }
    if (maker.contains(QLatin1String("supportAnswer"))) {
        m_maker.setSupportAnswer(maker.value(QLatin1String("supportAnswer")).toString());
    }
    const QJsonObject catalogues = maker.value(QLatin1String("catalogues")).toObject();
    for (auto it = catalogues.begin(); it != catalogues.end(); ++it) {
        m_maker.setCatalogueReply(it.key(),
                                  readText(it.value(), QStringLiteral("maker.catalogues.%1").arg(it.key())));
    }
    const QJsonObject downloads = maker.value(QLatin1String("downloads")).toObject();
    for (auto it = downloads.begin(); it != downloads.end(); ++it) {
        const QJsonObject item = it.value().toObject();
        if (item.contains(QLatin1String("file"))) { // packages are bytes, not text
            const QString path = m_base.absoluteFilePath(item.value(QLatin1String("file")).toString());
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                raiseConfig(
                    QStringLiteral("maker.downloads: cannot read %1 (%2)").arg(path, file.errorString()));
            }
            m_maker.setDownload(it.key(), file.readAll());
        } else {
            m_maker.setDownload(it.key(), readText(it.value(), QStringLiteral("maker.downloads")).toUtf8());
        }
    }

    const QJsonObject proxy = config.value(QLatin1String("proxy")).toObject();
    if (proxy.contains(QLatin1String("user"))) {
        m_proxy.requireCredentials(proxy.value(QLatin1String("user")).toString(),
                                   proxy.value(QLatin1String("password")).toString());
    }
}

void ServiceDoublesSetup::answerAsCustoms()
{
    m_direct.setAutomaticReplies(true);
    m_queue.setAutomaticReplies(true);
    m_queue.setNoAnswerYet(1);
}

void ServiceDoublesSetup::answerAsTheMaker()
{
    // The program's build date is 05/04/2013.
    m_maker.setLatestDate(QStringLiteral("06/04/2013"));
}

void ServiceDoublesSetup::writeProgramSettings(const QString &folder) const
{
    const QString before = Registry::storageFolder();
    Registry::setStorageFolder(folder);
    const QString host = m_maker.hostAndPort();
    const QString key = QString::fromLatin1(MakerServicesDouble::testKey().publicKey.toBase64());
    const bool written = Registry::write(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"),
                                         QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"), host)
                         && Registry::write(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"),
                                            QStringLiteral("ORIMVAR"), QStringLiteral("MakerPublicKey"), key);
    const QString error = written ? QString() : Registry::lastError();
    Registry::setStorageFolder(before);
    if (!written) {
        raiseConfig(QStringLiteral("cannot write the program's settings in %1 (%2)").arg(folder, error));
    }
}

void ServiceDoublesSetup::configureFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        raiseConfig(QStringLiteral("cannot read %1 (%2)").arg(path, file.errorString()));
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject()) {
        raiseConfig(QStringLiteral("%1 is not a JSON object (%2)").arg(path, error.errorString()));
    }
    configure(doc.object(), QFileInfo(path).absoluteDir());
}

void ServiceDoublesSetup::start()
{
    m_ports.customs = m_customsHost.start(m_ports.customs);
    m_ports.maker = m_maker.start(m_ports.maker);
    m_ports.proxy = m_proxy.start(m_ports.proxy);
}

void ServiceDoublesSetup::writeDescriptions(const QString &folder) const
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        raiseConfig(QStringLiteral("the folder %1 cannot be made").arg(folder));
    }
    const QString host = m_customsHost.hostAndPort();
    m_direct.description(host).toWsdl().save(dir.filePath(QStringLiteral("VAN.WSDL")));
    m_queue.description(host).toWsdl().save(dir.filePath(QStringLiteral("KDT.WSDL")));
}

QString ServiceDoublesSetup::describe(const QString &double_, const ReceivedRequest &request,
                                      const ScriptedReply &reply)
{
    QString line = QStringLiteral("%1 [%2] %3 %4")
                       .arg(request.at.toString(QStringLiteral("HH:mm:ss")), double_,
                            QString::fromLatin1(request.method), request.url.toString(QUrl::RemoveUserInfo));
    if (request.method == "POST" && request.header("SOAPAction").size() > 2) {
        try {
            const SoapEnvelope::Call call = SoapEnvelope::parseRequest(request.body);
            line += QStringLiteral(" %1").arg(call.operation);
            if (call.operation == QLatin1String("send") || call.operation == QLatin1String("Request")) {
                const QueueMessage m = QueueMessage::read(call.operation, call.arguments.value(0).second, {});
                line += QStringLiteral(" type=%1 function=%2 reference=%3")
                            .arg(m.type)
                            .arg(m.function)
                            .arg(m.reference);
            }
        } catch (const Error &) {
            line += QStringLiteral(" (not a SOAP call)");
        }
    }
    switch (reply.kind) {
    case ScriptedReply::Kind::Answer:
        line += QStringLiteral(" -> %1").arg(reply.status);
        break;
    case ScriptedReply::Kind::NoAnswer:
        line += QStringLiteral(" -> no answer");
        break;
    case ScriptedReply::Kind::Close:
        line += QStringLiteral(" -> connection dropped");
        break;
    }
    return line;
}
