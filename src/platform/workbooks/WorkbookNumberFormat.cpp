#include "WorkbookNumberFormat.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>
#include <cmath>
#include <memory>

namespace {

const QDate serialBase(1899, 12, 30);
// The serial of 31/12/9999, the last day a workbook shows.
constexpr double lastSerial = 2958465;

struct Builtin
{
    int id;
    const char *code;
};

// Built-in formats that files name by number only. 14 is the short date of the regional
// settings, here day first.
constexpr std::array<Builtin, 28> builtins = {{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?"
         "?/?"
         "?"},
    {14, "dd/mm/yyyy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "dd/mm/yyyy h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
}};

const char *const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char *const dayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Splits a code into its sections at ";" outside quotes, escapes and brackets.
QStringList sections(const QString &code)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (bracket) {
            bracket = c != QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('[')) {
            bracket = true;
        } else if (c == QLatin1Char('\\') && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        } else if (c == QLatin1Char(';')) {
            parts.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    parts.append(current);
    return parts;
}

// One piece of a section: a literal, or a format letter run / placeholder.
struct Piece
{
    enum class Kind { Literal, Code };
    Kind kind;
    QString text;
};

// Reads a section into literal text and code characters; colour and condition brackets are
// dropped, elapsed-time brackets ([h]) kept as code.
QList<Piece> pieces(const QString &section)
{
    QList<Piece> list;
    auto literal = [&list](const QString &text) {
        if (!list.isEmpty() && list.back().kind == Piece::Kind::Literal) {
            list.back().text += text;
        } else {
            list.append({Piece::Kind::Literal, text});
        }
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            literal(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('!')) {
            if (i + 1 < section.size()) {
                literal(QString(section[++i]));
            }
        } else if (c == QLatin1Char('_')) {
            ++i; // the width of the next character: one blank
            literal(QStringLiteral(" "));
        } else if (c == QLatin1Char('*')) {
            ++i; // fill to the column's width: nothing here
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = section.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            const QString lower = inside.toLower();
            if (!lower.isEmpty() && (lower.count(lower.front()) == lower.size())
                && (lower.front() == QLatin1Char('h') || lower.front() == QLatin1Char('m')
                    || lower.front() == QLatin1Char('s'))) {
                list.append({Piece::Kind::Code, QLatin1Char('[') + lower + QLatin1Char(']')});
            }
            i = end < 0 ? section.size() : end;
        } else {
            list.append({Piece::Kind::Code, QString(c)});
        }
    }
    return list;
}

bool isDateSection(const QList<Piece> &list)
{
    for (const Piece &piece : list) {
        if (piece.kind != Piece::Kind::Code) {
            continue;
        }
        const QChar c = piece.text.front().toLower();
        if (c == QLatin1Char('[') || c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')
            || c == QLatin1Char('h') || c == QLatin1Char('s')) {
            return true;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            return false;
        }
    }
    return false;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

struct DateToken
{
    QString code; // lower case run ("yyyy", "mm", "ampm", "frac")
    QString literal;
    bool isLiteral = false;
};

struct DateCodes
{
    QList<DateToken> tokens;
    bool twelveHours = false;
    int fractionDigits = 0; // whole seconds unless the code shows fractions
};

DateCodes dateCodes(const QList<Piece> &list)
{
    using Token = DateToken;
    QList<Token> tokens;
    bool twelveHours = false;
    int fractionDigits = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Piece &piece = list[i];
        if (piece.kind == Piece::Kind::Literal) {
            tokens.append({{}, piece.text, true});
            continue;
        }
        const QString lower = piece.text.toLower();
        if (lower.startsWith(QLatin1Char('['))) {
            tokens.append({lower, {}, false});
            continue;
        }
        const QChar c = lower.front();
        // AM/PM and A/P
        if (c == QLatin1Char('a')) {
            QString rest;
            for (qsizetype j = i; j < list.size() && j < i + 5 && list[j].kind == Piece::Kind::Code; ++j) {
                rest += list[j].text;
            }
            if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
                tokens.append({QStringLiteral("ampm"), {}, false});
                twelveHours = true;
                i += 4;
                continue;
            }
            if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
                tokens.append({QStringLiteral("ap"), {}, false});
                twelveHours = true;
                i += 2;
                continue;
            }
        }
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y') || c == QLatin1Char('h')
            || c == QLatin1Char('s')) {
            QString run(c);
            while (i + 1 < list.size() && list[i + 1].kind == Piece::Kind::Code
                   && list[i + 1].text.toLower() == QString(c)) {
                run += c;
                ++i;
            }
            tokens.append({run, {}, false});
            continue;
        }
        if (c == QLatin1Char('.') && i + 1 < list.size() && list[i + 1].text == QLatin1String("0")) {
            int digits = 0;
            while (i + 1 < list.size() && list[i + 1].kind == Piece::Kind::Code
                   && list[i + 1].text == QLatin1String("0")) {
                ++digits;
                ++i;
            }
            digits = std::min(digits, 3); // milliseconds at most
            fractionDigits = std::max(fractionDigits, digits);
            tokens.append({QStringLiteral("frac") + QString::number(digits), {}, false});
            continue;
        }
        tokens.append({{}, piece.text, true});
    }
    // "m" next to hours or seconds means minutes.
    auto isTime = [&tokens](qsizetype from, int step, QChar letter) {
        for (qsizetype j = from + step; j >= 0 && j < tokens.size(); j += step) {
            if (tokens[j].isLiteral) {
                continue;
            }
            return tokens[j].code.front() == letter
                   || (tokens[j].code.startsWith(QLatin1Char('[')) && tokens[j].code.contains(letter));
        }
        return false;
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        Token &token = tokens[i];
        if (!token.isLiteral && token.code.front() == QLatin1Char('m') && token.code.size() <= 2
            && (isTime(i, -1, QLatin1Char('h')) || isTime(i, 1, QLatin1Char('s')))) {
            token.code = token.code.size() == 1 ? QStringLiteral("n") : QStringLiteral("nn");
        }
    }
    return {tokens, twelveHours, fractionDigits};
}

QString dateText(double serial, const DateCodes &codes)
{
    const int fractionDigits = codes.fractionDigits;
    const bool twelveHours = codes.twelveHours;
    const double scale = std::pow(10.0, fractionDigits);
    const double totalUnits = std::round(serial * 86400.0 * scale);
    const double wholeSeconds = std::floor(totalUnits / scale);
    const double fraction = totalUnits - wholeSeconds * scale;
    // The day and time as the serial counts them, with no time zone: a local time would look
    // the zone up for every cell a report's dates fill.
    const auto day = WorkbookNumberFormat::dayFromSerial(wholeSeconds / 86400.0);
    const QDate date = day ? day->first : QDate();
    const QTime time = day ? QTime::fromMSecsSinceStartOfDay(day->second) : QTime();
    QString out;
    for (const DateToken &token : codes.tokens) {
        if (token.isLiteral) {
            out += token.literal;
            continue;
        }
        const QString &code = token.code;
        if (code == QLatin1String("yy") || code == QLatin1String("y")) {
            out += twoDigits(date.year() % 100);
        } else if (code.startsWith(QLatin1Char('y'))) {
            out += QString::number(date.year());
        } else if (code == QLatin1String("m")) {
            out += QString::number(date.month());
        } else if (code == QLatin1String("mm")) {
            out += twoDigits(date.month());
        } else if (code == QLatin1String("mmm")) {
            out += QString::fromLatin1(monthNames[date.month() - 1]).left(3);
        } else if (code == QLatin1String("mmmmm")) {
            out += QString::fromLatin1(monthNames[date.month() - 1]).left(1);
        } else if (code.startsWith(QLatin1String("mmmm"))) {
            out += QString::fromLatin1(monthNames[date.month() - 1]);
        } else if (code == QLatin1String("d")) {
            out += QString::number(date.day());
        } else if (code == QLatin1String("dd")) {
            out += twoDigits(date.day());
        } else if (code == QLatin1String("ddd")) {
            out += QString::fromLatin1(dayNames[date.dayOfWeek() - 1]).left(3);
        } else if (code.startsWith(QLatin1String("dddd"))) {
            out += QString::fromLatin1(dayNames[date.dayOfWeek() - 1]);
        } else if (code.startsWith(QLatin1Char('h'))) {
            int hour = time.hour();
            if (twelveHours) {
                hour = hour % 12 == 0 ? 12 : hour % 12;
            }
            out += code.size() >= 2 ? twoDigits(hour) : QString::number(hour);
        } else if (code == QLatin1String("n")) {
            out += QString::number(time.minute());
        } else if (code == QLatin1String("nn")) {
            out += twoDigits(time.minute());
        } else if (code.startsWith(QLatin1Char('s'))) {
            out += code.size() >= 2 ? twoDigits(time.second()) : QString::number(time.second());
        } else if (code.startsWith(QLatin1String("frac"))) {
            const int digits = code.mid(4).toInt();
            out += QLatin1Char('.')
                   + QString::number(qint64(fraction / std::pow(10.0, fractionDigits - digits)))
                         .rightJustified(digits, QLatin1Char('0'));
        } else if (code == QLatin1String("ampm")) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (code == QLatin1String("ap")) {
            out += time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
        } else if (code.startsWith(QLatin1Char('['))) {
            const qint64 seconds = qint64(wholeSeconds);
            const QChar unit = code.at(1);
            const qint64 value = unit == QLatin1Char('h')   ? seconds / 3600
                                 : unit == QLatin1Char('m') ? seconds / 60
                                                            : seconds;
            out += QString::number(value).rightJustified(code.size() - 2, QLatin1Char('0'));
        }
    }
    return out;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += digits[i];
        const qsizetype left = n - i - 1;
        if (left > 0 && left % 3 == 0) {
            out += QLatin1Char(',');
        }
    }
    return out;
}

// A number under one section of a number (not date) code; `value` is not negative when the
// section is the negative one.
QString numberText(double value, const QList<Piece> &list)
{
    // Find the parts of the code: integer placeholders, the decimal point, fraction
    // placeholders, an exponent, percent signs, grouping and scaling commas.
    int integerZeros = 0;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int fractionZeros = 0;
    bool decimalPoint = false;
    bool grouping = false;
    int percent = 0;
    int scaleCommas = 0;
    int exponentDigits = -1;
    bool exponentPlus = false;
    qsizetype firstPlaceholder = -1;
    qsizetype lastPlaceholder = -1;
    QString fractionCodes;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Piece &piece = list[i];
        if (piece.kind != Piece::Kind::Code) {
            continue;
        }
        const QChar c = piece.text.front();
        if (exponentDigits >= 0) {
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                ++exponentDigits;
                lastPlaceholder = i;
            }
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            if (firstPlaceholder < 0) {
                firstPlaceholder = i;
            }
            lastPlaceholder = i;
            if (decimalPoint) {
                ++fractionPlaces;
                fractionCodes += c;
                if (c == QLatin1Char('0')) {
                    fractionZeros = fractionPlaces;
                }
            } else {
                ++integerPlaces;
                if (c == QLatin1Char('0')) {
                    ++integerZeros;
                }
            }
        } else if (c == QLatin1Char('.') && !decimalPoint && firstPlaceholder >= 0) {
            decimalPoint = true;
            lastPlaceholder = i;
        } else if (c == QLatin1Char('.') && !decimalPoint) {
            decimalPoint = true;
            if (firstPlaceholder < 0) {
                firstPlaceholder = i;
            }
            lastPlaceholder = i;
        } else if (c == QLatin1Char(',')) {
            // Between placeholders it groups thousands; after the last one it divides by 1000.
            bool digitAfter = false;
            for (qsizetype j = i + 1; j < list.size(); ++j) {
                if (list[j].kind == Piece::Kind::Code) {
                    const QChar d = list[j].text.front();
                    if (d == QLatin1Char('0') || d == QLatin1Char('#') || d == QLatin1Char('?')) {
                        digitAfter = true;
                        break;
                    }
                    if (d == QLatin1Char('.')) {
                        break;
                    }
                }
            }
            if (firstPlaceholder >= 0 && digitAfter && !decimalPoint) {
                grouping = true;
            } else if (firstPlaceholder >= 0 && !digitAfter) {
                ++scaleCommas;
            }
        } else if (c == QLatin1Char('%')) {
            ++percent;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < list.size()
                   && (list[i + 1].text == QLatin1String("+") || list[i + 1].text == QLatin1String("-"))) {
            exponentPlus = list[i + 1].text == QLatin1String("+");
            exponentDigits = 0;
            ++i;
        }
    }
    for (int i = 0; i < percent; ++i) {
        value *= 100;
    }
    for (int i = 0; i < scaleCommas; ++i) {
        value /= 1000;
    }
    if (firstPlaceholder < 0) {
        // No digits at all: the literals alone.
        QString out;
        for (const Piece &piece : list) {
            out += piece.text;
        }
        return out;
    }
    int exponent = 0;
    if (exponentDigits >= 0 && value != 0) {
        const int integerDigits = std::max(1, integerPlaces);
        exponent = int(std::floor(std::log10(std::fabs(value)))) - (integerDigits - 1);
        if (integerPlaces > 1 && integerZeros <= 1) {
            // Engineering forms ("##0.0E+0") keep exponents that are multiples of the integer width.
            exponent = int(std::floor(std::log10(std::fabs(value)) / integerPlaces)) * integerPlaces;
        }
        value /= std::pow(10.0, exponent);
        if (WorkbookFormula::roundHalfAway(std::fabs(value), fractionPlaces)
                >= std::pow(10.0, std::max(1, integerPlaces))
            && !(integerPlaces > 1 && integerZeros <= 1)) {
            value /= 10;
            ++exponent;
        }
    }
    const double rounded = WorkbookFormula::roundHalfAway(std::fabs(value), fractionPlaces);
    QString digits = QString::number(rounded, 'f', fractionPlaces);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString fraction = fractionPlaces > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    if (whole == QLatin1String("0") && integerZeros == 0) {
        whole.clear();
    }
    whole = whole.rightJustified(integerZeros, QLatin1Char('0'));
    // Fraction: trailing zeros beyond the last "0" placeholder are dropped ("#") or blanked ("?").
    for (qsizetype i = fraction.size() - 1; i >= fractionZeros; --i) {
        if (fraction[i] != QLatin1Char('0')) {
            break;
        }
        fraction[i] = fractionCodes[i] == QLatin1Char('?') ? QLatin1Char(' ') : QChar();
    }
    fraction.remove(QChar());
    if (grouping) {
        whole = groupThousands(whole);
    }
    QString number = whole;
    if (decimalPoint) {
        number += QLatin1Char('.') + fraction;
    }
    if (exponentDigits >= 0) {
        const QString e = QString::number(std::abs(exponent))
                              .rightJustified(std::max(1, exponentDigits), QLatin1Char('0'));
        number += QLatin1Char('E')
                  + (exponent < 0 ? QStringLiteral("-") : (exponentPlus ? QStringLiteral("+") : QString()))
                  + e;
    }
    // Literals before the first and after the last placeholder go around the number; those
    // between placeholders follow it.
    QString before;
    QString after;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Piece &piece = list[i];
        const bool isLiteral
            = piece.kind == Piece::Kind::Literal
              || (piece.kind == Piece::Kind::Code && !QStringView(u"0#?.,%Ee+-").contains(piece.text.front()))
              || (piece.text == QLatin1String("%"));
        const bool sign = piece.kind == Piece::Kind::Code
                          && (piece.text == QLatin1String("+") || piece.text == QLatin1String("-"));
        if (i < firstPlaceholder) {
            if (isLiteral || sign) {
                before += piece.text;
            }
        } else if (i > lastPlaceholder) {
            if (isLiteral || sign) {
                after += piece.text;
            }
        } else if (piece.kind == Piece::Kind::Literal) {
            after.prepend(piece.text);
        }
    }
    return before + number + after;
}

bool isGeneral(const QString &section)
{
    return section.trimmed().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// One section of a code, taken apart once.
struct Section
{
    QString text;
    QList<Piece> pieces;
    bool general = false; // General, or a text placeholder: the number as General shows it
    bool date = false;
    DateCodes dateCodes;
};

struct Code
{
    QList<Section> sections;
    bool textPlaceholder = false; // one section showing "@"
};

// A report asks for the text of every cell under a handful of codes: each code is taken apart
// once, not once a cell.
std::shared_ptr<const Code> codeOf(const QString &code)
{
    thread_local QHash<QString, std::shared_ptr<const Code>> known;
    if (const auto it = known.constFind(code); it != known.cend()) {
        return it.value();
    }
    auto made = std::make_shared<Code>();
    const QStringList parts = sections(code);
    for (const QString &part : parts) {
        Section section;
        section.text = part;
        section.pieces = pieces(part);
        section.general = isGeneral(part) || part.contains(QLatin1Char('@'));
        section.date = !section.general && isDateSection(section.pieces);
        if (section.date) {
            section.dateCodes = dateCodes(section.pieces);
        }
        made->sections.append(std::move(section));
    }
    made->textPlaceholder = parts.size() == 1 && parts.front().contains(QLatin1Char('@'));
    if (known.size() >= 256) {
        known.clear();
    }
    known.insert(code, made);
    return made;
}

} // namespace

QString WorkbookNumberFormat::general(double value)
{
    if (value == 0 || !std::isfinite(value)) {
        return QStringLiteral("0");
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-9) {
        QString text = QString::number(value, 'E', 5);
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        QString mantissa = text.left(e);
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0'))) {
                mantissa.chop(1);
            }
            if (mantissa.endsWith(QLatin1Char('.'))) {
                mantissa.chop(1);
            }
        }
        const int exponent = text.mid(e + 1).toInt();
        return mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               + QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    }
    const int integerDigits = int(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::clamp(15 - integerDigits, 0, 30);
    QString text = QString::number(WorkbookFormula::roundHalfAway(value, decimals), 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (text == QLatin1String("-0")) {
        return QStringLiteral("0");
    }
    return text;
}

QString WorkbookNumberFormat::text(const WorkbookValue &value, const QString &code)
{
    switch (value.kind) {
    case WorkbookValue::Kind::Empty:
        return {};
    case WorkbookValue::Kind::Error:
        return value.text;
    case WorkbookValue::Kind::Boolean:
        return value.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case WorkbookValue::Kind::Text: {
        const std::shared_ptr<const Code> parsed = codeOf(code);
        const QList<Section> &parts = parsed->sections;
        if (parts.size() >= 4 || parsed->textPlaceholder) {
            QString out;
            for (const Piece &piece : parts[parts.size() >= 4 ? 3 : 0].pieces) {
                out += piece.kind == Piece::Kind::Code && piece.text == QLatin1String("@") ? value.text
                                                                                           : piece.text;
            }
            return out;
        }
        return value.text;
    }
    case WorkbookValue::Kind::Number:
        break;
    }
    const double number = value.number;
    const std::shared_ptr<const Code> parsed = codeOf(code.isEmpty() ? QStringLiteral("General") : code);
    const QList<Section> &parts = parsed->sections;
    const Section *section = &parts.front();
    bool addMinus = number < 0;
    double shown = number;
    if (parts.size() >= 2 && number < 0 && !parts[1].text.isEmpty()) {
        section = &parts[1];
        addMinus = false;
        shown = -number;
    } else if (parts.size() >= 3 && number == 0) {
        section = &parts[2];
    }
    if (section->general) {
        return addMinus || shown >= 0 ? general(shown) : QLatin1Char('-') + general(-shown);
    }
    if (section->date) {
        // Before the first day or after the last one (31/12/9999) a date cannot be shown.
        if (!(number >= 0 && number < lastSerial + 1)) {
            return QStringLiteral("#######");
        }
        return dateText(number, section->dateCodes);
    }
    QString text = numberText(std::fabs(shown), section->pieces);
    if (addMinus) {
        // No minus before a number that shows as zero.
        bool nonZero = false;
        for (QChar c : std::as_const(text)) {
            if (c.isDigit() && c != QLatin1Char('0')) {
                nonZero = true;
                break;
            }
        }
        if (nonZero) {
            text.prepend(QLatin1Char('-'));
        }
    }
    return text;
}

bool WorkbookNumberFormat::isDateFormat(const QString &code)
{
    // Asked for every cell an import reads, of a handful of codes: each is taken apart once.
    thread_local QHash<QString, bool> known;
    if (const auto it = known.constFind(code); it != known.cend()) {
        return it.value();
    }
    const QStringList parts = sections(code);
    const bool date = !parts.isEmpty() && !isGeneral(parts.front()) && isDateSection(pieces(parts.front()));
    if (known.size() >= 256) {
        known.clear();
    }
    known.insert(code, date);
    return date;
}

bool WorkbookNumberFormat::isTextFormat(const QString &code)
{
    return code.trimmed() == QLatin1String("@");
}

QString WorkbookNumberFormat::builtinCode(int id)
{
    for (const Builtin &builtin : builtins) {
        if (builtin.id == id) {
            return QString::fromLatin1(builtin.code);
        }
    }
    return {};
}

int WorkbookNumberFormat::builtinId(const QString &code)
{
    for (const Builtin &builtin : builtins) {
        if (code == QLatin1String(builtin.code)) {
            // The short date (14) follows the reader's regional settings; ours is always written out.
            return builtin.id == 14 || builtin.id == 22 ? -1 : builtin.id;
        }
    }
    if (code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
        return 0;
    }
    return -1;
}

double WorkbookNumberFormat::serialFromDateTime(const QDate &date)
{
    double days = double(serialBase.daysTo(date));
    if (days < 61) {
        days -= 1; // before March 1900 the serials do not count the leap day that never was
    }
    return days;
}

double WorkbookNumberFormat::serialFromDateTime(const QDateTime &dateTime)
{
    const double days = serialFromDateTime(dateTime.date());
    const QTime time = dateTime.time();
    const double seconds = time.isValid() ? time.msecsSinceStartOfDay() / 1000.0 : 0;
    return days + seconds / 86400.0;
}

std::optional<std::pair<QDate, int>> WorkbookNumberFormat::dayFromSerial(double serial)
{
    if (!(serial >= -lastSerial && serial < lastSerial + 1)) {
        return std::nullopt; // no day of the calendar the serials count
    }
    double days = std::floor(serial);
    const double fraction = serial - days;
    if (days < 61) {
        days += 1;
    }
    const QDate date = serialBase.addDays(qint64(days));
    const qint64 msecs = qint64(std::round(fraction * 86400.0 * 1000.0));
    return std::make_pair(date, int(std::min<qint64>(msecs, 86399999)));
}

QDateTime WorkbookNumberFormat::dateTimeFromSerial(double serial)
{
    const auto day = dayFromSerial(serial);
    if (!day) {
        return {};
    }
    return QDateTime(day->first, QTime(0, 0).addMSecs(day->second));
}
