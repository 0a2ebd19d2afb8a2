#include "SystemFunctions.h"

#include "platform/core/Error.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqlFunctions.h"
#include "platform/text/Tcvn3.h"

#include <QDateTime>
#include <cmath>
#include <mutex>

namespace {

QString source()
{
    return QStringLiteral("SQL function");
}

[[noreturn]] void fail(const QString &text)
{
    throw Error(ErrorNumber::InvalidArgument, source(), text);
}

// A date argument: the stored text form, a day-first text, or Null (invalid result).
QDateTime dateArg(const QVariant &value, const char *function)
{
    if (value.isNull()) {
        return QDateTime();
    }
    const QDateTime dt = SqlDialect::parseDateText(value.toString());
    if (!dt.isValid()) {
        fail(QStringLiteral("%1: '%2' is not a date").arg(QLatin1String(function), value.toString()));
    }
    return dt;
}

qlonglong lengthArg(const QVariant &value, const char *function)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok || n < 0) {
        fail(QStringLiteral("%1: invalid length '%2'").arg(QLatin1String(function), value.toString()));
    }
    return qlonglong(n);
}

enum class Part { Day, Month, Year };

Part partArg(const QVariant &value, const char *function)
{
    const QString part = value.toString().trimmed().toLower();
    if (part == QLatin1String("day")) {
        return Part::Day;
    }
    if (part == QLatin1String("month")) {
        return Part::Month;
    }
    if (part == QLatin1String("year")) {
        return Part::Year;
    }
    fail(QStringLiteral("%1: unknown date part '%2'").arg(QLatin1String(function), value.toString()));
}

QVariant datePart(const QVariantList &args, const char *function, int (QDate::*part)() const)
{
    const QDateTime d = dateArg(args.at(0), function);
    return d.isValid() ? QVariant(qlonglong((d.date().*part)())) : QVariant();
}

// "05/01/2024": the day and month padded to two digits, as DAY, MONTH and YEAR joined give it.
QString dayFirst(const QDate &date)
{
    QString text;
    text.reserve(10);
    const auto twoDigits = [&text](int n) {
        text += QChar(u'0' + n / 10);
        text += QChar(u'0' + n % 10);
    };
    twoDigits(date.day());
    text += u'/';
    twoDigits(date.month());
    text += u'/';
    text += QString::number(date.year());
    return text;
}

QStringList sql(const char *text)
{
    return {QString::fromLatin1(text)};
}

// TCVN3 -> Unicode on PostgreSQL: translate() over the characters the table maps.
QStringList tcvnDefinition()
{
    QString from;
    QString to;
    for (int code = 1; code < 256; ++code) {
        const QString c{QChar(char16_t(code))};
        const QString u = Tcvn3::toUnicode(c);
        if (u != c && u.size() == 1) {
            from += c;
            to += u;
        }
    }
    const auto quoted = [](QString text) -> QString {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION TCVN2Unicode(s text) RETURNS text LANGUAGE sql IMMUTABLE"
                       " AS $$ SELECT translate(s, %1, %2) $$")
            .arg(quoted(from), quoted(to))};
}

} // namespace

void SystemFunctions::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        SqlFunctions::add({QStringLiteral("TCVN2Unicode"), 1,
                           [](const QVariantList &a) {
                               return a.at(0).isNull() ? QVariant()
                                                       : QVariant(Tcvn3::toUnicode(a.at(0).toString()));
                           },
                           tcvnDefinition, true});

        SqlFunctions::add(
            {QStringLiteral("GETDATE"), 0,
             [](const QVariantList &) { return QVariant(QDateTime::currentDateTime()); },
             [] {
                 return sql("CREATE OR REPLACE FUNCTION GETDATE() RETURNS timestamp LANGUAGE sql"
                            " VOLATILE AS $$ SELECT date_trunc('second', clock_timestamp())::timestamp $$");
             },
             false});

        SqlFunctions::add({QStringLiteral("YEAR"), 1,
                           [](const QVariantList &a) { return datePart(a, "YEAR", &QDate::year); },
                           [] {
                               return sql(
                                   "CREATE OR REPLACE FUNCTION YEAR(d timestamp) RETURNS integer LANGUAGE sql"
                                   " IMMUTABLE AS $$ SELECT EXTRACT(YEAR FROM d)::integer $$");
                           },
                           true});
        SqlFunctions::add(
            {QStringLiteral("MONTH"), 1,
             [](const QVariantList &a) { return datePart(a, "MONTH", &QDate::month); },
             [] {
                 return sql("CREATE OR REPLACE FUNCTION MONTH(d timestamp) RETURNS integer LANGUAGE sql"
                            " IMMUTABLE AS $$ SELECT EXTRACT(MONTH FROM d)::integer $$");
             },
             true});
        SqlFunctions::add(
            {QStringLiteral("DAY"), 1, [](const QVariantList &a) { return datePart(a, "DAY", &QDate::day); },
             [] {
                 return sql("CREATE OR REPLACE FUNCTION DAY(d timestamp) RETURNS integer LANGUAGE sql"
                            " IMMUTABLE AS $$ SELECT EXTRACT(DAY FROM d)::integer $$");
             },
             true});

        // The day-first text of a date ("05/01/2024"), as DAY, MONTH and YEAR padded and joined
        // give it: one call a row instead of five, which were most of a report's detail read.
        SqlFunctions::add(
            {QStringLiteral("DMY_TEXT"), 1,
             [](const QVariantList &a) {
                 const QDateTime d = dateArg(a.at(0), "DMY_TEXT");
                 return d.isValid() ? QVariant(dayFirst(d.date())) : QVariant();
             },
             [] {
                 return sql("CREATE OR REPLACE FUNCTION DMY_TEXT(d timestamp) RETURNS text LANGUAGE sql"
                            " IMMUTABLE AS $$ SELECT RIGHT('0' || CAST(DAY(d) AS TEXT), 2) || '/' || "
                            "RIGHT('0' || CAST(MONTH(d) AS TEXT), 2) || '/' || CAST(YEAR(d) AS TEXT) $$");
             },
             true});

        // PostgreSQL has LEFT and RIGHT built in.
        SqlFunctions::add({QStringLiteral("LEFT"),
                           2,
                           [](const QVariantList &a) {
                               if (a.at(0).isNull() || a.at(1).isNull()) {
                                   return QVariant();
                               }
                               return QVariant(a.at(0).toString().left(lengthArg(a.at(1), "LEFT")));
                           },
                           {},
                           true});
        SqlFunctions::add({QStringLiteral("RIGHT"),
                           2,
                           [](const QVariantList &a) {
                               if (a.at(0).isNull() || a.at(1).isNull()) {
                                   return QVariant();
                               }
                               return QVariant(a.at(0).toString().right(lengthArg(a.at(1), "RIGHT")));
                           },
                           {},
                           true});

        SqlFunctions::add({QStringLiteral("LEN"), 1,
                           [](const QVariantList &a) {
                               if (a.at(0).isNull()) {
                                   return QVariant();
                               }
                               QString s = a.at(0).toString();
                               qsizetype n = s.size();
                               while (n > 0 && s.at(n - 1) == u' ') {
                                   --n;
                               }
                               return QVariant(qlonglong(n));
                           },
                           [] {
                               return sql(
                                   "CREATE OR REPLACE FUNCTION LEN(s text) RETURNS integer LANGUAGE sql"
                                   " IMMUTABLE AS $$ SELECT length(rtrim(s, ' ')) $$");
                           },
                           true});

        SqlFunctions::add(
            {QStringLiteral("ISNULL"), 2,
             [](const QVariantList &a) { return a.at(0).isNull() ? a.at(1) : a.at(0); },
             [] {
                 return sql("CREATE OR REPLACE FUNCTION ISNULL(a anycompatible, b anycompatible)"
                            " RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(a, b) $$");
             },
             true});

        SqlFunctions::add(
            {QStringLiteral("DATEDIFF"), 3,
             [](const QVariantList &a) {
                 const QDateTime from = dateArg(a.at(1), "DATEDIFF");
                 const QDateTime to = dateArg(a.at(2), "DATEDIFF");
                 if (!from.isValid() || !to.isValid()) {
                     return QVariant();
                 }
                 const QDate f = from.date();
                 const QDate t = to.date();
                 switch (partArg(a.at(0), "DATEDIFF")) {
                 case Part::Day:
                     return QVariant(qlonglong(f.daysTo(t)));
                 case Part::Month:
                     return QVariant(qlonglong((t.year() - f.year()) * 12 + t.month() - f.month()));
                 case Part::Year:
                     return QVariant(qlonglong(t.year() - f.year()));
                 }
                 return QVariant();
             },
             [] {
                 return sql(
                     "CREATE OR REPLACE FUNCTION DATEDIFF(part text, a timestamp, b timestamp)"
                     " RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN"
                     " IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;"
                     " CASE lower(trim(part))"
                     " WHEN 'day' THEN RETURN b::date - a::date;"
                     " WHEN 'month' THEN RETURN (EXTRACT(YEAR FROM b) - EXTRACT(YEAR FROM a))::integer * 12"
                     " + (EXTRACT(MONTH FROM b) - EXTRACT(MONTH FROM a))::integer;"
                     " WHEN 'year' THEN RETURN (EXTRACT(YEAR FROM b) - EXTRACT(YEAR FROM a))::integer;"
                     " ELSE RAISE EXCEPTION 'DATEDIFF: unknown date part ''%''', part;"
                     " END CASE; END $$");
             },
             true});

        SqlFunctions::add(
            {QStringLiteral("DATEADD"), 3,
             [](const QVariantList &a) {
                 const QDateTime d = dateArg(a.at(2), "DATEADD");
                 if (!d.isValid() || a.at(1).isNull()) {
                     return QVariant();
                 }
                 bool ok = false;
                 // DATEADD counts whole units: fractions are cut off.
                 const double number = a.at(1).toDouble(&ok);
                 if (!ok) {
                     fail(QStringLiteral("DATEADD: '%1' is not a number").arg(a.at(1).toString()));
                 }
                 const int n = int(std::trunc(number));
                 switch (partArg(a.at(0), "DATEADD")) {
                 case Part::Day:
                     return QVariant(d.addDays(n));
                 case Part::Month:
                     return QVariant(d.addMonths(n));
                 case Part::Year:
                     return QVariant(d.addYears(n));
                 }
                 return QVariant();
             },
             [] {
                 return sql("CREATE OR REPLACE FUNCTION DATEADD(part text, n double precision, d timestamp)"
                            " RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN"
                            " IF n IS NULL OR d IS NULL THEN RETURN NULL; END IF;"
                            " CASE lower(trim(part))"
                            " WHEN 'day' THEN RETURN d + make_interval(days => trunc(n)::integer);"
                            " WHEN 'month' THEN RETURN d + make_interval(months => trunc(n)::integer);"
                            " WHEN 'year' THEN RETURN d + make_interval(years => trunc(n)::integer);"
                            " ELSE RAISE EXCEPTION 'DATEADD: unknown date part ''%''', part;"
                            " END CASE; END $$");
             },
             true});
    });
}
