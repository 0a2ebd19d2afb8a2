#include "DisplayFormat.h"

#include "platform/core/Rounding.h"

#include <QStringList>
#include <cmath>

namespace {

using Rounding::Digits;

QString grouped(const QString &whole, const QString &separator)
{
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += separator;
        }
        out += whole.at(i);
    }
    return out;
}

// Splits at ';' outside double quotes.
QStringList sectionsOf(const QString &format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && !quoted && i + 1 < format.size()) {
            current += c;
            current += format.at(++i);
            continue;
        } else if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

struct NumberSection
{
    QString prefix;
    QString suffix;
    int minWhole = 0;
    bool grouping = false;
    int minFraction = 0;
    int maxFraction = 0;
    bool percent = false;
};

NumberSection parseSection(const QString &text)
{
    enum { Before, Whole, Fraction, After } state = Before;
    NumberSection s;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString literal;
        if (c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
            literal = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? text.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            literal = text.at(++i);
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && state != After) {
            if (state == Before) {
                state = Whole;
            }
            if (state == Whole) {
                s.minWhole += c == QLatin1Char('0') ? 1 : 0;
            } else {
                ++s.maxFraction;
                // a '0' after a '#' still forces its place, as the format asks
                if (c == QLatin1Char('0')) {
                    s.minFraction = s.maxFraction;
                }
            }
            continue;
        } else if (c == QLatin1Char('.') && (state == Before || state == Whole)) {
            state = Fraction;
            continue;
        } else if (c == QLatin1Char(',') && state == Whole) {
            s.grouping = true;
            continue;
        } else {
            if (c == QLatin1Char('%')) {
                s.percent = true;
            }
            literal = c;
        }
        if (state == Before) {
            s.prefix += literal;
        } else {
            state = After;
            s.suffix += literal;
        }
    }
    return s;
}

QString applySection(const NumberSection &s, const Digits &d, const QString &sign, const QLocale &locale)
{
    QString whole = d.whole;
    if (whole.size() < s.minWhole) {
        whole.prepend(QString(s.minWhole - whole.size(), QLatin1Char('0')));
    }
    QString fraction = d.fraction;
    if (fraction.size() < s.minFraction) {
        fraction.append(QString(s.minFraction - fraction.size(), QLatin1Char('0')));
    }
    QString out = s.prefix + sign;
    out += s.grouping ? grouped(whole, locale.groupSeparator()) : whole;
    if (!fraction.isEmpty()) {
        out += locale.decimalPoint() + fraction;
    }
    return out + s.suffix;
}

QString namedFormat(const QString &format)
{
    const QString name = format.trimmed().toLower();
    if (name == QLatin1String("standard")) {
        return QStringLiteral("#,##0.00");
    }
    if (name == QLatin1String("fixed")) {
        return QStringLiteral("0.00");
    }
    if (name == QLatin1String("short date")) {
        return QStringLiteral("dd/mm/yyyy");
    }
    return format;
}

bool isGeneral(const QString &format)
{
    const QString name = format.trimmed().toLower();
    return name.isEmpty() || name == QLatin1String("general") || name == QLatin1String("@");
}

bool isGeneralNumber(const QString &format)
{
    return format.trimmed().compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0;
}

// Characters of the format outside double quotes and escapes.
QString unquoted(const QString &format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && !quoted) {
            ++i;
        } else if (!quoted) {
            out += c;
        }
    }
    return out;
}

QString plainText(const QVariant &value, const QLocale &locale)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return DisplayFormat::generalNumber(value.toDouble(), locale);
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return DisplayFormat::generalDate(*DisplayFormat::toDateTime(value));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

struct DateToken
{
    enum Kind { Literal, Day, Month, Year, Hour, Minute, Second } kind = Literal;
    int length = 0;
    QString text;
};

QList<DateToken> dateTokens(const QString &format)
{
    QList<DateToken> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            tokens.append({DateToken::Literal, 0, format.mid(i + 1, end < 0 ? -1 : end - i - 1)});
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            tokens.append({DateToken::Literal, 0, format.at(i + 1)});
            i += 2;
            continue;
        }
        DateToken::Kind kind = DateToken::Literal;
        switch (lower.unicode()) {
        case 'd':
            kind = DateToken::Day;
            break;
        case 'm':
            kind = DateToken::Month;
            break;
        case 'y':
            kind = DateToken::Year;
            break;
        case 'h':
            kind = DateToken::Hour;
            break;
        case 'n':
            kind = DateToken::Minute;
            break;
        case 's':
            kind = DateToken::Second;
            break;
        default:
            break;
        }
        if (kind == DateToken::Literal) {
            tokens.append({DateToken::Literal, 0, c});
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end).toLower() == lower) {
            ++end;
        }
        tokens.append({kind, int(end - i), {}});
        i = end;
    }
    // m / mm next to an hour or before seconds means minutes
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != DateToken::Month || tokens[t].length > 2) {
            continue;
        }
        bool minutes = false;
        for (qsizetype p = t - 1; p >= 0; --p) {
            if (tokens[p].kind != DateToken::Literal) {
                minutes = tokens[p].kind == DateToken::Hour;
                break;
            }
        }
        for (qsizetype n = t + 1; !minutes && n < tokens.size(); ++n) {
            if (tokens[n].kind != DateToken::Literal) {
                minutes = tokens[n].kind == DateToken::Second;
                break;
            }
        }
        if (minutes) {
            tokens[t].kind = DateToken::Minute;
        }
    }
    return tokens;
}

QString twoOrOne(int value, int length)
{
    return length >= 2 ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
}

} // namespace

namespace DisplayFormat {

QString generalNumber(double value, const QLocale &locale)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    const Digits d = Rounding::digits(value);
    QString out = d.negative ? locale.negativeSign() : QString();
    out += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!d.fraction.isEmpty()) {
        out += locale.decimalPoint() + d.fraction;
    }
    return out;
}

QString generalDate(const QDateTime &value)
{
    const QTime time = value.time();
    if (!time.isValid() || time == QTime(0, 0)) {
        return value.date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString formatNumber(double value, const QString &format, const QLocale &locale)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    if (isGeneralNumber(format) || isGeneral(format)) {
        return generalNumber(value, locale);
    }
    const QStringList sections = sectionsOf(namedFormat(format));
    NumberSection section = parseSection(sections.at(0));
    double shown = section.percent ? value * 100 : value;
    Digits d = Rounding::digits(std::abs(shown), section.maxFraction);
    QString sign;
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        section = parseSection(sections.at(1));
        shown = section.percent ? value * 100 : value;
        d = Rounding::digits(std::abs(shown), section.maxFraction);
    } else if (value < 0 && !d.isZero()) {
        sign = locale.negativeSign();
    }
    if (d.isZero() && sections.size() >= 3 && !sections.at(2).isEmpty()) {
        section = parseSection(sections.at(2));
        d = {};
        sign.clear();
    }
    return applySection(section, d, sign, locale);
}

QString formatDateTime(const QDateTime &value, const QString &format, const QLocale &locale)
{
    const QDate date = value.date();
    const QTime time = value.time().isValid() ? value.time() : QTime(0, 0);
    QString out;
    for (const DateToken &t : dateTokens(namedFormat(format))) {
        switch (t.kind) {
        case DateToken::Literal:
            out += t.text;
            break;
        case DateToken::Day:
            out += t.length >= 4   ? locale.dayName(date.dayOfWeek(), QLocale::LongFormat)
                   : t.length == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                                   : twoOrOne(date.day(), t.length);
            break;
        case DateToken::Month:
            out += t.length >= 4   ? locale.monthName(date.month(), QLocale::LongFormat)
                   : t.length == 3 ? locale.monthName(date.month(), QLocale::ShortFormat)
                                   : twoOrOne(date.month(), t.length);
            break;
        case DateToken::Year:
            out += t.length <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                                 : QString::number(date.year());
            break;
        case DateToken::Hour:
            out += twoOrOne(time.hour(), t.length);
            break;
        case DateToken::Minute:
            out += twoOrOne(time.minute(), t.length);
            break;
        case DateToken::Second:
            out += twoOrOne(time.second(), t.length);
            break;
        }
    }
    return out;
}

bool isNumberFormat(const QString &format)
{
    if (isGeneralNumber(format)) {
        return true;
    }
    const QString plain = unquoted(namedFormat(format));
    return plain.contains(QLatin1Char('0')) || plain.contains(QLatin1Char('#'));
}

bool isDateFormat(const QString &format)
{
    if (isGeneral(format) || isNumberFormat(format)) {
        return false;
    }
    const QString plain = unquoted(namedFormat(format)).toLower();
    for (const QChar c : plain) {
        if (QStringLiteral("dmyhns").contains(c)) {
            return true;
        }
    }
    return false;
}

std::optional<QDateTime> toDateTime(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional(QDateTime(value.toDate(), QTime(0, 0)))
                                        : std::nullopt;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? std::optional(value.toDateTime()) : std::nullopt;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty() || !text.at(0).isDigit()) {
            return std::nullopt;
        }
        static const char *const dateTimeForms[] = {
            "yyyy-MM-dd HH:mm:ss",     "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm",    "d/M/yyyy H:mm:ss",
            "d/M/yyyy H:mm",
        };
        for (const char *form : dateTimeForms) {
            const QDateTime dt = QDateTime::fromString(text, QLatin1String(form));
            if (dt.isValid()) {
                return dt;
            }
        }
        for (const char *form : {"yyyy-MM-dd", "d/M/yyyy"}) {
            const QDate d = QDate::fromString(text, QLatin1String(form));
            if (d.isValid()) {
                return QDateTime(d, QTime(0, 0));
            }
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> toNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double number = c.toDouble(value.toString().trimmed(), &ok);
        return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString format(const QVariant &value, const QString &format, const QLocale &locale)
{
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    if (isNumberFormat(format)) {
        if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime) {
            return plainText(value, locale);
        }
        const auto number = toNumber(value);
        return number ? formatNumber(*number, format, locale) : plainText(value, locale);
    }
    if (isDateFormat(format)) {
        const auto dt = toDateTime(value);
        return dt ? formatDateTime(*dt, format, locale) : plainText(value, locale);
    }
    return plainText(value, locale);
}

} // namespace DisplayFormat
