#include "Convert2Unicode.h"

#include "STRPro.h"
#include "platform/text/Tcvn3.h"

QString TCVN3ToUnicode(const QString &text)
{
    return Tcvn3::toUnicode(text);
}

QString TCVN3ToUnicodeTrim(const QVariant &value)
{
    return TCVN3ToUnicode(value.isNull() ? QString() : trimBlanks(value.toString()));
}

QString UnicodeToTCVN3(const QString &text)
{
    return Tcvn3::fromUnicode(text);
}
