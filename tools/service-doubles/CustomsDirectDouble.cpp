#include "CustomsDirectDouble.h"

#include "platform/xml/XmlNode.h"

#include <QCryptographicHash>
#include <QDate>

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

QString CustomsDirectDouble::receiptReply(qint32 soTN, int namTN)
{
    return QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU SO_TN='%1' NAM_TN='%2'/></SXXK></Root>")
        .arg(soTN)
        .arg(namTN);
}

QString CustomsDirectDouble::errorReply(const QString &text, const QString &level)
{
    XmlNode root = XmlNode::create(XmlNode::Kind::Element, QStringLiteral("Root"));
    XmlNode sxxk = root.appendElement(QStringLiteral("SXXK"));
    sxxk.setAttribute(QStringLiteral("TRANG_THAI"), QStringLiteral("LOI"));
    XmlNode error = sxxk.appendElement(QStringLiteral("DU_LIEU")).appendElement(QStringLiteral("TT_LOI"));
    error.appendElement(QStringLiteral("MA_LOI")).setAttribute(QStringLiteral("MUC_LOI"), level);
    error.appendElement(QStringLiteral("MO_TA"), text);
    return root.xml();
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
    return result(call.operation, receiptReply(m_nextReceipt++, QDate::currentDate().year()));
}
