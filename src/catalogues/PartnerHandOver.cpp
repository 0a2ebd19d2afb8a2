#include "PartnerHandOver.h"

#include <QHash>

namespace {

const QString crlf = QStringLiteral("\r\n");

QHash<QString, PartnerHandOver::Receiver> &receivers()
{
    static QHash<QString, PartnerHandOver::Receiver> table;
    return table;
}

} // namespace

QString PartnerChoice::declarationText() const
{
    QString text = name;
    if (!address.isNull()) {
        text += crlf + address.toString();
    }
    if (!phone.isNull()) {
        text += crlf + QStringLiteral("Tel:") + phone.toString();
    }
    if (!fax.isNull()) {
        text += QStringLiteral(" Fax:") + fax.toString();
    }
    return text;
}

QString PartnerChoice::profileText() const
{
    return name + QLatin1Char(' ') + (address.isNull() ? QString() : address.toString());
}

namespace PartnerHandOver {

bool isChoiceKey(const QString &key)
{
    return key == QLatin1String("N") || key == QLatin1String("X") || key == QLatin1String("PN")
           || key == QLatin1String("PX");
}

void setReceiver(const QString &key, Receiver receiver)
{
    if (!isChoiceKey(key)) {
        return;
    }
    if (receiver) {
        receivers().insert(key, std::move(receiver));
    } else {
        receivers().remove(key);
    }
}

bool hasReceiver(const QString &key)
{
    return receivers().contains(key);
}

bool hand(const QString &key, const PartnerChoice &choice)
{
    const auto found = receivers().constFind(key);
    if (found == receivers().cend()) {
        return false;
    }
    // A copy: the receiver may register another one while it runs.
    const Receiver receiver = found.value();
    receiver(choice);
    return true;
}

void clearReceivers()
{
    receivers().clear();
}

} // namespace PartnerHandOver
