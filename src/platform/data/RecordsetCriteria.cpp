#include "RecordsetCriteria.h"

#include "SqlDialect.h"
#include "platform/core/Error.h"

#include <cmath>

namespace {

enum class Kind { Text, Number, Date, Bool, Binary, Any };

Kind kindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::QByteArray:
        return Kind::Binary;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Any;
    }
}

Kind kindOfValue(const QVariant &v)
{
    const Kind k = kindOf(v.metaType());
    return k == Kind::Any ? Kind::Text : k;
}

inline char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// The text of a value without copying when it already holds one.
QStringView textOf(const QVariant &v, QString &scratch)
{
    if (v.typeId() == QMetaType::QString) {
        return *static_cast<const QString *>(v.constData());
    }
    scratch = v.toString();
    return scratch;
}

bool numberOf(const QVariant &v, double *out)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        *out = v.toBool() ? 1 : 0;
        return true;
    case QMetaType::QString: {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default: {
        bool ok = false;
        *out = v.toDouble(&ok);
        return ok;
    }
    }
}

QDateTime dateOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QString:
        return SqlDialect::parseDateText(v.toString());
    default:
        return QDateTime();
    }
}

template<typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// LIKE with % or * for any run of characters; A-Z compare without regard to case.
class LikePattern
{
public:
    explicit LikePattern(const QString &pattern)
    {
        QString part;
        for (QChar c : pattern) {
            if (c == QLatin1Char('%') || c == QLatin1Char('*')) {
                m_parts.append(part);
                part.clear();
            } else {
                part.append(QChar(foldAscii(c.unicode())));
            }
        }
        m_parts.append(part);
    }

    bool matches(QStringView text) const
    {
        if (m_parts.size() == 1) {
            return text.size() == m_parts.first().size() && at(text, 0, m_parts.first());
        }
        const QString &first = m_parts.first();
        const QString &last = m_parts.last();
        if (text.size() < first.size() + last.size() || !at(text, 0, first)
            || !at(text, text.size() - last.size(), last)) {
            return false;
        }
        // Middle parts in order, each at its first place after the previous one.
        qsizetype from = first.size();
        const qsizetype end = text.size() - last.size();
        for (qsizetype i = 1; i + 1 < m_parts.size(); ++i) {
            const qsizetype found = find(text, from, end, m_parts.at(i));
            if (found < 0) {
                return false;
            }
            from = found + m_parts.at(i).size();
        }
        return true;
    }

private:
    static bool at(QStringView text, qsizetype pos, const QString &part)
    {
        const char16_t *t = text.utf16() + pos;
        const char16_t *p = QStringView(part).utf16();
        for (qsizetype i = 0; i < part.size(); ++i) {
            if (foldAscii(t[i]) != p[i]) {
                return false;
            }
        }
        return true;
    }
    static qsizetype find(QStringView text, qsizetype from, qsizetype end, const QString &part)
    {
        for (qsizetype pos = from; pos + part.size() <= end; ++pos) {
            if (at(text, pos, part)) {
                return pos;
            }
        }
        return -1;
    }

    QStringList m_parts; // folded text between the wildcards
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, IsNotNull };

// A literal in every form a comparison may need; which forms exist depends on how it was written.
struct Literal
{
    bool isNull = false;
    QString text;
    bool hasNumber = false;
    double number = 0;
    QDateTime date;
    bool hasBool = false;
    bool boolean = false;
};

struct Comparison
{
    int field = -1;
    Kind kind = Kind::Any;
    Op op = Op::Eq;
    Literal literal;
    std::unique_ptr<LikePattern> like;

    bool test(const QVariant &v) const
    {
        if (op == Op::IsNull) {
            return v.isNull();
        }
        if (op == Op::IsNotNull) {
            return !v.isNull();
        }
        if (v.isNull()) {
            return false;
        }
        QString scratch;
        if (like) {
            return like->matches(textOf(v, scratch));
        }
        Kind k = kind;
        if (k == Kind::Any) {
            k = kindOfValue(v);
            // A column of no declared type: fall back to text when the literal has no such form.
            if ((k == Kind::Number && !literal.hasNumber) || (k == Kind::Date && !literal.date.isValid())
                || (k == Kind::Bool && !literal.hasBool) || k == Kind::Binary) {
                k = Kind::Text;
            }
        }
        int c = 0;
        switch (k) {
        case Kind::Number: {
            double n = 0;
            if (!numberOf(v, &n)) {
                return false;
            }
            c = threeWay(n, literal.number);
            break;
        }
        case Kind::Date: {
            const QDateTime d = dateOf(v);
            if (!d.isValid()) {
                return false;
            }
            c = threeWay(d, literal.date);
            break;
        }
        case Kind::Bool:
            c = threeWay(v.toBool(), literal.boolean);
            break;
        default:
            c = RecordsetSort::compareText(textOf(v, scratch), literal.text);
            break;
        }
        switch (op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        default:
            return false;
        }
    }
};

enum class Tok { End, Name, String, Number, Date, Operator, LParen, RParen, Comma };

struct Token
{
    Tok type = Tok::End;
    QString text; // name, string contents, number or date text, operator
};

Error syntaxError(const QString &what, const QString &text, const QString &reason)
{
    return Error(ErrorNumber::InvalidArgument, QStringLiteral("Recordset"),
                 QStringLiteral("The %1 \"%2\" cannot be used: %3.").arg(what, text, reason));
}

// Splits criteria or a sort list into tokens.
class Lexer
{
public:
    Lexer(const QString &text, const QString &what)
        : m_text(text)
        , m_what(what)
    {}

    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        while (true) {
            Token t = next();
            out.push_back(t);
            if (t.type == Tok::End) {
                return out;
            }
        }
    }

private:
    Token next()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace()) {
            ++m_pos;
        }
        if (m_pos >= m_text.size()) {
            return {Tok::End, {}};
        }
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('(')) {
            ++m_pos;
            return {Tok::LParen, QStringLiteral("(")};
        }
        if (c == QLatin1Char(')')) {
            ++m_pos;
            return {Tok::RParen, QStringLiteral(")")};
        }
        if (c == QLatin1Char(',')) {
            ++m_pos;
            return {Tok::Comma, QStringLiteral(",")};
        }
        if (c == QLatin1Char('\'')) {
            return quoted();
        }
        if (c == QLatin1Char('#')) {
            const qsizetype close = m_text.indexOf(QLatin1Char('#'), m_pos + 1);
            if (close < 0) {
                throw syntaxError(m_what, m_text, QStringLiteral("a date is not closed with #"));
            }
            Token t{Tok::Date, m_text.mid(m_pos + 1, close - m_pos - 1).trimmed()};
            m_pos = close + 1;
            return t;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype close = m_text.indexOf(QLatin1Char(']'), m_pos + 1);
            if (close < 0) {
                throw syntaxError(m_what, m_text, QStringLiteral("a field name is not closed with ]"));
            }
            Token t{Tok::Name, m_text.mid(m_pos + 1, close - m_pos - 1)};
            m_pos = close + 1;
            return t;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            ++m_pos;
            if (m_pos < m_text.size()) {
                const QChar d = m_text.at(m_pos);
                if ((c == QLatin1Char('<') && (d == QLatin1Char('>') || d == QLatin1Char('=')))
                    || (c == QLatin1Char('>') && d == QLatin1Char('='))) {
                    op.append(d);
                    ++m_pos;
                }
            }
            return {Tok::Operator, op};
        }
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')) {
            return number();
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size()
                   && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')
                       || m_text.at(m_pos) == QLatin1Char('$'))) {
                ++m_pos;
            }
            return {Tok::Name, m_text.mid(start, m_pos - start)};
        }
        throw syntaxError(m_what, m_text, QStringLiteral("unexpected character '%1'").arg(c));
    }

    Token quoted()
    {
        QString value;
        ++m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('\'')) {
                if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                    value.append(c);
                    ++m_pos;
                    continue;
                }
                return {Tok::String, value};
            }
            value.append(c);
        }
        throw syntaxError(m_what, m_text, QStringLiteral("a text value is not closed with '"));
    }

    Token number()
    {
        const qsizetype start = m_pos;
        if (m_text.at(m_pos) == QLatin1Char('-') || m_text.at(m_pos) == QLatin1Char('+')) {
            ++m_pos;
        }
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            const bool exponentSign
                = (c == QLatin1Char('-') || c == QLatin1Char('+')) && m_pos > start
                  && (m_text.at(m_pos - 1) == QLatin1Char('e') || m_text.at(m_pos - 1) == QLatin1Char('E'));
            if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E')
                  || exponentSign)) {
                break;
            }
            ++m_pos;
        }
        const QString text = m_text.mid(start, m_pos - start);
        bool ok = false;
        text.toDouble(&ok);
        if (!ok) {
            throw syntaxError(m_what, m_text, QStringLiteral("\"%1\" is not a number").arg(text));
        }
        return {Tok::Number, text};
    }

    const QString &m_text;
    QString m_what;
    qsizetype m_pos = 0;
};

bool isKeyword(const Token &t, const char *word)
{
    return t.type == Tok::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString canonicalNumberText(double n)
{
    if (std::floor(n) == n && std::fabs(n) < 1e15) {
        return QString::number(static_cast<qlonglong>(n));
    }
    return QString::number(n, 'g', 15);
}

} // namespace

struct RecordsetCriteria::Node
{
    enum class Type { And, Or, Compare } type = Type::Compare;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    Comparison comparison;

    bool eval(const QVariant *row) const
    {
        switch (type) {
        case Type::And:
            return left->eval(row) && right->eval(row);
        case Type::Or:
            return left->eval(row) || right->eval(row);
        case Type::Compare:
            break;
        }
        return comparison.test(row[comparison.field]);
    }
};

namespace {

using Node = RecordsetCriteria::Node;

class Parser
{
public:
    Parser(const QString &text, bool allowLogic, const RecordsetFieldLookup &fields)
        : m_text(text)
        , m_allowLogic(allowLogic)
        , m_fields(fields)
        , m_tokens(Lexer(text, QStringLiteral("criteria")).tokens())
    {}

    std::unique_ptr<Node> parse()
    {
        std::unique_ptr<Node> root = m_allowLogic ? orExpression() : comparison();
        if (peek().type != Tok::End) {
            fail(m_allowLogic ? QStringLiteral("unexpected \"%1\"").arg(peek().text)
                              : QStringLiteral("only one comparison can be searched for"));
        }
        return root;
    }

private:
    [[noreturn]] void fail(const QString &reason) const
    {
        throw syntaxError(QStringLiteral("criteria"), m_text, reason);
    }
    const Token &peek() const { return m_tokens.at(m_pos); }
    Token take() { return m_tokens.at(m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos); }

    std::unique_ptr<Node> orExpression()
    {
        auto left = andExpression();
        while (isKeyword(peek(), "OR")) {
            take();
            auto node = std::make_unique<Node>();
            node->type = Node::Type::Or;
            node->left = std::move(left);
            node->right = andExpression();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> andExpression()
    {
        auto left = factor();
        while (isKeyword(peek(), "AND")) {
            take();
            auto node = std::make_unique<Node>();
            node->type = Node::Type::And;
            node->left = std::move(left);
            node->right = factor();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> factor()
    {
        if (peek().type == Tok::LParen) {
            take();
            auto inner = orExpression();
            if (take().type != Tok::RParen) {
                fail(QStringLiteral("a parenthesis is not closed"));
            }
            return inner;
        }
        return comparison();
    }

    std::unique_ptr<Node> comparison()
    {
        const Token name = take();
        if (name.type != Tok::Name) {
            fail(name.type == Tok::End ? QStringLiteral("a field name is missing")
                                       : QStringLiteral("\"%1\" is not a field name").arg(name.text));
        }
        auto node = std::make_unique<Node>();
        Comparison &cmp = node->comparison;
        cmp.field = m_fields.indexOf(name.text);
        if (cmp.field < 0) {
            fail(QStringLiteral("there is no field \"%1\"").arg(name.text));
        }
        const QMetaType type = m_fields.types.value(cmp.field);
        cmp.kind = kindOf(type);

        const Token op = take();
        if (isKeyword(op, "IS")) {
            bool negated = false;
            if (isKeyword(peek(), "NOT")) {
                take();
                negated = true;
            }
            if (!isKeyword(take(), "NULL")) {
                fail(QStringLiteral("IS must be followed by NULL or NOT NULL"));
            }
            cmp.op = negated ? Op::IsNotNull : Op::IsNull;
            return node;
        }
        if (isKeyword(op, "LIKE")) {
            const Token pattern = take();
            if (pattern.type != Tok::String) {
                fail(QStringLiteral("LIKE needs a text in quotes"));
            }
            if (cmp.kind == Kind::Binary) {
                fail(QStringLiteral("the binary field \"%1\" cannot be compared").arg(name.text));
            }
            cmp.op = Op::Like;
            cmp.like = std::make_unique<LikePattern>(pattern.text);
            return node;
        }
        if (op.type != Tok::Operator) {
            fail(op.type == Tok::End ? QStringLiteral("a comparison operator is missing")
                                     : QStringLiteral("\"%1\" is not a comparison operator").arg(op.text));
        }
        static const QHash<QString, Op> ops{
            {QStringLiteral("="), Op::Eq}, {QStringLiteral("<>"), Op::Ne}, {QStringLiteral("<"), Op::Lt},
            {QStringLiteral(">"), Op::Gt}, {QStringLiteral("<="), Op::Le}, {QStringLiteral(">="), Op::Ge},
        };
        cmp.op = ops.value(op.text);
        cmp.literal = literal(take(), cmp.kind);
        if (cmp.literal.isNull) {
            if (cmp.op != Op::Eq && cmp.op != Op::Ne) {
                fail(QStringLiteral("Null can only be compared with = or <>"));
            }
            cmp.op = cmp.op == Op::Eq ? Op::IsNull : Op::IsNotNull;
            return node;
        }
        checkFits(cmp, name.text);
        return node;
    }

    // The literal compared with a field of `kind`.
    Literal literal(const Token &t, Kind kind)
    {
        Literal lit;
        switch (t.type) {
        case Tok::String: {
            lit.text = t.text;
            bool ok = false;
            lit.number = t.text.trimmed().toDouble(&ok);
            lit.hasNumber = ok;
            // Only a date field, or one typed by its values, reads a text as a date: the parse
            // costs more than a whole find through a picker's list.
            if (kind == Kind::Date || kind == Kind::Any) {
                lit.date = SqlDialect::parseDateText(t.text);
            }
            if (t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || t.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                lit.hasBool = true;
                lit.boolean = t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (ok) {
                lit.hasBool = true;
                lit.boolean = lit.number != 0;
            }
            break;
        }
        case Tok::Number:
            lit.number = t.text.toDouble();
            lit.hasNumber = true;
            lit.text = canonicalNumberText(lit.number);
            lit.hasBool = true;
            lit.boolean = lit.number != 0;
            break;
        case Tok::Date:
            lit.date = SqlDialect::parseDateText(t.text);
            if (!lit.date.isValid()) {
                fail(QStringLiteral("#%1# is not a date").arg(t.text));
            }
            lit.text = t.text;
            break;
        case Tok::Name:
            if (isKeyword(t, "NULL")) {
                lit.isNull = true;
                break;
            }
            fail(QStringLiteral("\"%1\" is not a value (texts go in quotes)").arg(t.text));
        case Tok::End:
            fail(QStringLiteral("a value is missing"));
        default:
            fail(QStringLiteral("\"%1\" is not a value").arg(t.text));
        }
        return lit;
    }

    void checkFits(const Comparison &cmp, const QString &field) const
    {
        const Literal &lit = cmp.literal;
        bool fits = true;
        switch (cmp.kind) {
        case Kind::Number:
            fits = lit.hasNumber;
            break;
        case Kind::Date:
            fits = lit.date.isValid();
            break;
        case Kind::Bool:
            fits = lit.hasBool;
            break;
        case Kind::Binary:
            fail(QStringLiteral("the binary field \"%1\" cannot be compared").arg(field));
        default:
            break;
        }
        if (!fits) {
            fail(QStringLiteral("the value does not fit the type of the field \"%1\"").arg(field));
        }
    }

    const QString &m_text;
    bool m_allowLogic;
    const RecordsetFieldLookup &m_fields;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

} // namespace

RecordsetCriteria::RecordsetCriteria(const QString &text, bool allowLogic, const RecordsetFieldLookup &fields)
    : m_text(text)
{
    if (text.trimmed().isEmpty()) {
        throw syntaxError(QStringLiteral("criteria"), text, QStringLiteral("they are empty"));
    }
    m_root = Parser(text, allowLogic, fields).parse();
}

RecordsetCriteria::~RecordsetCriteria() = default;
RecordsetCriteria::RecordsetCriteria(RecordsetCriteria &&) noexcept = default;
RecordsetCriteria &RecordsetCriteria::operator=(RecordsetCriteria &&) noexcept = default;

bool RecordsetCriteria::matches(const QVariant *row) const
{
    return m_root->eval(row);
}

RecordsetSort::RecordsetSort(const QString &text, const RecordsetFieldLookup &fields)
{
    const std::vector<Token> tokens = Lexer(text, QStringLiteral("sort order")).tokens();
    size_t i = 0;
    while (tokens.at(i).type != Tok::End) {
        const Token &name = tokens.at(i++);
        if (name.type != Tok::Name) {
            throw syntaxError(QStringLiteral("sort order"), text,
                              QStringLiteral("\"%1\" is not a field name").arg(name.text));
        }
        const int field = fields.indexOf(name.text);
        if (field < 0) {
            throw syntaxError(QStringLiteral("sort order"), text,
                              QStringLiteral("there is no field \"%1\"").arg(name.text));
        }
        bool descending = false;
        if (isKeyword(tokens.at(i), "ASC") || isKeyword(tokens.at(i), "DESC")) {
            descending = isKeyword(tokens.at(i), "DESC");
            ++i;
        }
        m_keys.push_back({field, fields.types.value(field), descending});
        if (tokens.at(i).type == Tok::Comma) {
            ++i;
            if (tokens.at(i).type == Tok::End) {
                throw syntaxError(QStringLiteral("sort order"), text,
                                  QStringLiteral("a field name is missing"));
            }
        } else if (tokens.at(i).type != Tok::End) {
            throw syntaxError(QStringLiteral("sort order"), text,
                              QStringLiteral("unexpected \"%1\"").arg(tokens.at(i).text));
        }
    }
}

int RecordsetSort::compare(const QVariant *a, const QVariant *b) const
{
    for (const Key &key : m_keys) {
        const int c = compareValues(a[key.field], b[key.field], key.type);
        if (c != 0) {
            return key.descending ? -c : c;
        }
    }
    return 0;
}

int RecordsetSort::compareValues(const QVariant &a, const QVariant &b, QMetaType type)
{
    if (a.isNull() || b.isNull()) {
        return int(!a.isNull()) - int(!b.isNull());
    }
    Kind k = kindOf(type);
    if (k == Kind::Any) {
        const Kind ka = kindOfValue(a);
        k = ka == kindOfValue(b) ? ka : Kind::Text;
    }
    switch (k) {
    case Kind::Number: {
        double x = 0;
        double y = 0;
        const bool okA = numberOf(a, &x);
        const bool okB = numberOf(b, &y);
        if (okA && okB) {
            return threeWay(x, y);
        }
        break;
    }
    case Kind::Date: {
        const QDateTime x = dateOf(a);
        const QDateTime y = dateOf(b);
        if (x.isValid() && y.isValid()) {
            return threeWay(x, y);
        }
        break;
    }
    case Kind::Bool:
        return threeWay(a.toBool(), b.toBool());
    case Kind::Binary:
        return threeWay(a.toByteArray(), b.toByteArray());
    default:
        break;
    }
    QString sa;
    QString sb;
    return compareText(textOf(a, sa), textOf(b, sb));
}

int RecordsetSort::compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldAscii(pa[i]);
        const char16_t y = foldAscii(pb[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return threeWay(a.size(), b.size());
}
