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

private:
    QStringList argumentsAt(int index) const;
};
