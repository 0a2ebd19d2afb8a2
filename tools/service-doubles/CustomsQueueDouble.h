#pragma once

#include "SoapServiceDouble.h"

#include <QHash>
#include <QMap>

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
/// reference, else the next queued business reply, else an answer that no reply is there yet.
/// Every answer is the queue's envelope around a Root element that carries Err and TrangThai.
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

    /// Without a script, answer as customs would when trying the program: the first reply
    /// request of a reference finds nothing yet, the next one a receipt (a registration, with
    /// numbers counting up from 1) or a plain success (anything else).
    void setAutomaticReplies(bool on) { m_automatic = on; }

protected:
    ScriptedReply answerCall(const ReceivedCall &call) override;
    std::optional<ScriptedReply> refuseCall(const ReceivedCall &call) override;

private:
    struct BusinessReply
    {
        QString rootXml;
        int function = 0;
    };
    int functionSentWith(const QString &reference) const;

    QMap<QString, BusinessReply> m_repliesFor;
    QString m_digest;
    bool m_automatic = false;
    QHash<QString, int> m_asked;
    qint32 m_nextReceipt = 1;
    QQueue<BusinessReply> m_replies;
};
