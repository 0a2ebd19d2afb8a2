#include "CustomsDirectDouble.h"

#include <QCryptographicHash>

CustomsDirectDouble::CustomsDirectDouble(QObject *parent)
    : SoapServiceDouble(QStringLiteral("customs-direct"), QString::fromUtf16(Path), serviceDescription(),
                        parent)
{}

SoapServiceDescription CustomsDirectDouble::serviceDescription()
{
    return SoapServiceDescription::textService(
        QStringLiteral("SXXKService"), QStringLiteral("http://tempuri.org/"),
        {{QString::fromUtf16(Operation),
          {QStringLiteral("message"), QStringLiteral("applicationKey"), QStringLiteral("digest")}}});
}

QStringList CustomsDirectDouble::argumentsAt(int index) const
{
    QStringList out;
    for (const ReceivedCall &call : calls(QString::fromUtf16(Operation))) {
        out.append(call.arguments.value(index));
    }
    return out;
}

void CustomsDirectDouble::setAccount(const QString &userName, const QString &password)
{
    m_digest = userName.isEmpty() ? QString() : accountDigest(userName, password);
}

QString CustomsDirectDouble::accountDigest(const QString &userName, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((userName + QLatin1Char('+') + password).toLatin1(), QCryptographicHash::Md5)
            .toHex());
}

std::optional<ScriptedReply> CustomsDirectDouble::refuseCall(const ReceivedCall &call)
{
    if (m_digest.isEmpty() || call.arguments.value(2) == m_digest) {
        return std::nullopt;
    }
    return result(call.operation, errorReply(wrongPasswordText()));
}

QString CustomsDirectDouble::wrongPasswordText()
{
    return QStringLiteral("Sai m\u1eadt kh\u1ea9u ho\u1eb7c t\u00ean \u0111\u0103ng nh\u1eadp");
}

ScriptedReply CustomsDirectDouble::answerCall(const ReceivedCall &call)
{
    if (!m_automatic) {
        return SoapServiceDouble::answerCall(call);
    }
    return result(call.operation, m_business->reply(call.arguments.value(0)));
}
