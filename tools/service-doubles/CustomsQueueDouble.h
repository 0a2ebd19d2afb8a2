#pragma once

#include "CustomsBusiness.h"
#include "SoapServiceDouble.h"

#include <QHash>
#include <QMap>
#include <memory>

/// One message of the queue model as the queue received it: the envelope's header fields
/// and the business content it carries.
struct QueueMessage
{
    QString operation; // "send" or "Request"
    QString envelope;  // the text as received
    QString digest;    // the credential digest that came with it
    bool wellFormed = false;

    QString version;
    QString messageId;
    QString fromName;
    QString fromIdentity;
    QString toName;
    QString toIdentity;
    int type = 0;
    int function = 0;
    QString reference;
    QString sendApplication;
    QString receiveApplication;
    QString content; // the markup inside Body/Content

    bool isReplyRequest() const { return type == 11 && function == 5; }
    static QueueMessage read(const QString &operation, const QString &envelope, const QString &digest);
};

/// The customs authority's queue service: the operations send and Request, each taking the
/// queue envelope and the credential digest. Unless a test scripts otherwise, the queue takes
/// every message; a reply request (type 11, function 5) gets the business reply set for its
/// reference, else the next queued business reply, else (automatic replies on, and after the
/// "no answer yet" requests) customs' business reply to the message sent with that reference,
/// else an answer that no reply is there yet. Every answer is the queue's envelope around a
/// Root element that carries Err and TrangThai, with the function of the message sent with
/// that reference.
class CustomsQueueDouble : public SoapServiceDouble
{
    Q_OBJECT

public:
    static constexpr auto Path = u"/KDTService/KDTService.asmx";

    explicit CustomsQueueDouble(QObject *parent = nullptr);

    static SoapServiceDescription serviceDescription();

    /// Every message received, in order.
    QList<QueueMessage> messages() const;

    /// The business reply (a whole Root element with Err and TrangThai) for reply requests of
    /// a reference. function 0: the function of the message sent with that reference.
    void setBusinessReplyFor(const QString &reference, const QString &rootXml, int function = 0);
    /// Business replies for the next reply requests of any reference without one set, in order.
    /// Scripted replies go as given: a Root without Err and TrangThai goes without them.
    void enqueueBusinessReply(const QString &rootXml, int function = 0);

    /// The queue's envelope around a Root element.
    static QString queueAnswer(const QString &rootXml, int type, int function, const QString &reference);
    /// "<Root Err='no' TrangThai='yes'>text</Root>" in the envelope: the queue took the message.
    static QString acceptedAnswer(int type, int function, const QString &reference, const QString &text = {});
    /// The queue refused the message (err "yes" or "yes:system").
    static QString refusedAnswer(const QString &err, const QString &text, int type = 0, int function = 0,
                                 const QString &reference = {});

    /// Only this account's digest is accepted from now on; any other gets the refusal
    /// customs gives a wrong password. An empty user name accepts every digest again.
    void setAccount(const QString &userName, const QString &password);

    /// Without a script, answer as customs would: the first reply requests of a reference find
    /// nothing yet (noAnswerYet, default 1), the next ones customs' business reply to the
    /// message (a receipt, a processing state, an accepted cancellation...). The reply of a
    /// reference stays the same once given.
    void setAutomaticReplies(bool on) { m_automatic = on; }
    void setNoAnswerYet(int requests) { m_noAnswerYet = requests; }
    int noAnswerYet() const { return m_noAnswerYet; }

    CustomsBusiness &business() { return *m_business; }
    std::shared_ptr<CustomsBusiness> sharedBusiness() const { return m_business; }
    void shareBusiness(std::shared_ptr<CustomsBusiness> business) { m_business = std::move(business); }

    /// Which call a scripted answer below is for.
    enum class Step { Send, ReplyRequest };
    /// The next call of that step is refused (Err "yes" or "yes:system") with the text.
    void refuseNext(Step step, const QString &err, const QString &text);
    /// The next call of that step gets an answer that is not well-formed XML.
    void answerMalformedNext(Step step);
    /// The next reply request answered with a reply names this function (for example 3)
    /// instead of the one the message was sent with; the reply itself is what it would be.
    void answerWithFunctionNext(int function) { m_nextFunctions.enqueue(function); }

protected:
    ScriptedReply answerCall(const ReceivedCall &call) override;
    std::optional<ScriptedReply> refuseCall(const ReceivedCall &call) override;

private:
    struct BusinessReply
    {
        QString rootXml;
        int function = 0;
    };
    struct Sent
    {
        int function = 0;
        QString content;
    };
    /// An answer scripted for the next call of a step: a refusal, or (err empty) malformed text.
    struct NextAnswer
    {
        QString err;
        QString text;
    };
    int functionSentWith(const QString &reference) const;
    std::optional<QString> nextAnswer(Step step, const QueueMessage &message, int function);
    std::optional<BusinessReply> automaticReply(const QueueMessage &request);

    QMap<QString, BusinessReply> m_repliesFor;
    QString m_digest;
    bool m_automatic = false;
    int m_noAnswerYet = 1;
    QHash<QString, int> m_asked;
    QHash<QString, Sent> m_sent;                  // reference -> the message sent with it
    QHash<QString, BusinessReply> m_answered;     // reference -> the automatic reply once given
    QHash<int, QQueue<NextAnswer>> m_nextAnswers; // by step
    QQueue<BusinessReply> m_replies;
    QQueue<int> m_nextFunctions;
    std::shared_ptr<CustomsBusiness> m_business = std::make_shared<CustomsBusiness>();
};
