#include "CustomsQueueDouble.h"

#include "CustomsDirectDouble.h"
#include "platform/xml/XmlDocument.h"

namespace {

QString textAt(const XmlDocument &doc, const char *path)
{
    return doc.selectSingleNode(QString::fromLatin1(path)).text();
}

QString rootElement(const QString &err, const QString &trangThai, const QString &text)
{
    XmlNode root = XmlNode::create(XmlNode::Kind::Element, QStringLiteral("Root"));
    root.setAttribute(QStringLiteral("Err"), err);
    root.setAttribute(QStringLiteral("TrangThai"), trangThai);
    root.setText(text);
    return root.xml();
}

} // namespace

QueueMessage QueueMessage::read(const QString &operation, const QString &envelope, const QString &digest)
{
    QueueMessage m;
    m.operation = operation;
    m.envelope = envelope;
    m.digest = digest;
    XmlDocument doc;
    m.wellFormed = doc.loadXml(envelope);
    if (!m.wellFormed) {
        return m;
    }
    m.version = textAt(doc, "Envelope/Header/Reference/version");
    m.messageId = textAt(doc, "Envelope/Header/Reference/messageId");
    m.fromName = textAt(doc, "Envelope/Header/From/name");
    m.fromIdentity = textAt(doc, "Envelope/Header/From/identity");
    m.toName = textAt(doc, "Envelope/Header/To/name");
    m.toIdentity = textAt(doc, "Envelope/Header/To/identity");
    m.type = textAt(doc, "Envelope/Header/Subject/type").toInt();
    m.function = textAt(doc, "Envelope/Header/Subject/function").toInt();
    m.reference = textAt(doc, "Envelope/Header/Subject/reference");
    m.sendApplication = textAt(doc, "Envelope/Header/Subject/sendApplication");
    m.receiveApplication = textAt(doc, "Envelope/Header/Subject/receiveApplication");
    for (const XmlNode &node : doc.selectNodes(QStringLiteral("Envelope/Body/Content/node()"))) {
        m.content += node.xml();
    }
    return m;
}

CustomsQueueDouble::CustomsQueueDouble(QObject *parent)
    : SoapServiceDouble(QStringLiteral("customs-queue"), QString::fromUtf16(Path), serviceDescription(),
                        parent)
{}

SoapServiceDescription CustomsQueueDouble::serviceDescription()
{
    const QStringList parameters{QStringLiteral("message"), QStringLiteral("digest")};
    return SoapServiceDescription::textService(
        QStringLiteral("KDTService"), QStringLiteral("http://tempuri.org/"),
        {{QStringLiteral("send"), parameters}, {QStringLiteral("Request"), parameters}});
}

QList<QueueMessage> CustomsQueueDouble::messages() const
{
    QList<QueueMessage> out;
    for (const ReceivedCall &call : calls()) {
        out.append(QueueMessage::read(call.operation, call.arguments.value(0), call.arguments.value(1)));
    }
    return out;
}

void CustomsQueueDouble::setBusinessReplyFor(const QString &reference, const QString &rootXml, int function)
{
    m_repliesFor.insert(reference, {rootXml, function});
}

void CustomsQueueDouble::enqueueBusinessReply(const QString &rootXml, int function)
{
    m_replies.enqueue({rootXml, function});
}

QString CustomsQueueDouble::queueAnswer(const QString &rootXml, int type, int function,
                                        const QString &reference)
{
    XmlDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    XmlNode envelope = doc.appendChild(doc.createElement(QStringLiteral("Envelope")));
    XmlNode subject
        = envelope.appendElement(QStringLiteral("Header")).appendElement(QStringLiteral("Subject"));
    subject.appendElement(QStringLiteral("type"), QString::number(type));
    subject.appendElement(QStringLiteral("function"), QString::number(function));
    subject.appendElement(QStringLiteral("reference"), reference);
    XmlNode content = envelope.appendElement(QStringLiteral("Body")).appendElement(QStringLiteral("Content"));
    XmlDocument root;
    if (root.loadXml(rootXml)) {
        content.appendChild(root.documentElement());
    } else {
        content.setText(rootXml); // a test may want a broken reply: it goes as text
    }
    return doc.xml();
}

QString CustomsQueueDouble::acceptedAnswer(int type, int function, const QString &reference,
                                           const QString &text)
{
    return queueAnswer(rootElement(QStringLiteral("no"), QStringLiteral("yes"), text), type, function,
                       reference);
}

QString CustomsQueueDouble::refusedAnswer(const QString &err, const QString &text, int type, int function,
                                          const QString &reference)
{
    return queueAnswer(rootElement(err, QStringLiteral("no"), text), type, function, reference);
}

int CustomsQueueDouble::functionSentWith(const QString &reference) const
{
    if (const auto it = m_sent.constFind(reference); it != m_sent.constEnd()) {
        return it->function;
    }
    // Sent under a scripted answer: only the record of the calls knows it.
    const QList<QueueMessage> all = messages();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (it->reference == reference && !it->isReplyRequest()) {
            return it->function;
        }
    }
    return 0;
}

void CustomsQueueDouble::refuseNext(Step step, const QString &err, const QString &text)
{
    m_nextAnswers[int(step)].enqueue({err, text});
}

void CustomsQueueDouble::answerMalformedNext(Step step)
{
    m_nextAnswers[int(step)].enqueue({});
}

std::optional<QString> CustomsQueueDouble::nextAnswer(Step step, const QueueMessage &message, int function)
{
    QQueue<NextAnswer> &queue = m_nextAnswers[int(step)];
    if (queue.isEmpty()) {
        return std::nullopt;
    }
    const NextAnswer next = queue.dequeue();
    if (next.err.isEmpty()) {
        const QString whole = acceptedAnswer(message.type, function, message.reference);
        return whole.left(whole.lastIndexOf(QLatin1String("</Envelope>"))); // never closed
    }
    return refusedAnswer(next.err, next.text, message.type, function, message.reference);
}

std::optional<CustomsQueueDouble::BusinessReply>
CustomsQueueDouble::automaticReply(const QueueMessage &request)
{
    if (const auto it = m_answered.constFind(request.reference); it != m_answered.constEnd()) {
        return *it;
    }
    const auto sent = m_sent.constFind(request.reference);
    if (sent == m_sent.constEnd() || m_asked[request.reference]++ < m_noAnswerYet) {
        return std::nullopt;
    }
    // What is no declaration message is answered by the function it was sent with.
    const bool business = !BusinessRequest::read(sent->content).requestCode.isEmpty();
    QString root = business || sent->function == 1 ? m_business->reply(sent->content)
                                                   : CustomsBusiness::successReply();
    // The business reply travels in the queue's Root, which says that it is there.
    XmlDocument doc;
    if (doc.loadXml(root) && !doc.documentElement().hasAttribute(QStringLiteral("Err"))) {
        XmlNode element = doc.documentElement();
        element.setAttribute(QStringLiteral("Err"), QStringLiteral("no"));
        element.setAttribute(QStringLiteral("TrangThai"), QStringLiteral("yes"));
        root = element.xml();
    }
    const BusinessReply reply{root, sent->function};
    m_answered.insert(request.reference, reply);
    return reply;
}

ScriptedReply CustomsQueueDouble::answerCall(const ReceivedCall &call)
{
    const QueueMessage message
        = QueueMessage::read(call.operation, call.arguments.value(0), call.arguments.value(1));
    if (!message.wellFormed) {
        return result(call.operation, refusedAnswer(QStringLiteral("yes:system"),
                                                    QStringLiteral("The envelope is not well-formed XML.")));
    }
    if (call.operation == QLatin1String("send") && message.isReplyRequest()) {
        const int sentWith = functionSentWith(message.reference);
        if (const std::optional<QString> next = nextAnswer(Step::ReplyRequest, message, sentWith)) {
            return result(call.operation, *next);
        }
        std::optional<BusinessReply> reply;
        if (auto it = m_repliesFor.constFind(message.reference); it != m_repliesFor.constEnd()) {
            reply = *it;
        } else if (!m_replies.isEmpty()) {
            reply = m_replies.dequeue();
        } else if (m_automatic) {
            reply = automaticReply(message);
        }
        if (!reply) {
            return result(
                call.operation,
                queueAnswer(
                    rootElement(QStringLiteral("no"), QStringLiteral("no"),
                                QStringLiteral("No reply yet for reference %1.").arg(message.reference)),
                    message.type, sentWith, message.reference));
        }
        int function = reply->function != 0 ? reply->function : sentWith;
        if (!m_nextFunctions.isEmpty()) {
            function = m_nextFunctions.dequeue();
        }
        return result(call.operation, queueAnswer(reply->rootXml, message.type, function, message.reference));
    }
    if (const std::optional<QString> next = nextAnswer(Step::Send, message, message.function)) {
        return result(call.operation, *next);
    }
    if (call.operation == QLatin1String("send")) {
        m_sent.insert(message.reference, {message.function, message.content});
    }
    return result(call.operation, acceptedAnswer(message.type, message.function, message.reference));
}

void CustomsQueueDouble::setAccount(const QString &userName, const QString &password)
{
    m_digest = userName.isEmpty() ? QString() : CustomsDirectDouble::accountDigest(userName, password);
}

std::optional<ScriptedReply> CustomsQueueDouble::refuseCall(const ReceivedCall &call)
{
    if (m_digest.isEmpty() || call.arguments.value(1) == m_digest) {
        return std::nullopt;
    }
    const QueueMessage message
        = QueueMessage::read(call.operation, call.arguments.value(0), call.arguments.value(1));
    return result(call.operation,
                  refusedAnswer(QStringLiteral("yes"), CustomsDirectDouble::wrongPasswordText(), message.type,
                                message.function, message.reference));
}
