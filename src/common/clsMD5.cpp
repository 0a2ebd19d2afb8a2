#include "clsMD5.h"

#include "platform/core/Codec.h"

QString clsMD5::MD5(const QString &text) const
{
    QByteArray message;
    message.reserve(text.size());
    for (const QChar c : text) {
        message.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return Codec::md5Hex(message);
}

QString GetMD5(const QString &text)
{
    static const clsMD5 shared;
    return shared.MD5(text);
}
