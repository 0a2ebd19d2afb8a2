#include "WorkbookFormula.h"

#include "WorkbookNumberFormat.h"
#include "platform/core/Rounding.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using WorkbookAddress::MaxColumns;
using WorkbookAddress::MaxRows;

namespace {

struct Ref
{
    enum class Kind { Cell, Area, Rows, Columns };
    Kind kind = Kind::Cell;
    QString sheet;
    bool hasSheet = false;
    int r1 = 0;
    int c1 = 0;
    int r2 = 0;
    int c2 = 0;
    bool absR1 = false;
    bool absC1 = false;
    bool absR2 = false;
    bool absC2 = false;
    bool invalid = false;
    // In a parsed shape: which of the formula's row numbers r1 and r2 take, -1 for their own.
    int rowParam1 = -1;
    int rowParam2 = -1;
};

struct Token
{
    enum class Type {
        Space,
        String,
        Number,
        Boolean,
        Error,
        Reference,
        Function,
        Name,
        Operator,
        Open,
        Close,
        Separator,
        Other
    };
    Type type = Type::Other;
    // Into the formula tokenized, or a text of the program's own: the tokens never outlive the
    // formula, and a text of its own for each token was most of the tokenizer's time.
    QStringView text;
    Ref ref;
};

} // namespace

// A report's formulas are tokenized a million times: their lists grow by moving memory.
Q_DECLARE_TYPEINFO(Ref, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Token, Q_RELOCATABLE_TYPE);

namespace {

enum class Notation { A1, R1C1 };

// Asked of every character of a year's formulas: one comparison each (a capital letter's bit
// 0x20 set makes it small; below the range wraps round to a large value).
bool isAsciiLetter(QChar c)
{
    return char16_t((c.unicode() | 0x20) - u'a') < 26;
}

bool isDigit(QChar c)
{
    return char16_t(c.unicode() - u'0') < 10;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('\\')
           || c == QLatin1Char('?');
}

// One of "+-*/^&=%:"; asked of every character of every formula, so no string search.
bool isOperatorChar(QChar c)
{
    switch (c.unicode()) {
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'^':
    case u'&':
    case u'=':
    case u'%':
    case u':':
        return true;
    default:
        return false;
    }
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('\\');
}

const QStringList &errorCodes()
{
    static const QStringList codes
        = {QStringLiteral("#NULL!"), QStringLiteral("#DIV/0!"), QStringLiteral("#VALUE!"),
           QStringLiteral("#REF!"),  QStringLiteral("#NAME?"),  QStringLiteral("#NUM!"),
           QStringLiteral("#N/A")};
    return codes;
}

// One corner of an A1 reference: "$A$1", "A1", "A" (column only) or "12" (row only).
struct Corner
{
    int row = 0;
    int column = 0;
    bool absRow = false;
    bool absColumn = false;
    qsizetype end = 0;
};

// The last row a reference may name: the sheet's, except while a report's planned rows, which
// run on past it, are carried to their sheets.
thread_local int t_lastRow = MaxRows;

// A row number of plain digits; 0 when it is off the sheet. Every reference of every formula
// passes here: the locale's parser was most of the cost of reading one.
int rowNumber(QStringView digits)
{
    if (digits.size() > 9) {
        return 0;
    }
    int row = 0;
    for (const QChar c : digits) {
        row = row * 10 + (c.unicode() - u'0');
    }
    return row <= t_lastRow ? row : 0;
}

std::optional<Corner> scanA1Corner(QStringView s, qsizetype i)
{
    Corner corner;
    qsizetype p = i;
    const bool dollar = p < s.size() && s[p] == QLatin1Char('$');
    if (dollar) {
        ++p;
    }
    const qsizetype letters = p;
    while (p < s.size() && isAsciiLetter(s[p])) {
        ++p;
    }
    if (p > letters) {
        corner.column = WorkbookAddress::columnNumber(s.mid(letters, p - letters));
        if (corner.column == 0) {
            return std::nullopt;
        }
        corner.absColumn = dollar;
        const qsizetype beforeRow = p;
        const bool rowDollar = p < s.size() && s[p] == QLatin1Char('$');
        if (rowDollar) {
            ++p;
        }
        const qsizetype digits = p;
        while (p < s.size() && isDigit(s[p])) {
            ++p;
        }
        if (p > digits) {
            corner.row = rowNumber(s.mid(digits, p - digits));
            if (corner.row < 1) {
                return std::nullopt;
            }
            corner.absRow = rowDollar;
        } else {
            p = beforeRow;
        }
    } else {
        const qsizetype digits = p;
        while (p < s.size() && isDigit(s[p])) {
            ++p;
        }
        if (p == digits) {
            return std::nullopt;
        }
        corner.row = rowNumber(s.mid(digits, p - digits));
        if (corner.row < 1) {
            return std::nullopt;
        }
        corner.absRow = dollar;
    }
    corner.end = p;
    return corner;
}

bool endsReference(QStringView s, qsizetype p)
{
    return p >= s.size() || !(isNameChar(s[p]) || s[p] == QLatin1Char('(') || s[p] == QLatin1Char('$'));
}

// An A1 reference at i: a cell, a block of cells, whole columns "A:C" or whole rows "3:5".
std::optional<Ref> scanA1Reference(QStringView s, qsizetype &i)
{
    const auto first = scanA1Corner(s, i);
    if (!first) {
        return std::nullopt;
    }
    Ref ref;
    ref.r1 = ref.r2 = first->row;
    ref.c1 = ref.c2 = first->column;
    ref.absR1 = ref.absR2 = first->absRow;
    ref.absC1 = ref.absC2 = first->absColumn;
    const bool full = first->row && first->column;
    qsizetype p = first->end;
    if (p < s.size() && s[p] == QLatin1Char(':')) {
        if (const auto second = scanA1Corner(s, p + 1)) {
            const bool sameKind
                = (second->row != 0) == (first->row != 0) && (second->column != 0) == (first->column != 0);
            if (sameKind && endsReference(s, second->end)) {
                ref.r2 = second->row;
                ref.c2 = second->column;
                ref.absR2 = second->absRow;
                ref.absC2 = second->absColumn;
                ref.kind = full ? Ref::Kind::Area : (first->row ? Ref::Kind::Rows : Ref::Kind::Columns);
                i = second->end;
                return ref;
            }
        }
    }
    if (!full || !endsReference(s, p)) {
        return std::nullopt;
    }
    i = p;
    return ref;
}

// One part of an R1C1 reference: "R", "R5", "R[-2]" (or the same with C). Returns false when
// the letter is not there.
bool scanR1C1Part(QStringView s, qsizetype &p, QChar letter, int host, int &value, bool &absolute, bool &ok)
{
    if (p >= s.size() || s[p].toUpper() != letter) {
        return false;
    }
    qsizetype q = p + 1;
    absolute = false;
    value = host;
    if (q < s.size() && s[q] == QLatin1Char('[')) {
        const qsizetype close = s.indexOf(QLatin1Char(']'), q);
        if (close < 0) {
            ok = false;
            return true;
        }
        bool isNumber = false;
        const int offset = s.mid(q + 1, close - q - 1).toInt(&isNumber);
        if (!isNumber) {
            ok = false;
            return true;
        }
        value = host + offset;
        q = close + 1;
    } else if (q < s.size() && isDigit(s[q])) {
        const qsizetype digits = q;
        while (q < s.size() && isDigit(s[q])) {
            ++q;
        }
        value = s.mid(digits, q - digits).toInt();
        absolute = true;
    }
    p = q;
    return true;
}

std::optional<Ref> scanR1C1Reference(QStringView s, qsizetype &i, int hostRow, int hostColumn)
{
    auto scanPart = [&](qsizetype &p, int &row, int &column, bool &absRow, bool &absColumn, bool &hasRow,
                        bool &hasColumn) {
        bool ok = true;
        hasRow = scanR1C1Part(s, p, QLatin1Char('R'), hostRow, row, absRow, ok);
        hasColumn = scanR1C1Part(s, p, QLatin1Char('C'), hostColumn, column, absColumn, ok);
        return ok && (hasRow || hasColumn);
    };
    Ref ref;
    qsizetype p = i;
    bool hasRow = false;
    bool hasColumn = false;
    if (!scanPart(p, ref.r1, ref.c1, ref.absR1, ref.absC1, hasRow, hasColumn)) {
        return std::nullopt;
    }
    ref.r2 = ref.r1;
    ref.c2 = ref.c1;
    ref.absR2 = ref.absR1;
    ref.absC2 = ref.absC1;
    ref.kind = hasRow && hasColumn ? Ref::Kind::Cell : (hasRow ? Ref::Kind::Rows : Ref::Kind::Columns);
    if (p < s.size() && s[p] == QLatin1Char(':')) {
        qsizetype q = p + 1;
        Ref second;
        bool secondRow = false;
        bool secondColumn = false;
        if (scanPart(q, second.r1, second.c1, second.absR1, second.absC1, secondRow, secondColumn)
            && secondRow == hasRow && secondColumn == hasColumn && endsReference(s, q)) {
            ref.r2 = second.r1;
            ref.c2 = second.c1;
            ref.absR2 = second.absR1;
            ref.absC2 = second.absC1;
            if (ref.kind == Ref::Kind::Cell) {
                ref.kind = Ref::Kind::Area;
            }
            p = q;
        }
    }
    if (!endsReference(s, p)) {
        return std::nullopt;
    }
    if (ref.kind == Ref::Kind::Rows) {
        ref.c1 = 1;
        ref.c2 = MaxColumns;
    } else if (ref.kind == Ref::Kind::Columns) {
        ref.r1 = 1;
        ref.r2 = MaxRows;
    }
    auto inRange = [](int value, int max) { return value >= 1 && value <= max; };
    ref.invalid = !inRange(ref.r1, MaxRows) || !inRange(ref.r2, MaxRows) || !inRange(ref.c1, MaxColumns)
                  || !inRange(ref.c2, MaxColumns);
    i = p;
    return ref;
}

// From the opening quote of a text at i to past its closing one ("" inside stands for one);
// false when the text is not closed.
bool skipQuotedText(QStringView s, qsizetype &i)
{
    ++i;
    while (true) {
        if (i >= s.size()) {
            return false;
        }
        if (s[i] == QLatin1Char('"')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('"')) {
                i += 2;
                continue;
            }
            ++i;
            return true;
        }
        ++i;
    }
}

// A quoted sheet name ('' inside stands for one) and the "!" after it, from its opening quote
// at i; false when either is missing.
bool quotedSheetName(QStringView s, qsizetype &i, QString &sheet)
{
    ++i;
    while (true) {
        if (i >= s.size()) {
            return false;
        }
        if (s[i] == QLatin1Char('\'')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                sheet += QLatin1Char('\'');
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        sheet += s[i++];
    }
    if (i >= s.size() || s[i] != QLatin1Char('!')) {
        return false;
    }
    ++i;
    return true;
}

// Where a number that starts at i ends: digits and points, then an exponent if one follows.
qsizetype numberEnd(QStringView s, qsizetype i)
{
    while (i < s.size() && (isDigit(s[i]) || s[i] == QLatin1Char('.'))) {
        ++i;
    }
    if (i < s.size() && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
        qsizetype q = i + 1;
        if (q < s.size() && (s[q] == QLatin1Char('+') || s[q] == QLatin1Char('-'))) {
            ++q;
        }
        if (q < s.size() && isDigit(s[q])) {
            while (q < s.size() && isDigit(s[q])) {
                ++q;
            }
            i = q;
        }
    }
    return i;
}

// A word that is no reference, ending at `end`: a function when "(" follows, else a truth
// value or a name.
void appendWord(QList<Token> &tokens, QStringView s, QStringView word, qsizetype end)
{
    qsizetype next = end;
    while (next < s.size() && s[next].isSpace()) {
        ++next;
    }
    if (next < s.size() && s[next] == QLatin1Char('(')) {
        tokens.append({Token::Type::Function, word, {}});
    } else if (word.compare(u"TRUE", Qt::CaseInsensitive) == 0) {
        tokens.append({Token::Type::Boolean, u"TRUE", {}});
    } else if (word.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
        tokens.append({Token::Type::Boolean, u"FALSE", {}});
    } else {
        tokens.append({Token::Type::Name, word, {}});
    }
}

// An operator, bracket or separator at i; false for a character a formula does not hold.
bool appendPunctuation(QList<Token> &tokens, QStringView s, qsizetype &i)
{
    const QChar c = s[i];
    const qsizetype start = i;
    if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
        ++i;
        if (i < s.size()
            && (s[i] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i] == QLatin1Char('>')))) {
            ++i;
        }
        tokens.append({Token::Type::Operator, s.mid(start, i - start), {}});
    } else if (isOperatorChar(c)) {
        ++i;
        tokens.append({Token::Type::Operator, s.mid(start, 1), {}});
    } else if (c == QLatin1Char('(')) {
        ++i;
        tokens.append({Token::Type::Open, s.mid(start, 1), {}});
    } else if (c == QLatin1Char(')')) {
        ++i;
        tokens.append({Token::Type::Close, s.mid(start, 1), {}});
    } else if (c == QLatin1Char(',')) {
        ++i;
        tokens.append({Token::Type::Separator, s.mid(start, 1), {}});
    } else if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(';')) {
        ++i;
        tokens.append({Token::Type::Other, s.mid(start, 1), {}});
    } else {
        return false;
    }
    return true;
}

// Every bracket closes one opened before it, and all are closed.
bool bracketsBalance(const QList<Token> &tokens)
{
    int depth = 0;
    for (const Token &token : tokens) {
        if (token.type == Token::Type::Open) {
            ++depth;
        } else if (token.type == Token::Type::Close && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

bool tokenizeInto(QList<Token> &tokens, QStringView s, Notation notation, int hostRow = 1, int hostColumn = 1)
{
    tokens.clear();
    // About a token for every few characters: the list seldom grows.
    tokens.reserve(s.size() / 3 + 4);
    qsizetype i = 0;
    auto scanReference = [&](qsizetype &p) {
        return notation == Notation::A1 ? scanA1Reference(s, p)
                                        : scanR1C1Reference(s, p, hostRow, hostColumn);
    };
    // Built in its place in the list: most tokens of a report's formulas are references.
    auto referenceToken = [&](const Ref &found, const QString &sheet, bool hasSheet) {
        Token &token = tokens.emplaceBack();
        token.type = Token::Type::Reference;
        token.ref = found;
        Ref &ref = token.ref;
        ref.sheet = sheet;
        ref.hasSheet = hasSheet;
        if (ref.kind == Ref::Kind::Rows && notation == Notation::A1) {
            ref.c1 = 1;
            ref.c2 = MaxColumns;
        } else if (ref.kind == Ref::Kind::Columns && notation == Notation::A1) {
            ref.r1 = 1;
            ref.r2 = MaxRows;
        }
    };
    // After "Sheet!" comes a reference, or "#REF!" for one already lost.
    auto afterSheet = [&](const QString &sheet) {
        if (s.mid(i).startsWith(QLatin1String("#REF!"))) {
            Ref lost;
            lost.invalid = true;
            i += 5;
            referenceToken(lost, sheet, true);
            return true;
        }
        qsizetype p = i;
        if (auto ref = scanReference(p)) {
            i = p;
            referenceToken(*ref, sheet, true);
            return true;
        }
        return false;
    };
    while (i < s.size()) {
        const QChar c = s[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < s.size() && s[i].isSpace()) {
                ++i;
            }
            tokens.append({Token::Type::Space, s.mid(start, i - start), {}});
        } else if (c == QLatin1Char('"')) {
            if (!skipQuotedText(s, i)) {
                return false;
            }
            tokens.append({Token::Type::String, s.mid(start, i - start), {}});
        } else if (c == QLatin1Char('\'')) {
            QString sheet;
            if (!quotedSheetName(s, i, sheet) || !afterSheet(sheet)) {
                return false;
            }
        } else if (c == QLatin1Char('#')) {
            bool found = false;
            for (const QString &code : errorCodes()) {
                if (s.mid(i).startsWith(code, Qt::CaseInsensitive)) {
                    tokens.append({Token::Type::Error, code, {}});
                    i += code.size();
                    found = true;
                    break;
                }
            }
            if (!found) {
                return false;
            }
        } else if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < s.size() && isDigit(s[i + 1]))) {
            qsizetype p = i;
            if (notation == Notation::A1) {
                if (auto ref = scanA1Reference(s, p); ref && ref->kind == Ref::Kind::Rows) {
                    i = p;
                    referenceToken(*ref, {}, false);
                    continue;
                }
            }
            i = numberEnd(s, i);
            tokens.append({Token::Type::Number, s.mid(start, i - start), {}});
        } else if (c == QLatin1Char('$') || isNameStart(c)) {
            // "Sheet1!A1": a plain sheet name before "!".
            qsizetype p = i;
            while (p < s.size() && isNameChar(s[p])) {
                ++p;
            }
            if (p > i && p < s.size() && s[p] == QLatin1Char('!')) {
                const QString sheet = s.mid(i, p - i).toString();
                i = p + 1;
                if (!afterSheet(sheet)) {
                    return false;
                }
                continue;
            }
            p = i;
            if (auto ref = scanReference(p)) {
                i = p;
                referenceToken(*ref, {}, false);
                continue;
            }
            if (c == QLatin1Char('$')) {
                return false;
            }
            while (i < s.size() && isNameChar(s[i])) {
                ++i;
            }
            appendWord(tokens, s, s.mid(start, i - start), i);
        } else if (!appendPunctuation(tokens, s, i)) {
            return false;
        }
    }
    return bracketsBalance(tokens);
}

std::optional<QList<Token>> tokenize(QStringView s, Notation notation, int hostRow = 1, int hostColumn = 1)
{
    QList<Token> tokens;
    if (!tokenizeInto(tokens, s, notation, hostRow, hostColumn)) {
        return std::nullopt;
    }
    return tokens;
}

QString sheetPrefix(const Ref &ref)
{
    return ref.hasSheet ? WorkbookAddress::quotedSheet(ref.sheet) + QLatin1Char('!') : QString();
}

// Writers of a reference's parts straight into the text being made: a year's report places
// millions of formulas, and a string for each part was most of the time.
void appendNumber(QString &out, int value)
{
    if (value < 0) {
        out += QString::number(value);
        return;
    }
    std::array<char16_t, 12> digits{};
    auto at = digits.end();
    do {
        *--at = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    out += QStringView(at, digits.end());
}

void appendColumn(QString &out, int column, bool absolute)
{
    if (absolute) {
        out += QLatin1Char('$');
    }
    if (column < 1 || column > MaxColumns) {
        return;
    }
    std::array<char16_t, 4> letters{};
    auto at = letters.end();
    while (column > 0) {
        *--at = char16_t(u'A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    out += QStringView(at, letters.end());
}

void appendRow(QString &out, int row, bool absolute)
{
    if (absolute) {
        out += QLatin1Char('$');
    }
    appendNumber(out, row);
}

void appendSheetPrefix(QString &out, const QString &sheet)
{
    // The sheets a plan's formulas name are few: the last one's quoting is kept.
    thread_local QString lastSheet;
    thread_local QString lastQuoted;
    if (sheet != lastSheet || lastQuoted.isEmpty()) {
        lastSheet = sheet;
        lastQuoted = WorkbookAddress::quotedSheet(sheet) + QLatin1Char('!');
    }
    out += lastQuoted;
}

// The reference in A1 with rows r1 and r2 for its own, on `sheet` (none when null).
void appendA1(QString &out, const Ref &ref, const QString *sheet, int r1, int r2)
{
    if (sheet) {
        appendSheetPrefix(out, *sheet);
    }
    if (ref.invalid) {
        out += QLatin1String("#REF!");
        return;
    }
    switch (ref.kind) {
    case Ref::Kind::Cell:
        appendColumn(out, ref.c1, ref.absC1);
        appendRow(out, r1, ref.absR1);
        return;
    case Ref::Kind::Area:
        appendColumn(out, ref.c1, ref.absC1);
        appendRow(out, r1, ref.absR1);
        out += QLatin1Char(':');
        appendColumn(out, ref.c2, ref.absC2);
        appendRow(out, r2, ref.absR2);
        return;
    case Ref::Kind::Rows:
        appendRow(out, r1, ref.absR1);
        out += QLatin1Char(':');
        appendRow(out, r2, ref.absR2);
        return;
    case Ref::Kind::Columns:
        appendColumn(out, ref.c1, ref.absC1);
        out += QLatin1Char(':');
        appendColumn(out, ref.c2, ref.absC2);
        return;
    }
}

QString renderA1(const Ref &ref)
{
    QString text;
    appendA1(text, ref, ref.hasSheet ? &ref.sheet : nullptr, ref.r1, ref.r2);
    return text;
}

QString renderR1C1(const Ref &ref, int hostRow, int hostColumn)
{
    if (ref.invalid) {
        return sheetPrefix(ref) + QStringLiteral("#REF!");
    }
    auto part = [](QChar letter, int value, bool absolute, int host) -> QString {
        if (absolute) {
            return letter + QString::number(value);
        }
        const int offset = value - host;
        return offset == 0 ? QString(letter)
                           : letter + QLatin1Char('[') + QString::number(offset) + QLatin1Char(']');
    };
    QString text = sheetPrefix(ref);
    const QString r1 = part(QLatin1Char('R'), ref.r1, ref.absR1, hostRow);
    const QString c1 = part(QLatin1Char('C'), ref.c1, ref.absC1, hostColumn);
    const QString r2 = part(QLatin1Char('R'), ref.r2, ref.absR2, hostRow);
    const QString c2 = part(QLatin1Char('C'), ref.c2, ref.absC2, hostColumn);
    switch (ref.kind) {
    case Ref::Kind::Cell:
        return text + r1 + c1;
    case Ref::Kind::Area:
        return text + r1 + c1 + QLatin1Char(':') + r2 + c2;
    case Ref::Kind::Rows:
        if (ref.r1 == ref.r2 && ref.absR1 == ref.absR2) {
            return text + r1;
        }
        return text + r1 + QLatin1Char(':') + r2;
    case Ref::Kind::Columns:
        if (ref.c1 == ref.c2 && ref.absC1 == ref.absC2) {
            return text + c1;
        }
        return text + c1 + QLatin1Char(':') + c2;
    }
    return text;
}

QString render(const QList<Token> &tokens, Notation notation, int hostRow = 1, int hostColumn = 1)
{
    QString text;
    for (const Token &token : tokens) {
        if (token.type == Token::Type::Reference) {
            text += notation == Notation::A1 ? renderA1(token.ref)
                                             : renderR1C1(token.ref, hostRow, hostColumn);
        } else {
            text += token.text;
        }
    }
    return text;
}

// Applies a change to every reference of an A1 formula; a formula that does not read is kept.
template<typename Change>
QString changeReferences(const QString &formula, Change change)
{
    auto tokens = tokenize(formula, Notation::A1);
    if (!tokens) {
        return formula;
    }
    for (Token &token : *tokens) {
        if (token.type == Token::Type::Reference && !token.ref.invalid) {
            change(token.ref);
        }
    }
    return render(*tokens, Notation::A1);
}

bool sameSheet(const Ref &ref, const QString &hostSheet, const QString &changedSheet)
{
    const QString &sheet = ref.hasSheet ? ref.sheet : hostSheet;
    return sheet.compare(changedSheet, Qt::CaseInsensitive) == 0;
}

QString shifted(const QString &formula, const QString &hostSheet, const QString &changedSheet, int at,
                int count, bool rows, const std::optional<std::pair<int, int>> &band)
{
    if (count == 0) {
        return formula;
    }
    const int max = rows ? MaxRows : MaxColumns;
    return changeReferences(formula, [&](Ref &ref) {
        if (!sameSheet(ref, hostSheet, changedSheet)) {
            return;
        }
        if ((rows && ref.kind == Ref::Kind::Columns) || (!rows && ref.kind == Ref::Kind::Rows)) {
            return;
        }
        if (band) {
            const int low = rows ? std::min(ref.c1, ref.c2) : std::min(ref.r1, ref.r2);
            const int high = rows ? std::max(ref.c1, ref.c2) : std::max(ref.r1, ref.r2);
            if (low < band->first || high > band->second) {
                return;
            }
        }
        int &first = rows ? ref.r1 : ref.c1;
        int &last = rows ? ref.r2 : ref.c2;
        if (!WorkbookAddress::shiftSpan(first, last, at, count)) {
            ref.invalid = true;
        } else if (first > max || last > max) {
            ref.invalid = true;
        }
    });
}

// ---- Evaluation ----

struct Operand
{
    WorkbookValue value;
    const Ref *ref = nullptr; // a reference not read yet, its token's
    int r1 = 0;               // its rows, the formula's own where its shape gives them
    int r2 = 0;
};

// A function's arguments: a report's formulas call a function or two with few arguments in
// each of a million cells, and a list of them on the heap each time was a good part of it.
using Arguments = QVarLengthArray<Operand, 4>;

class NotWorkedOut
{
};

// Nesting is worked out by recursion: a formula nested deeper than any real one gives #VALUE!
// instead of running the program out of stack.
constexpr int maxNesting = 100;

class TooDeep
{
};

// Nesting levels of every formula being worked out on this thread: a formula that reads a cell
// with a formula works that one out inside its own.
thread_local int t_levels = 0;

class NestingLevel
{
public:
    explicit NestingLevel(int &own)
        : m_own(own)
    {
        if (m_own >= maxNesting) {
            throw TooDeep();
        }
        ++m_own;
        ++t_levels;
    }
    ~NestingLevel()
    {
        --m_own;
        --t_levels;
    }
    NestingLevel(const NestingLevel &) = delete;
    NestingLevel &operator=(const NestingLevel &) = delete;

private:
    int &m_own;
};

QString generalText(double value)
{
    return WorkbookNumberFormat::general(value);
}

std::optional<double> numberFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value)) {
        return value;
    }
    return std::nullopt;
}

class Evaluator
{
public:
    /// Over tokens without spaces; a reference's row parameters index `rows`.
    Evaluator(const QList<Token> &tokens, const int *rows, const WorkbookFormula::CellReader &reader)
        : m_tokens(tokens)
        , m_rows(rows)
        , m_reader(reader)
    {}

    WorkbookValue run()
    {
        if (m_tokens.isEmpty()) {
            return WorkbookValue::error(QStringLiteral("#VALUE!"));
        }
        Operand result = comparison();
        if (m_pos != m_tokens.size()) {
            throw NotWorkedOut();
        }
        return scalar(result);
    }

private:
    const Token *peek() const { return m_pos < m_tokens.size() ? &m_tokens[m_pos] : nullptr; }
    // Asked at every level for every operand: one character compared, not a text.
    bool peekOperator(char16_t op) const
    {
        const Token *t = peek();
        return t && t->type == Token::Type::Operator && t->text.size() == 1 && t->text.front() == op;
    }

    static WorkbookValue err(const char *code) { return WorkbookValue::error(QString::fromLatin1(code)); }

    WorkbookValue cellValue(const QString &sheet, int row, int column) const
    {
        return m_reader.value ? m_reader.value(sheet, row, column) : WorkbookValue();
    }

    // The cells of a reference, row by row, clipped to the sheet's used block for whole rows/columns.
    template<typename Visit>
    void forEachCell(const Operand &operand, Visit visit) const
    {
        const Ref &ref = *operand.ref;
        int top = std::min(operand.r1, operand.r2);
        int bottom = std::max(operand.r1, operand.r2);
        int left = std::min(ref.c1, ref.c2);
        int right = std::max(ref.c1, ref.c2);
        if (ref.kind == Ref::Kind::Rows || ref.kind == Ref::Kind::Columns) {
            if (!m_reader.usedRect) {
                return;
            }
            const auto used = m_reader.usedRect(ref.hasSheet ? ref.sheet : QString());
            if (!used) {
                return;
            }
            top = std::max(top, used->top);
            bottom = std::min(bottom, used->bottom);
            left = std::max(left, used->left);
            right = std::min(right, used->right);
        }
        const QString sheet = ref.hasSheet ? ref.sheet : QString();
        if (top > bottom || left > right) {
            return;
        }
        if (m_reader.block && m_reader.block(sheet, WorkbookRect{top, left, bottom, right}, visit)) {
            return;
        }
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                visit(cellValue(sheet, r, c));
            }
        }
    }

    WorkbookValue scalar(const Operand &operand) const
    {
        if (!operand.ref) {
            return operand.value;
        }
        const Ref &ref = *operand.ref;
        if (ref.invalid) {
            return err("#REF!");
        }
        if (ref.kind != Ref::Kind::Cell && !(operand.r1 == operand.r2 && ref.c1 == ref.c2)) {
            return err("#VALUE!");
        }
        return cellValue(ref.hasSheet ? ref.sheet : QString(), operand.r1, ref.c1);
    }

    static std::optional<double> toNumber(const WorkbookValue &value, WorkbookValue &error)
    {
        switch (value.kind) {
        case WorkbookValue::Kind::Number:
        case WorkbookValue::Kind::Boolean:
            return value.number;
        case WorkbookValue::Kind::Empty:
            return 0.0;
        case WorkbookValue::Kind::Text:
            if (const auto number = numberFromText(value.text)) {
                return number;
            }
            error = err("#VALUE!");
            return std::nullopt;
        case WorkbookValue::Kind::Error:
            error = value;
            return std::nullopt;
        }
        return std::nullopt;
    }

    static QString toText(const WorkbookValue &value)
    {
        switch (value.kind) {
        case WorkbookValue::Kind::Number:
            return generalText(value.number);
        case WorkbookValue::Kind::Boolean:
            return value.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case WorkbookValue::Kind::Text:
        case WorkbookValue::Kind::Error:
            return value.text;
        case WorkbookValue::Kind::Empty:
            break;
        }
        return {};
    }

    static WorkbookValue numberResult(double value)
    {
        if (!std::isfinite(value)) {
            return err("#NUM!");
        }
        return WorkbookValue::fromNumber(value);
    }

    Operand comparison()
    {
        Operand left = concatenation();
        while (true) {
            const Token *t = peek();
            // The operators that compare are "=" and those that begin with "<" or ">".
            if (!t || t->type != Token::Type::Operator
                || !(t->text.front() == u'=' || t->text.front() == u'<' || t->text.front() == u'>')) {
                return left;
            }
            const QStringView op = t->text;
            ++m_pos;
            const WorkbookValue a = scalar(left);
            const WorkbookValue b = scalar(concatenation());
            if (a.isError()) {
                left = {a, {}};
                continue;
            }
            if (b.isError()) {
                left = {b, {}};
                continue;
            }
            const int order = compare(a, b);
            bool result = false;
            if (op == QLatin1String("=")) {
                result = order == 0;
            } else if (op == QLatin1String("<>")) {
                result = order != 0;
            } else if (op == QLatin1String("<")) {
                result = order < 0;
            } else if (op == QLatin1String(">")) {
                result = order > 0;
            } else if (op == QLatin1String("<=")) {
                result = order <= 0;
            } else {
                result = order >= 0;
            }
            left = {WorkbookValue::fromBoolean(result), {}};
        }
    }

    // Numbers sort before texts, texts before truth values; texts compare without regard to case.
    static int compare(WorkbookValue a, WorkbookValue b)
    {
        auto rank = [](WorkbookValue::Kind kind) {
            switch (kind) {
            case WorkbookValue::Kind::Number:
                return 0;
            case WorkbookValue::Kind::Text:
                return 1;
            case WorkbookValue::Kind::Boolean:
                return 2;
            default:
                return 0;
            }
        };
        if (a.kind == WorkbookValue::Kind::Empty) {
            a = b.kind == WorkbookValue::Kind::Text ? WorkbookValue::fromText({})
                                                    : WorkbookValue::fromNumber(0);
            if (b.kind == WorkbookValue::Kind::Boolean) {
                a = WorkbookValue::fromBoolean(false);
            }
        }
        if (b.kind == WorkbookValue::Kind::Empty) {
            b = a.kind == WorkbookValue::Kind::Text ? WorkbookValue::fromText({})
                                                    : WorkbookValue::fromNumber(0);
            if (a.kind == WorkbookValue::Kind::Boolean) {
                b = WorkbookValue::fromBoolean(false);
            }
        }
        if (rank(a.kind) != rank(b.kind)) {
            return rank(a.kind) < rank(b.kind) ? -1 : 1;
        }
        if (a.kind == WorkbookValue::Kind::Text) {
            return a.text.compare(b.text, Qt::CaseInsensitive);
        }
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    }

    Operand concatenation()
    {
        Operand left = additive();
        while (peekOperator(u'&')) {
            ++m_pos;
            const WorkbookValue a = scalar(left);
            const WorkbookValue b = scalar(additive());
            if (a.isError() || b.isError()) {
                left = {a.isError() ? a : b, {}};
                continue;
            }
            left = {WorkbookValue::fromText(toText(a) + toText(b)), {}};
        }
        return left;
    }

    Operand arithmetic(const Operand &left, QChar op, const Operand &right) const
    {
        WorkbookValue error;
        const auto a = toNumber(scalar(left), error);
        if (!a) {
            return {error, {}};
        }
        const auto b = toNumber(scalar(right), error);
        if (!b) {
            return {error, {}};
        }
        switch (op.unicode()) {
        case u'+':
            return {numberResult(*a + *b), {}};
        case u'-':
            return {numberResult(*a - *b), {}};
        case u'*':
            return {numberResult(*a * *b), {}};
        case u'/':
            if (*b == 0) {
                return {err("#DIV/0!"), {}};
            }
            return {numberResult(*a / *b), {}};
        case u'^':
            return {numberResult(std::pow(*a, *b)), {}};
        default:
            break;
        }
        return {err("#VALUE!"), {}};
    }

    Operand additive()
    {
        Operand left = term();
        while (peekOperator(u'+') || peekOperator(u'-')) {
            const QChar op = peek()->text.front();
            ++m_pos;
            left = arithmetic(left, op, term());
        }
        return left;
    }

    Operand term()
    {
        Operand left = power();
        while (peekOperator(u'*') || peekOperator(u'/')) {
            const QChar op = peek()->text.front();
            ++m_pos;
            left = arithmetic(left, op, power());
        }
        return left;
    }

    Operand power()
    {
        Operand left = unary();
        while (peekOperator(u'^')) {
            ++m_pos;
            left = arithmetic(left, QLatin1Char('^'), unary());
        }
        return left;
    }

    // Every level of nesting (brackets, arguments, signs) passes through here.
    Operand unary()
    {
        const NestingLevel level(m_nesting);
        if (peekOperator(u'-') || peekOperator(u'+')) {
            const bool negate = peek()->text == QLatin1String("-");
            ++m_pos;
            const Operand operand = unary();
            if (!negate) {
                return operand;
            }
            return arithmetic({WorkbookValue::fromNumber(0), {}}, QLatin1Char('-'), operand);
        }
        Operand operand = primary();
        while (peekOperator(u'%')) {
            ++m_pos;
            operand = arithmetic(operand, QLatin1Char('/'), {WorkbookValue::fromNumber(100), {}});
        }
        return operand;
    }

    Operand primary()
    {
        const Token *t = peek();
        if (!t) {
            throw NotWorkedOut();
        }
        ++m_pos;
        switch (t->type) {
        case Token::Type::Number: {
            // Most constants of a report's formulas are small whole numbers (100, 0, 10).
            const QStringView text = t->text;
            if (!text.isEmpty() && text.size() <= 9
                && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isDigit(c); })) {
                int whole = 0;
                for (const QChar c : text) {
                    whole = whole * 10 + (c.unicode() - u'0');
                }
                return {WorkbookValue::fromNumber(whole), {}};
            }
            bool ok = false;
            const double value = t->text.toDouble(&ok);
            if (!ok) {
                throw NotWorkedOut();
            }
            return {WorkbookValue::fromNumber(value), {}};
        }
        case Token::Type::String: {
            QString text = t->text.mid(1, t->text.size() - 2).toString();
            text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return {WorkbookValue::fromText(text), {}};
        }
        case Token::Type::Boolean:
            return {WorkbookValue::fromBoolean(t->text == QLatin1String("TRUE")), {}};
        case Token::Type::Error:
            return {WorkbookValue::error(t->text.toString()), {}};
        case Token::Type::Reference: {
            if (t->ref.invalid) {
                return {err("#REF!"), {}};
            }
            const Ref &ref = t->ref;
            return {{},
                    &ref,
                    ref.rowParam1 >= 0 ? m_rows[ref.rowParam1] : ref.r1,
                    ref.rowParam2 >= 0 ? m_rows[ref.rowParam2] : ref.r2};
        }
        case Token::Type::Open: {
            Operand inner = comparison();
            expect(Token::Type::Close);
            return inner;
        }
        case Token::Type::Function:
            return function(t->text);
        case Token::Type::Name:
            return {err("#NAME?"), {}};
        default:
            break;
        }
        throw NotWorkedOut();
    }

    void expect(Token::Type type)
    {
        const Token *t = peek();
        if (!t || t->type != type) {
            throw NotWorkedOut();
        }
        ++m_pos;
    }

    Operand function(QStringView name)
    {
        expect(Token::Type::Open);
        Arguments args;
        if (const Token *t = peek(); t && t->type == Token::Type::Close) {
            ++m_pos;
        } else {
            while (true) {
                if (const Token *t = peek();
                    t && (t->type == Token::Type::Separator || t->type == Token::Type::Close)) {
                    args.append({WorkbookValue(), {}}); // an argument left out
                } else {
                    args.append(comparison());
                }
                const Token *t = peek();
                if (!t) {
                    throw NotWorkedOut();
                }
                ++m_pos;
                if (t->type == Token::Type::Close) {
                    break;
                }
                if (t->type != Token::Type::Separator) {
                    throw NotWorkedOut();
                }
            }
        }
        if (name.startsWith(u"_xlfn.", Qt::CaseInsensitive)) {
            name = name.mid(6);
        }
        // Names are nearly always written in capitals already.
        QString upper;
        if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLower(); })) {
            upper = name.toString().toUpper();
            name = upper;
        }
        return {call(name, args), {}};
    }

    // Numbers of the arguments as the aggregate functions take them, each handed to `take` in
    // order: cells of references give their numbers only; values given directly count when they
    // read as numbers. A total down a year's column takes its numbers as they come, not kept in
    // a list that grows for each.
    template<typename Take>
    bool collectNumbers(const Arguments &args, Take take, WorkbookValue &error, int *nonEmpty = nullptr) const
    {
        for (const Operand &arg : args) {
            if (arg.ref) {
                if (arg.ref->invalid) {
                    error = err("#REF!");
                    return false;
                }
                bool failed = false;
                forEachCell(arg, [&](const WorkbookValue &value) {
                    if (failed) {
                        return;
                    }
                    if (value.kind == WorkbookValue::Kind::Error) {
                        error = value;
                        failed = true;
                    } else if (value.kind == WorkbookValue::Kind::Number) {
                        take(value.number);
                    }
                    if (nonEmpty && value.kind != WorkbookValue::Kind::Empty) {
                        ++*nonEmpty;
                    }
                });
                if (failed) {
                    return false;
                }
                continue;
            }
            if (nonEmpty && arg.value.kind != WorkbookValue::Kind::Empty) {
                ++*nonEmpty;
            }
            if (arg.value.kind == WorkbookValue::Kind::Empty) {
                continue;
            }
            const auto number = toNumber(arg.value, error);
            if (!number) {
                return false;
            }
            take(*number);
        }
        return true;
    }

    std::optional<double> numberArg(const Arguments &args, int index, WorkbookValue &error,
                                    double fallback = 0) const
    {
        if (index >= args.size()) {
            return fallback;
        }
        return toNumber(scalar(args[index]), error);
    }

    std::optional<bool> truthOf(const WorkbookValue &value, WorkbookValue &error) const
    {
        if (value.kind == WorkbookValue::Kind::Text) {
            if (value.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
                return true;
            }
            if (value.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                return false;
            }
            error = err("#VALUE!");
            return std::nullopt;
        }
        const auto number = toNumber(value, error);
        if (!number) {
            return std::nullopt;
        }
        return *number != 0;
    }

    WorkbookValue call(QStringView name, const Arguments &args) const
    {
        WorkbookValue error;
        auto needArgs = [&](qsizetype low, qsizetype high) {
            if (args.size() < low || args.size() > high) {
                throw NotWorkedOut();
            }
        };
        if (name == QLatin1String("SUM") || name == QLatin1String("AVERAGE") || name == QLatin1String("MIN")
            || name == QLatin1String("MAX") || name == QLatin1String("COUNT")
            || name == QLatin1String("COUNTA") || name == QLatin1String("PRODUCT")) {
            int nonEmpty = 0;
            if (name == QLatin1String("COUNT") || name == QLatin1String("COUNTA")) {
                WorkbookValue ignored;
                qsizetype numbers = 0;
                for (const Operand &arg : args) {
                    qsizetype one = 0;
                    if (collectNumbers(
                            {arg}, [&one](double) { ++one; }, ignored, &nonEmpty)) {
                        numbers += one;
                    }
                }
                return WorkbookValue::fromNumber(name == QLatin1String("COUNT") ? numbers : nonEmpty);
            }
            // Each folds its numbers in their order, as over a list of them.
            double result = 0;
            qsizetype count = 0;
            bool ok = false;
            if (name == QLatin1String("SUM") || name == QLatin1String("AVERAGE")) {
                ok = collectNumbers(
                    args,
                    [&](double n) {
                        result += n;
                        ++count;
                    },
                    error);
                if (ok && name == QLatin1String("AVERAGE")) {
                    if (count == 0) {
                        return err("#DIV/0!");
                    }
                    result /= count;
                }
            } else if (name == QLatin1String("PRODUCT")) {
                double product = 1;
                ok = collectNumbers(
                    args,
                    [&](double n) {
                        product *= n;
                        ++count;
                    },
                    error);
                result = count == 0 ? 0 : product;
            } else {
                const bool min = name == QLatin1String("MIN");
                ok = collectNumbers(
                    args,
                    [&](double n) {
                        if (count++ == 0) {
                            result = n;
                        }
                        result = min ? std::min(result, n) : std::max(result, n);
                    },
                    error);
            }
            if (!ok) {
                return error;
            }
            return numberResult(result);
        }
        if (name == QLatin1String("ROUND") || name == QLatin1String("ROUNDUP")
            || name == QLatin1String("ROUNDDOWN")) {
            needArgs(1, 2);
            const auto value = numberArg(args, 0, error);
            const auto digits = value ? numberArg(args, 1, error) : std::nullopt;
            if (!value || !digits) {
                return error;
            }
            const int places = int(std::trunc(*digits));
            if (name == QLatin1String("ROUND")) {
                return numberResult(WorkbookFormula::roundHalfAway(*value, places));
            }
            const double scale = std::pow(10.0, places);
            const double scaled = WorkbookFormula::roundHalfAway(*value * scale, 9);
            const double whole = name == QLatin1String("ROUNDUP")
                                     ? (scaled < 0 ? std::floor(scaled) : std::ceil(scaled))
                                     : std::trunc(scaled);
            return numberResult(WorkbookFormula::roundHalfAway(whole / scale, 15));
        }
        if (name == QLatin1String("INT") || name == QLatin1String("ABS") || name == QLatin1String("SQRT")) {
            needArgs(1, 1);
            const auto value = numberArg(args, 0, error);
            if (!value) {
                return error;
            }
            if (name == QLatin1String("INT")) {
                return numberResult(std::floor(*value));
            }
            if (name == QLatin1String("ABS")) {
                return numberResult(std::fabs(*value));
            }
            return *value < 0 ? err("#NUM!") : numberResult(std::sqrt(*value));
        }
        if (name == QLatin1String("MOD")) {
            needArgs(2, 2);
            const auto a = numberArg(args, 0, error);
            const auto b = a ? numberArg(args, 1, error) : std::nullopt;
            if (!a || !b) {
                return error;
            }
            if (*b == 0) {
                return err("#DIV/0!");
            }
            return numberResult(*a - *b * std::floor(*a / *b));
        }
        if (name == QLatin1String("IF")) {
            needArgs(1, 3);
            const auto condition = truthOf(scalar(args[0]), error);
            if (!condition) {
                return error;
            }
            if (*condition) {
                return args.size() > 1 ? scalar(args[1]) : WorkbookValue::fromBoolean(true);
            }
            return args.size() > 2 ? scalar(args[2]) : WorkbookValue::fromBoolean(false);
        }
        if (name == QLatin1String("IFERROR")) {
            needArgs(2, 2);
            const WorkbookValue value = scalar(args[0]);
            return value.isError() ? scalar(args[1]) : value;
        }
        if (name == QLatin1String("AND") || name == QLatin1String("OR")) {
            bool result = name == QLatin1String("AND");
            for (const Operand &arg : args) {
                const auto truth = truthOf(scalar(arg), error);
                if (!truth) {
                    return error;
                }
                result = name == QLatin1String("AND") ? (result && *truth) : (result || *truth);
            }
            return WorkbookValue::fromBoolean(result);
        }
        if (name == QLatin1String("NOT")) {
            needArgs(1, 1);
            const auto truth = truthOf(scalar(args[0]), error);
            return truth ? WorkbookValue::fromBoolean(!*truth) : error;
        }
        if (name == QLatin1String("CONCATENATE")) {
            QString text;
            for (const Operand &arg : args) {
                const WorkbookValue value = scalar(arg);
                if (value.isError()) {
                    return value;
                }
                text += toText(value);
            }
            return WorkbookValue::fromText(text);
        }
        if (name == QLatin1String("LEN") || name == QLatin1String("UPPER") || name == QLatin1String("LOWER")
            || name == QLatin1String("TRIM") || name == QLatin1String("VALUE")) {
            needArgs(1, 1);
            const WorkbookValue value = scalar(args[0]);
            if (value.isError()) {
                return value;
            }
            const QString text = toText(value);
            if (name == QLatin1String("LEN")) {
                return WorkbookValue::fromNumber(text.size());
            }
            if (name == QLatin1String("UPPER")) {
                return WorkbookValue::fromText(text.toUpper());
            }
            if (name == QLatin1String("LOWER")) {
                return WorkbookValue::fromText(text.toLower());
            }
            if (name == QLatin1String("TRIM")) {
                return WorkbookValue::fromText(text.simplified());
            }
            const auto number = numberFromText(text);
            return number ? WorkbookValue::fromNumber(*number) : err("#VALUE!");
        }
        if (name == QLatin1String("LEFT") || name == QLatin1String("RIGHT") || name == QLatin1String("MID")) {
            const bool mid = name == QLatin1String("MID");
            needArgs(mid ? 3 : 1, mid ? 3 : 2);
            const WorkbookValue value = scalar(args[0]);
            if (value.isError()) {
                return value;
            }
            const QString text = toText(value);
            if (mid) {
                const auto start = numberArg(args, 1, error);
                const auto count = start ? numberArg(args, 2, error) : std::nullopt;
                if (!start || !count) {
                    return error;
                }
                if (*start < 1 || *count < 0) {
                    return err("#VALUE!");
                }
                return WorkbookValue::fromText(text.mid(qsizetype(*start) - 1, qsizetype(*count)));
            }
            const auto count = numberArg(args, 1, error, 1);
            if (!count) {
                return error;
            }
            if (*count < 0) {
                return err("#VALUE!");
            }
            return WorkbookValue::fromText(name == QLatin1String("LEFT") ? text.left(qsizetype(*count))
                                                                         : text.right(qsizetype(*count)));
        }
        throw NotWorkedOut();
    }

    const QList<Token> &m_tokens;
    const int *m_rows;
    const WorkbookFormula::CellReader &m_reader;
    qsizetype m_pos = 0;
    int m_nesting = 0;
};

} // namespace

QString WorkbookFormula::toR1C1(const QString &formula, int row, int column)
{
    const auto tokens = tokenize(formula, Notation::A1);
    return tokens ? render(*tokens, Notation::R1C1, row, column) : formula;
}

std::optional<QString> WorkbookFormula::fromR1C1(const QString &formula, int row, int column)
{
    const auto tokens = tokenize(formula, Notation::R1C1, row, column);
    if (!tokens) {
        return std::nullopt;
    }
    return render(*tokens, Notation::A1);
}

namespace {

// Where the tokenizer starts a new token after the character: an A1 reference may begin there.
bool endsToken(QChar c)
{
    return c.isSpace() || isOperatorChar(c) || c == u'<' || c == u'>' || c == u'(' || c == u')' || c == u','
           || c == u';' || c == u'{' || c == u'}' || c == u'!';
}

// The formula with the row number of each A1 reference put aside as one mark, into `shape`;
// false when it has none or holds the mark itself. Whether a formula tokenizes does not depend
// on those numbers while each names a row of the sheet: a report's formulas differ row after
// row in them alone. The numbers put aside go to `rows`, in order, when given.
using RowNumbers = QVarLengthArray<int, 16>;
bool shapeOf(QStringView s, QString &shape, RowNumbers *rows = nullptr)
{
    constexpr char16_t mark = u'\x01';
    // The shape is never longer than the formula: it is written in place, not appended to a
    // character at a time, as it is made for every formula a report sets and works out.
    shape.resize(s.size());
    char16_t *const begin = reinterpret_cast<char16_t *>(shape.data());
    char16_t *out = begin;
    const char16_t *const text = s.utf16();
    const qsizetype size = s.size();
    bool any = false;
    char16_t quote = 0; // inside a text or a quoted sheet name
    for (qsizetype i = 0; i < size;) {
        const char16_t c = text[i];
        if (c == mark) {
            shape.resize(0);
            return false;
        }
        if (quote) {
            *out++ = c;
            quote = c == quote ? 0 : quote;
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            *out++ = c;
            ++i;
            continue;
        }
        if ((c == u'$' || isAsciiLetter(c)) && (i == 0 || endsToken(QChar(text[i - 1])))) {
            qsizetype p = i + (c == u'$' ? 1 : 0);
            const qsizetype letters = p;
            while (p < size && isAsciiLetter(text[p])) {
                ++p;
            }
            if (p - letters >= 1 && p - letters <= 3) {
                qsizetype q = p < size && text[p] == u'$' ? p + 1 : p;
                const qsizetype digits = q;
                // At most eight digits, the first not 0: the number is read as it is scanned.
                int row = 0;
                while (q < size && isDigit(text[q]) && q - digits < 8) {
                    row = row * 10 + (text[q] - u'0');
                    ++q;
                }
                const bool onSheet = q > digits && text[digits] != u'0' && (q >= size || !isDigit(text[q]))
                                     && row <= t_lastRow;
                if (onSheet) {
                    if (rows) {
                        rows->append(row);
                    }
                    out = std::copy(text + i, text + digits, out);
                    *out++ = mark;
                    any = true;
                    i = q;
                    continue;
                }
            }
            out = std::copy(text + i, text + p, out);
            i = p;
            continue;
        }
        *out++ = c;
        ++i;
    }
    shape.resize(out - begin);
    return any;
}

} // namespace

bool WorkbookFormula::isValid(const QString &formula)
{
    if (formula.trimmed().isEmpty()) {
        return false;
    }
    // Every formula a report sets is checked, most of them one of a few shapes: the answer is
    // kept by shape. The tokens of the last one are not kept, and their list is reused.
    thread_local QList<Token> tokens;
    thread_local QString shape;
    thread_local QHash<QString, bool> shapes;
    if (t_lastRow != MaxRows || !shapeOf(formula, shape)) {
        return tokenizeInto(tokens, formula, Notation::A1);
    }
    if (const auto known = shapes.constFind(shape); known != shapes.cend()) {
        return *known;
    }
    if (shapes.size() >= 4096) {
        shapes.clear();
    }
    const bool valid = tokenizeInto(tokens, formula, Notation::A1);
    shapes.insert(shape, valid);
    return valid;
}

QString WorkbookFormula::moved(const QString &formula, int rowOffset, int columnOffset)
{
    if (rowOffset == 0 && columnOffset == 0) {
        return formula;
    }
    return changeReferences(formula, [&](Ref &ref) {
        const bool rowsOnly = ref.kind == Ref::Kind::Rows;
        const bool columnsOnly = ref.kind == Ref::Kind::Columns;
        if (!columnsOnly) {
            if (!ref.absR1) {
                ref.r1 += rowOffset;
            }
            if (!ref.absR2) {
                ref.r2 += rowOffset;
            }
        }
        if (!rowsOnly) {
            if (!ref.absC1) {
                ref.c1 += columnOffset;
            }
            if (!ref.absC2) {
                ref.c2 += columnOffset;
            }
        }
        ref.invalid = ref.r1 < 1 || ref.r2 < 1 || ref.c1 < 1 || ref.c2 < 1 || ref.r1 > MaxRows
                      || ref.r2 > MaxRows || ref.c1 > MaxColumns || ref.c2 > MaxColumns;
    });
}

QString WorkbookFormula::rowsShifted(const QString &formula, const QString &hostSheet,
                                     const QString &changedSheet, int at, int count,
                                     std::optional<std::pair<int, int>> band)
{
    return shifted(formula, hostSheet, changedSheet, at, count, true, band);
}

QString WorkbookFormula::columnsShifted(const QString &formula, const QString &hostSheet,
                                        const QString &changedSheet, int at, int count,
                                        std::optional<std::pair<int, int>> band)
{
    return shifted(formula, hostSheet, changedSheet, at, count, false, band);
}

QString WorkbookFormula::sheetRenamed(const QString &formula, const QString &oldName, const QString &newName)
{
    return changeReferences(formula, [&](Ref &ref) {
        if (ref.hasSheet && ref.sheet.compare(oldName, Qt::CaseInsensitive) == 0) {
            ref.sheet = newName;
        }
    });
}

namespace {

// A shape's tokens, parsed once for all its formulas: without spaces, each reference's rows
// taken from the formula's own row numbers.
struct ParsedShape
{
    QString text; // what the tokens' texts point into
    QList<Token> tokens;
    // False when the shape does not read or its row numbers are not all rows of references (a
    // name such as "LOG10"): each of its formulas is then parsed as itself.
    bool parameterized = false;
};

// Stand-ins for a shape's row numbers, from two far-apart starts: a reference row that differs
// between the two parses is the stand-in's, one that does not is the shape's own.
constexpr int firstStandIn = 1000000;
constexpr int secondStandIn = 1020000;
constexpr int standIns = 20000;

QString withStandIns(QStringView shape, int start)
{
    QString text;
    text.reserve(shape.size() + 8 * 8);
    int k = 0;
    for (const QChar c : shape) {
        if (c == u'\x01') {
            text += QString::number(start + k++);
        } else {
            text += c;
        }
    }
    return text;
}

// Which stand-in `first` and `second` are, -1 for the shape's own row; false when they agree
// with neither.
bool rowParameter(int first, int second, int count, int &param)
{
    if (first == second) {
        param = -1;
        return true;
    }
    param = first - firstStandIn;
    return param >= 0 && param < count && second - secondStandIn == param;
}

std::shared_ptr<ParsedShape> parseShape(QStringView shape, int count, bool keepSpaces = false)
{
    auto parsed = std::make_shared<ParsedShape>();
    if (count >= standIns) {
        return parsed;
    }
    parsed->text = withStandIns(shape, firstStandIn);
    const QString other = withStandIns(shape, secondStandIn);
    QList<Token> second;
    if (!tokenizeInto(parsed->tokens, parsed->text, Notation::A1)
        || !tokenizeInto(second, other, Notation::A1) || second.size() != parsed->tokens.size()) {
        return parsed;
    }
    std::vector<int> uses(size_t(count), 0);
    for (qsizetype i = 0; i < second.size(); ++i) {
        Token &a = parsed->tokens[i];
        const Token &b = second.at(i);
        if (a.type != b.type) {
            return parsed;
        }
        if (a.type != Token::Type::Reference) {
            if (a.text != b.text) {
                return parsed;
            }
            continue;
        }
        Ref &ra = a.ref;
        const Ref &rb = b.ref;
        const bool same = ra.kind == rb.kind && ra.hasSheet == rb.hasSheet && ra.sheet == rb.sheet
                          && ra.c1 == rb.c1 && ra.c2 == rb.c2 && ra.absR1 == rb.absR1 && ra.absC1 == rb.absC1
                          && ra.absR2 == rb.absR2 && ra.absC2 == rb.absC2 && ra.invalid == rb.invalid;
        if (!same || !rowParameter(ra.r1, rb.r1, count, ra.rowParam1)
            || !rowParameter(ra.r2, rb.r2, count, ra.rowParam2)) {
            return parsed;
        }
        for (const int param : {ra.rowParam1, ra.rowParam2}) {
            if (param >= 0) {
                ++uses[size_t(param)];
            }
        }
    }
    // A cell reference gives its row once, a block each of its two.
    for (qsizetype i = 0; i < parsed->tokens.size(); ++i) {
        Ref &ref = parsed->tokens[i].ref;
        if (parsed->tokens[i].type == Token::Type::Reference && ref.kind == Ref::Kind::Cell
            && ref.rowParam1 >= 0 && ref.rowParam1 == ref.rowParam2) {
            --uses[size_t(ref.rowParam1)];
        }
    }
    if (std::any_of(uses.cbegin(), uses.cend(), [](int n) { return n != 1; })) {
        return parsed;
    }
    if (!keepSpaces) {
        parsed->tokens.removeIf([](const Token &token) { return token.type == Token::Type::Space; });
    }
    parsed->parameterized = true;
    return parsed;
}

using WorkbookFormula::RowSpan;
using Spans = std::function<QList<RowSpan>(int first, int last)>;

// While a report's planned rows, which run on past the sheet's last row, are read.
struct PlannedRows
{
    PlannedRows() { t_lastRow = std::numeric_limits<int>::max() / 10; }
    ~PlannedRows() { t_lastRow = MaxRows; }
};

// Of each reference token, whether it stands alone as an argument of SUM: a range there may be
// split into one range a sheet.
std::vector<bool> sumArguments(const QList<Token> &tokens)
{
    std::vector<bool> arguments(size_t(tokens.size()), false);
    // Whether each open bracket is SUM's.
    QList<bool> sums;
    const auto neighbour = [&](qsizetype i, int step) {
        for (i += step; i >= 0 && i < tokens.size(); i += step) {
            if (tokens.at(i).type != Token::Type::Space) {
                return tokens.at(i).type;
            }
        }
        return Token::Type::Other;
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.type == Token::Type::Open) {
            sums.append(i > 0 && tokens.at(i - 1).type == Token::Type::Function
                        && tokens.at(i - 1).text.compare(u"SUM", Qt::CaseInsensitive) == 0);
        } else if (token.type == Token::Type::Close && !sums.isEmpty()) {
            sums.removeLast();
        } else if (token.type == Token::Type::Reference) {
            arguments[size_t(i)]
                = !sums.isEmpty() && sums.last()
                  && (neighbour(i, -1) == Token::Type::Open || neighbour(i, -1) == Token::Type::Separator)
                  && (neighbour(i, 1) == Token::Type::Close || neighbour(i, 1) == Token::Type::Separator);
        }
    }
    return arguments;
}

// A shape of placed formulas: its tokens, spaces kept, as the texts between references (the
// tokens' own texts, as a formula's placing writes them) and its references.
struct PlacedShape
{
    struct Piece
    {
        QString text;          // between references
        qsizetype ref = -1;    // else the token of a reference
        bool placed = false;   // a reference on the formula's own sheet, of rows
        bool argument = false; // standing alone as an argument of SUM: it may be split
    };
    std::shared_ptr<ParsedShape> parsed;
    QList<Piece> pieces;
};

QList<PlacedShape::Piece> piecesOf(const QList<Token> &tokens)
{
    QList<PlacedShape::Piece> pieces;
    const std::vector<bool> arguments = sumArguments(tokens);
    QString text;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.type != Token::Type::Reference) {
            text += token.text;
            continue;
        }
        if (!text.isEmpty()) {
            pieces.append({std::exchange(text, QString()), -1, false, false});
        }
        const Ref &ref = token.ref;
        pieces.append({QString(), i, !ref.hasSheet && !ref.invalid && ref.kind != Ref::Kind::Columns,
                       arguments[size_t(i)]});
    }
    if (!text.isEmpty()) {
        pieces.append({text, -1, false, false});
    }
    return pieces;
}

std::shared_ptr<const PlacedShape> placedShape(QStringView shape, int count)
{
    auto placed = std::make_shared<PlacedShape>();
    placed->parsed = parseShape(shape, count, true);
    if (placed->parsed->parameterized) {
        placed->pieces = piecesOf(placed->parsed->tokens);
    }
    return placed;
}

// The formula of `tokens` in `pieces`, with its row numbers `rows` (none for tokens of a formula
// parsed as itself), placed.
std::optional<QString> placedPieces(const QList<Token> &tokens, const QList<PlacedShape::Piece> &pieces,
                                    const int *rows, qsizetype size, const Spans &spans)
{
    QString text;
    text.reserve(size + 16);
    for (const PlacedShape::Piece &piece : pieces) {
        if (piece.ref < 0) {
            text += piece.text;
            continue;
        }
        const Ref &ref = tokens.at(piece.ref).ref;
        const int r1 = ref.rowParam1 >= 0 ? rows[ref.rowParam1] : ref.r1;
        const int r2 = ref.rowParam2 >= 0 ? rows[ref.rowParam2] : ref.r2;
        if (!piece.placed) {
            appendA1(text, ref, ref.hasSheet ? &ref.sheet : nullptr, r1, r2);
            continue;
        }
        const QList<WorkbookFormula::RowSpan> parts = spans(std::min(r1, r2), std::max(r1, r2));
        if (parts.isEmpty() || (parts.size() > 1 && (!piece.argument || ref.kind == Ref::Kind::Cell))) {
            return std::nullopt;
        }
        const bool down = r1 <= r2;
        for (qsizetype k = 0; k < parts.size(); ++k) {
            const WorkbookFormula::RowSpan &part = parts.at(k);
            if (k > 0) {
                text += QLatin1Char(',');
            }
            const int first = down ? part.first : part.last;
            const int last = ref.kind == Ref::Kind::Cell ? first : down ? part.last : part.first;
            appendA1(text, ref, part.sheet.isEmpty() ? nullptr : &part.sheet, first, last);
        }
    }
    return text;
}

// The formula placed token by token, parsed as itself: one whose shape cannot stand for it.
std::optional<QString> placedByTokens(const QString &formula, const Spans &spans)
{
    std::optional<QList<Token>> tokens;
    {
        const PlannedRows planned;
        tokens = tokenize(formula, Notation::A1);
    }
    if (!tokens) {
        return formula;
    }
    return placedPieces(*tokens, piecesOf(*tokens), nullptr, formula.size(), spans);
}

std::optional<WorkbookValue> run(const QList<Token> &tokens, const int *rows,
                                 const WorkbookFormula::CellReader &reader)
{
    try {
        return Evaluator(tokens, rows, reader).run();
    } catch (const NotWorkedOut &) {
        return std::nullopt;
    } catch (const TooDeep &) {
        return WorkbookValue::error(QStringLiteral("#VALUE!"));
    }
}

} // namespace

std::optional<QString>
WorkbookFormula::rowsPlaced(const QString &formula,
                            const std::function<QList<RowSpan>(int first, int last)> &spans)
{
    // Past a sheet's last row every formula of a report is placed, a few shapes over and over:
    // each shape is parsed once, and its formulas differ in their row numbers alone.
    thread_local QString shape;
    thread_local QHash<QString, std::shared_ptr<const PlacedShape>> shapes;
    RowNumbers rows;
    std::shared_ptr<const PlacedShape> placed;
    {
        const PlannedRows planned;
        if (shapeOf(formula, shape, &rows)) {
            auto known = shapes.constFind(shape);
            if (known == shapes.cend()) {
                if (shapes.size() >= 4096) {
                    shapes.clear();
                }
                known = shapes.insert(shape, placedShape(shape, int(rows.size())));
            }
            placed = *known;
        }
    }
    if (placed && placed->parsed->parameterized) {
        return placedPieces(placed->parsed->tokens, placed->pieces, rows.constData(), formula.size(), spans);
    }
    return placedByTokens(formula, spans);
}

namespace {

// A report's formulas are a few shapes over and over, one row after another: each shape is
// parsed once.
std::shared_ptr<const ParsedShape> parsedShape(const QString &shape, int count)
{
    thread_local QHash<QString, std::shared_ptr<const ParsedShape>> shapes;
    auto known = shapes.constFind(shape);
    if (known == shapes.cend()) {
        if (shapes.size() >= 4096) {
            shapes.clear();
        }
        known = shapes.insert(shape, parseShape(shape, count));
    }
    return *known;
}

} // namespace

struct WorkbookFormula::RowSeries
{
    std::shared_ptr<const ParsedShape> parsed;
    RowNumbers rows;                 // of the first formula
    QVarLengthArray<bool, 16> moves; // the rows that follow the formula's row
};

std::shared_ptr<const WorkbookFormula::RowSeries> WorkbookFormula::rowSeries(const QString &formula,
                                                                             const QString &below)
{
    if (t_lastRow != MaxRows) {
        return nullptr;
    }
    // Each row number of the two is the same or one more: those one more are the rows that
    // follow, and while they stay on the sheet the shape stays the same (their digits are never
    // 0 first nor more than a sheet's rows take).
    QString shape;
    QString shapeBelow;
    auto series = std::make_shared<RowSeries>();
    RowNumbers rowsBelow;
    if (!shapeOf(formula, shape, &series->rows) || !shapeOf(below, shapeBelow, &rowsBelow)
        || shape != shapeBelow || rowsBelow.size() != series->rows.size()) {
        return nullptr;
    }
    for (qsizetype k = 0; k < rowsBelow.size(); ++k) {
        const int step = rowsBelow[k] - series->rows[k];
        if (step != 0 && step != 1) {
            return nullptr;
        }
        series->moves.append(step == 1);
    }
    series->parsed = parsedShape(shape, int(series->rows.size()));
    return series->parsed->parameterized ? series : nullptr;
}

bool WorkbookFormula::covers(const RowSeries &series, int steps)
{
    if (t_lastRow != MaxRows) {
        return false;
    }
    for (qsizetype k = 0; k < series.rows.size(); ++k) {
        const qint64 row = qint64(series.rows[k]) + (series.moves[k] ? steps : 0);
        if (row < 1 || row > MaxRows) {
            return false;
        }
    }
    return true;
}

std::optional<WorkbookValue> WorkbookFormula::evaluate(const RowSeries &series, int steps,
                                                       const CellReader &reader)
{
    RowNumbers rows = series.rows;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        rows[k] += series.moves[k] ? steps : 0;
    }
    return run(series.parsed->tokens, rows.constData(), reader);
}

std::optional<WorkbookValue> WorkbookFormula::evaluate(const QString &formula, const CellReader &reader)
{
    // The shape's scratch text is free again once its parse is found, before any cell is read
    // (reading a cell may work out another formula here).
    thread_local QString shape;
    RowNumbers rows;
    if (t_lastRow == MaxRows && shapeOf(formula, shape, &rows)) {
        const std::shared_ptr<const ParsedShape> parsed = parsedShape(shape, int(rows.size()));
        if (parsed->parameterized) {
            return run(parsed->tokens, rows.constData(), reader);
        }
    }
    auto tokens = tokenize(formula, Notation::A1);
    if (!tokens) {
        return std::nullopt;
    }
    tokens->removeIf([](const Token &token) { return token.type == Token::Type::Space; });
    return run(*tokens, nullptr, reader);
}

int WorkbookFormula::levelsInUse()
{
    return t_levels;
}

double WorkbookFormula::roundHalfAway(double value, int digits)
{
    return Rounding::round(value, digits);
}
