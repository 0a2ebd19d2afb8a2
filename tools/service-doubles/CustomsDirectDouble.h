#pragma once

#include "SoapServiceDouble.h"

/// The customs authority's direct service: one SOAP operation, DataProcess, that takes the
/// business message, the application key and the credential digest and answers with the
/// business reply. Its replies are scripted by the tests of the messages.
class CustomsDirectDouble : public SoapServiceDouble
{
    Q_OBJECT

public:
    static constexpr auto Path = u"/SXXKService/SXXKService.asmx";
    static constexpr auto Operation = u"DataProcess";

    explicit CustomsDirectDouble(QObject *parent = nullptr);

    /// The service as its description file tells the program.
    static SoapServiceDescription serviceDescription();

    /// Answers of the next calls, in order.
    void enqueueBusinessReply(const QString &businessReply)
    {
        enqueueResult(QString::fromUtf16(Operation), businessReply);
    }

    /// The business messages received, the application keys and the digests, call by call.
    QStringList messages() const { return argumentsAt(0); }
    QStringList applicationKeys() const { return argumentsAt(1); }
    QStringList digests() const { return argumentsAt(2); }

    /// Only this account's digest is accepted from now on; any other gets an error reply
    /// ("Sai mật khẩu hoặc tên đăng nhập"). An empty user name accepts every digest again.
    void setAccount(const QString &userName, const QString &password);

    /// Business replies as customs writes them: the receipt of a registration, and an error
    /// (TRANG_THAI "LOI") with its text and level.
    static QString receiptReply(qint32 soTN, int namTN);
    static QString errorReply(const QString &text, const QString &level = QStringLiteral("1"));
    /// The digest customs expects: MD5 of user name, "+" and password, lower-case hex.
    static QString accountDigest(const QString &userName, const QString &password);
    /// What customs says of a wrong account (Unicode).
    static QString wrongPasswordText();

    /// Without a script, answer every message with a receipt, numbers counting up from 1.
    void setAutomaticReplies(bool on) { m_automatic = on; }

protected:
    std::optional<ScriptedReply> refuseCall(const ReceivedCall &call) override;
    ScriptedReply answerCall(const ReceivedCall &call) override;

private:
    QStringList argumentsAt(int index) const;
    QString m_digest;
    bool m_automatic = false;
    qint32 m_nextReceipt = 1;
};
