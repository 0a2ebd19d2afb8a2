#pragma once

#include "CustomsBusiness.h"
#include "SoapServiceDouble.h"

#include <memory>

/// The customs authority's direct service: one SOAP operation, DataProcess, that takes the
/// business message, the application key and the credential digest and answers with the
/// business reply. Replies scripted by a test come first; with automatic replies on, the rest
/// are customs' business (CustomsBusiness).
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
    static QString receiptReply(qint32 soTN, int namTN) { return CustomsBusiness::receiptReply(soTN, namTN); }
    static QString errorReply(const QString &text, const QString &level = QStringLiteral("1"))
    {
        return CustomsBusiness::errorReply(text, level);
    }
    /// The digest customs expects: MD5 of user name, "+" and password, lower-case hex.
    static QString accountDigest(const QString &userName, const QString &password);
    /// What customs says of a wrong account (Unicode).
    static QString wrongPasswordText();

    /// Without a script, answer as customs does (its business: receipts, statuses, cancellations).
    void setAutomaticReplies(bool on) { m_automatic = on; }
    bool automaticReplies() const { return m_automatic; }

    /// Customs' business behind the automatic replies: its ledger and scripts.
    CustomsBusiness &business() { return *m_business; }
    std::shared_ptr<CustomsBusiness> sharedBusiness() const { return m_business; }
    /// Keeps the ledger with another service (the queue), as one customs office does.
    void shareBusiness(std::shared_ptr<CustomsBusiness> business) { m_business = std::move(business); }

protected:
    std::optional<ScriptedReply> refuseCall(const ReceivedCall &call) override;
    ScriptedReply answerCall(const ReceivedCall &call) override;

private:
    QStringList argumentsAt(int index) const;
    QString m_digest;
    bool m_automatic = false;
    std::shared_ptr<CustomsBusiness> m_business = std::make_shared<CustomsBusiness>();
};
