#include "CustomsDirectDouble.h"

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
