#include "WorkbookEntry.h"

#include "WorkbookNumberFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Digits with optional thousands groups, decimals, exponent and percent sign.
const QRegularExpression &numberPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?)(\d{1,3}(?:,\d{3})+|\d*)(\.\d*)?(?:[eE]([+-]?\d+))?(%?)$)"));
    return pattern;
}

const QRegularExpression &dayFirstPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{1,2})[/-](\d{1,2})[/-](\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    return pattern;
}

const QRegularExpression &isoPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    return pattern;
}

std::optional<WorkbookEntry> readNumber(const QString &text)
{
    // Plain whole numbers, most of what a report enters, skip the pattern: up to 15 digits a double
    // holds exactly.
    if (!text.isEmpty() && text.size() <= 15
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        double number = 0;
        for (const QChar c : text) {
            number = number * 10 + (c.unicode() - u'0');
        }
        WorkbookEntry entry;
        entry.value = WorkbookValue::fromNumber(number);
        return entry;
    }
    const auto match = numberPattern().match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString whole = match.captured(2);
    const QString decimals = match.captured(3);
    if (whole.isEmpty() && decimals.size() <= 1) {
        return std::nullopt; // no digit at all
    }
    QString plain = match.captured(1) + QString(whole).remove(QLatin1Char(',')) + decimals;
    if (!match.captured(4).isEmpty()) {
        plain += QLatin1Char('e') + match.captured(4);
    }
    bool ok = false;
    double number = plain.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    WorkbookEntry entry;
    const bool percent = !match.captured(5).isEmpty();
    if (percent) {
        number /= 100;
        entry.numberFormat = decimals.size() > 1 ? QStringLiteral("0.00%") : QStringLiteral("0%");
    } else if (!match.captured(4).isEmpty()) {
        entry.numberFormat = QStringLiteral("0.00E+00");
    } else if (whole.contains(QLatin1Char(','))) {
        entry.numberFormat = decimals.size() > 1 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
    }
    entry.value = WorkbookValue::fromNumber(number);
    return entry;
}

std::optional<WorkbookEntry> dateEntry(int year, int month, int day, const QString &hour,
                                       const QString &minute, const QString &second)
{
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    QTime time(0, 0);
    const bool hasTime = !hour.isEmpty();
    if (hasTime) {
        time = QTime(hour.toInt(), minute.toInt(), second.isEmpty() ? 0 : second.toInt());
        if (!time.isValid()) {
            return std::nullopt;
        }
    }
    WorkbookEntry entry;
    // Day and time counted apart: a local date-time asks the time zone (a file read) for every cell.
    entry.value = WorkbookValue::fromNumber(WorkbookNumberFormat::serialFromDateTime(date)
                                            + time.msecsSinceStartOfDay() / 86400000.0);
    entry.numberFormat = hasTime ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy");
    if (hasTime && second.isEmpty()) {
        entry.numberFormat = QStringLiteral("dd/mm/yyyy hh:mm");
    }
    return entry;
}

// A day written d/m/yyyy in ASCII digits, what most date cells hold, read without the patterns;
// nullopt for anything else.
std::optional<std::array<int, 3>> plainDay(const QString &text)
{
    if (text.size() < 6 || text.size() > 10) {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    QChar separator;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
            ++digits[part];
        } else if ((c == u'/' || c == u'-') && part < 2 && (separator.isNull() || c == separator)) {
            separator = c;
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4) {
        return std::nullopt;
    }
    return std::array<int, 3>{parts[2], parts[1], parts[0]};
}

std::optional<WorkbookEntry> readDate(const QString &text)
{
    if (const auto day = plainDay(text)) {
        return dateEntry((*day)[0], (*day)[1], (*day)[2], {}, {}, {});
    }
    if (const auto match = dayFirstPattern().match(text); match.hasMatch()) {
        int year = match.captured(3).toInt();
        if (match.captured(3).size() == 2) {
            year += year < 30 ? 2000 : 1900; // two-digit years: 00-29 this century
        }
        return dateEntry(year, match.captured(2).toInt(), match.captured(1).toInt(), match.captured(4),
                         match.captured(5), match.captured(6));
    }
    if (const auto match = isoPattern().match(text); match.hasMatch()) {
        return dateEntry(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                         match.captured(4), match.captured(5), match.captured(6));
    }
    return std::nullopt;
}

} // namespace

WorkbookEntry WorkbookEntry::read(const QString &text, const QString &cellFormat)
{
    if (text.isEmpty()) {
        return {};
    }
    if (WorkbookNumberFormat::isTextFormat(cellFormat)) {
        return {WorkbookValue::fromText(text), {}};
    }
    const QString trimmed = text.trimmed();
    // Numbers and dates start with a digit, a sign or a point; other texts skip the patterns.
    const QChar first = trimmed.isEmpty() ? QChar() : trimmed.front();
    if (first.isDigit() || first == QLatin1Char('-') || first == QLatin1Char('+')
        || first == QLatin1Char('.')) {
        // Only digits, signs, points, commas, an exponent and a percent sign make a number.
        const bool numberLike = std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
            return c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u',' || c == u'e' || c == u'E'
                   || c == u'%';
        });
        if (auto number = numberLike ? readNumber(trimmed) : std::nullopt) {
            return *number;
        }
        if (auto date = readDate(trimmed)) {
            return *date;
        }
    }
    if (trimmed.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        return {WorkbookValue::fromBoolean(trimmed.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0),
                {}};
    }
    return {WorkbookValue::fromText(text), {}};
}
