#include "DatabaseFailure.h"

#include "platform/core/Error.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

// A kind: the SQL states that name it (PostgreSQL, a state ending in '*' names its class) and
// the words of the provider's text that name it where there is no state (SQLite, and libpq's own
// failures, which come without one).
struct Rule
{
    DatabaseFailure kind;
    QStringList states;
    QStringList words;
};

const QList<Rule> &rules()
{
    static const QList<Rule> table{
        {DatabaseFailure::Duplicate,
         {QStringLiteral("23505")},
         {QStringLiteral("UNIQUE constraint failed"), QStringLiteral("PRIMARY KEY constraint failed")}},
        {DatabaseFailure::TooLong, {QStringLiteral("22001")}, {QStringLiteral("string or blob too big")}},
        {DatabaseFailure::Missing, {QStringLiteral("23502")}, {QStringLiteral("NOT NULL constraint failed")}},
        {DatabaseFailure::OutOfRange, {QStringLiteral("22003")}, {}},
        {DatabaseFailure::InvalidValue,
         {QStringLiteral("23514"), QStringLiteral("22P02"), QStringLiteral("22007"), QStringLiteral("22008"),
          QStringLiteral("22018")},
         {QStringLiteral("CHECK constraint failed"), QStringLiteral("datatype mismatch")}},
        {DatabaseFailure::RelatedRow,
         {QStringLiteral("23503")},
         {QStringLiteral("FOREIGN KEY constraint failed")}},
        {DatabaseFailure::LockTimeout,
         {QStringLiteral("55P03")},
         {QStringLiteral("database is locked"), QStringLiteral("database table is locked")}},
        {DatabaseFailure::Conflict, {QStringLiteral("40001"), QStringLiteral("40P01")}, {}},
        {DatabaseFailure::ConnectionLost,
         {QStringLiteral("08*"), QStringLiteral("57P01"), QStringLiteral("57P02"), QStringLiteral("57P03")},
         {QStringLiteral("unable to open database file"), QStringLiteral("server closed the connection"),
          QStringLiteral("no connection to the server"), QStringLiteral("could not connect to server")}},
    };
    return table;
}

bool isSqlite(const ProviderError &error)
{
    return error.source.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0;
}

// The SQL state: PostgreSQL gives it as its native code where no state was kept; SQLite's codes
// are numbers of its own, never states.
QString sqlStateOf(const ProviderError &error)
{
    if (!error.sqlState.isEmpty()) {
        return error.sqlState;
    }
    static const QRegularExpression state(QStringLiteral("^[0-9A-Z]{5}$"));
    return !isSqlite(error) && state.match(error.nativeError).hasMatch() ? error.nativeError : QString();
}

bool names(const Rule &rule, const QString &state)
{
    return std::any_of(rule.states.cbegin(), rule.states.cend(), [&state](const QString &s) {
        return s.endsWith(QLatin1Char('*')) ? state.startsWith(s.chopped(1)) : state == s;
    });
}

} // namespace

DatabaseFailure failureOf(const ProviderError &error)
{
    const QString state = sqlStateOf(error);
    for (const Rule &rule : rules()) {
        const bool named
            = state.isEmpty() ? std::any_of(rule.words.cbegin(), rule.words.cend(),
                                            [&error](const QString &words) {
                                                return error.description.contains(words, Qt::CaseInsensitive);
                                            })
                              : names(rule, state);
        if (named) {
            return rule.kind;
        }
    }
    return DatabaseFailure::None;
}

DatabaseFailure failureOf(const QList<ProviderError> &errors)
{
    for (const ProviderError &error : errors) {
        if (const DatabaseFailure kind = failureOf(error); kind != DatabaseFailure::None) {
            return kind;
        }
    }
    return DatabaseFailure::None;
}

DatabaseFailure failureOf(const Error &error)
{
    return failureOf(error.providerErrors());
}

QString withoutStatement(const QString &text)
{
    // What quotes the statement runs to the end of its line (or of the text, run together).
    static const QRegularExpression quoting(
        QStringLiteral("(\\s+at or near \\\"|\\s*\\b(LINE \\d+|DETAIL|QUERY|STATEMENT|CONTEXT):).*$"));
    static const QRegularExpression caret(QStringLiteral("^\\s*\\^\\s*$"));
    QStringList kept;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype at = line.indexOf(quoting);
        if (at == 0 || caret.match(line).hasMatch()) {
            continue;
        }
        kept << (at < 0
                     ? line
                     : line.left(at) + (line.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString()));
    }
    return kept.join(QLatin1Char('\n'));
}
