#include "CodeListCache.h"

#include "ProgramConnections.h"
#include "platform/data/Connection.h"

#include <QHash>
#include <QSqlDriver>
#include <algorithm>
#include <array>

namespace CodeLists {

namespace {

struct ListQuery
{
    const char *table;
    const char *sql;
};

constexpr int listCount = int(List::UnitsByCode) + 1;

// In the order of List.
constexpr std::array<ListQuery, listCount> queries{{
    {"SHAIQUAN", "SELECT Ma_HQ, Ten_HQ FROM SHAIQUAN WHERE HienThi = -1 ORDER BY Ten_HQ"},
    {"SHAIQUAN", "SELECT Ma_HQ, Ten_HQ FROM SHAIQUAN ORDER BY Ten_HQ"},
    {"SNUOC", "SELECT Ma_Nuoc, Ten_Nuoc FROM SNUOC WHERE HienThi = -1 ORDER BY Ten_Nuoc"},
    {"SNGTE", "SELECT Ma_NT, Ten_NT FROM SNGTE"},
    {"SNGTE", "SELECT Ma_NT, Ten_NT FROM SNGTE ORDER BY Ten_NT"},
    {"SLHINHMD", "SELECT Ma_LH, Ten_LH FROM SLHINHMD"},
    {"SLHINHMD", "SELECT Ma_LH, Ten_LH FROM SLHINHMD WHERE Ma_LH LIKE 'N%'"},
    {"SLHINHMD", "SELECT Ma_LH, Ten_LH FROM SLHINHMD WHERE Ma_LH LIKE 'X%'"},
    {"SDKGH", "SELECT Ma_GH FROM SDKGH"},
    {"SDKGH", "SELECT Ma_GH FROM SDKGH ORDER BY Ma_GH"},
    {"SDVT", "SELECT Ma_DVT, Ten_DVT FROM SDVT"},
    {"SDVT", "SELECT Ma_DVT, Ten_DVT FROM SDVT ORDER BY Ma_DVT"},
}};
static_assert(std::all_of(queries.begin(), queries.end(),
                          [](const ListQuery &q) { return q.sql != nullptr; }),
              "every list has its query");

QString sqlOf(List list)
{
    return QString::fromLatin1(queries[std::size_t(list)].sql);
}

struct Entry
{
    RecordsetPtr rows;
    // Built on the first look-up by code.
    std::optional<QHash<QString, QString>> names;
};

using Lists = std::array<Entry, listCount>;

// One set of lists per open connection, keyed by the driver of that opening: closing the
// connection destroys the driver and its lists with it, and a reopened connection has a new one.
QHash<const QSqlDriver *, Lists> &cache()
{
    // Never destroyed: a connection that outlives main (a static one) still removes its lists
    // as its driver goes.
    static auto *lists = new QHash<const QSqlDriver *, Lists>;
    return *lists;
}

// The lists of the connection; nullptr while it is closed (nothing is kept then).
Lists *listsOf(Connection &connection)
{
    if (!connection.isOpen()) {
        return nullptr;
    }
    const QSqlDriver *driver = connection.database().driver();
    if (!driver) {
        return nullptr;
    }
    auto it = cache().find(driver);
    if (it == cache().end()) {
        it = cache().insert(driver, Lists{});
        QObject::connect(driver, &QObject::destroyed, [driver] { cache().remove(driver); });
    }
    return &it.value();
}

Entry *entryOf(List list, Connection &connection)
{
    Lists *lists = listsOf(connection);
    return lists ? &(*lists)[std::size_t(list)] : nullptr;
}

// Keeps freshly read rows as the list's entry; `unkept` holds them while the connection is closed.
// The entry is looked up after the reading, which may have run other code.
Entry &keep(List list, Connection &connection, RecordsetPtr read, Entry &unkept)
{
    Entry *entry = entryOf(list, connection);
    if (!entry) {
        entry = &unkept;
    }
    entry->rows = std::move(read);
    entry->names.reset();
    return *entry;
}

// The list's entry with its rows read.
Entry &readEntry(List list, Connection &connection, Entry &unkept)
{
    if (Entry *entry = entryOf(list, connection); entry && entry->rows) {
        return *entry;
    }
    return keep(list, connection, Recordset::open(connection, sqlOf(list)), unkept);
}

const QHash<QString, QString> &namesOf(Entry &entry)
{
    if (!entry.names) {
        QHash<QString, QString> names;
        const RecordsetPtr walk = entry.rows->clone();
        const int nameColumn = walk->fieldCount() > 1 ? 1 : 0;
        for (; !walk->eof(); walk->moveNext()) {
            // The first row of a code wins, as a walk from the top finds it.
            const QString code = walk->value(0).toString();
            if (!names.contains(code)) {
                names.insert(code, walk->value(nameColumn).toString());
            }
        }
        entry.names = std::move(names);
    }
    return *entry.names;
}

} // namespace

QString tableOf(List list)
{
    return QString::fromLatin1(queries[std::size_t(list)].table);
}

RecordsetPtr rows(List list, Connection &connection)
{
    Entry unkept;
    return readEntry(list, connection, unkept).rows->clone();
}

RecordsetPtr rows(List list, Connection &connection,
                  const std::function<RecordsetPtr(const QString &sql)> &read)
{
    if (Entry *entry = entryOf(list, connection); entry && entry->rows) {
        return entry->rows->clone();
    }
    RecordsetPtr rows = read(sqlOf(list));
    if (!rows) {
        return nullptr;
    }
    Entry unkept;
    return keep(list, connection, std::move(rows), unkept).rows->clone();
}

std::optional<QString> nameOf(List list, const QString &code, Connection &connection)
{
    Entry unkept;
    const QHash<QString, QString> &names = namesOf(readEntry(list, connection, unkept));
    const auto it = names.constFind(code);
    if (it == names.constEnd()) {
        return std::nullopt;
    }
    return it.value();
}

std::optional<QString> nameOf(List list, const QString &code)
{
    return nameOf(list, code, gConn());
}

void refresh(const QString &table)
{
    for (Lists &lists : cache()) {
        for (std::size_t i = 0; i < lists.size(); ++i) {
            if (table.compare(QLatin1String(queries[i].table), Qt::CaseInsensitive) == 0) {
                lists[i] = Entry{};
            }
        }
    }
}

void clear()
{
    for (Lists &lists : cache()) {
        lists = Lists{};
    }
}

} // namespace CodeLists
