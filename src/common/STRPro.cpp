#include "STRPro.h"

QString AsStr(const QString &text)
{
    return text.left(1) + text.mid(1).toLower();
}

QString StandardString(const QString &text)
{
    return QString(text).remove(QLatin1Char('\''));
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) {
        ++begin;
    }
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(begin, end - begin);
}
