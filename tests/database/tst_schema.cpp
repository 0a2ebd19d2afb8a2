#include "TestDatabase.h"
#include "TestRegistry.h"
#include "database/DatabaseSetup.h"
#include "database/Schema.h"
#include "database/constants.h"
#include "platform/data/SqlDialect.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

namespace {

// One line of the column inventory in tests/data: what the program names, with the type class
// that holds what it stores and the column's place in the table's key.
struct InventoryColumn
{
    QString kind; // "table", "view" or "work" (a work table of the session)
    QString table;
    QString column;
    QString type; // text, integer, real, date, binary
    int keyPosition = 0;
};

QList<InventoryColumn> readInventory()
{
    QString path = QFINDTESTDATA("../data/schema-columns.tsv");
    if (path.isEmpty()) {
        path = qEnvironmentVariable("PARV_SOURCE_DIR") + QStringLiteral("/tests/data/schema-columns.tsv");
    }
    QList<InventoryColumn> columns;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return columns;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() >= 4) {
            columns.append({f.at(0), f.at(1), f.at(2), f.at(3), f.value(4).toInt()});
        }
    }
    return columns;
}

// The type class of a result column as the program reads it.
QString typeClass(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::LongLong:
        return QStringLiteral("integer");
    case QMetaType::Double:
        return QStringLiteral("real");
    case QMetaType::QDateTime:
        return QStringLiteral("date");
    case QMetaType::QString:
        return QStringLiteral("text");
    case QMetaType::QByteArray:
        return QStringLiteral("binary");
    default:
        return QString::fromLatin1(type.name());
    }
}

// Column name (upper case) -> type class of a table, view or work table; empty when it cannot
// be read.
std::map<QString, QString> columnTypes(Connection &c, const QString &table)
{
    std::map<QString, QString> types;
    std::optional<QSqlQuery> q
        = c.select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
    if (!q) {
        return types;
    }
    const QSqlRecord record = q->record();
    for (int i = 0; i < record.count(); ++i) {
        types[record.fieldName(i).toUpper()] = typeClass(c.dialect().columnType(*q, i));
    }
    return types;
}

QStringList upper(const QStringList &names)
{
    QStringList result;
    for (const QString &n : names) {
        result.append(n.toUpper());
    }
    return result;
}

QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) {
        marks.append(QStringLiteral("?"));
    }
    return marks.join(QStringLiteral(", "));
}

QString insertText(const QString &table, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), placeholders(columns.size()));
}

const QVariant kNull = QVariant(QMetaType::fromType<QString>());
const QVariant kNullNumber = QVariant(QMetaType::fromType<int>());

} // namespace

// The schema at the program's version holds every table, column, view and work table the
// program uses, with types that hold what it stores, and the keys and unique codes it relies on.
class tst_Schema : public QObject
{
    Q_OBJECT

private:
    // One new database of each kind, shared by the tests; each test leaves it as it found it.
    std::map<DatabaseKind, std::unique_ptr<TestDatabase>> m_databases;

    TestDatabase &schemaDatabase(DatabaseKind kind)
    {
        auto &db = m_databases[kind];
        if (!db) {
            db = std::make_unique<TestDatabase>(kind, TestDatabase::Contents::Schema);
        }
        return *db;
    }

#define SCHEMA_DATABASE(var, kind)                                                                           \
    TestDatabase &var = schemaDatabase(kind);                                                                \
    if (var.skipped())                                                                                       \
        QSKIP("PostgreSQL tests need PARV_TEST_PG (see scripts/test-postgres)");                             \
    QVERIFY2(var.isOpen(), qPrintable(var.errorText()))

    // Inserts rows in a transaction that is rolled back: the shared database stays unchanged.
    struct Rollback
    {
        Connection &c;
        explicit Rollback(Connection &connection)
            : c(connection)
        {
            c.beginTransaction();
        }
        ~Rollback() { c.rollback(); }
    };

private slots:
    void inventoryIsCreated_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("objects");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *objects : {"table", "view", "work"}) {
                QTest::addRow("%s %s", qPrintable(name), objects) << kind << QString::fromLatin1(objects);
            }
        }
    }
    void inventoryIsCreated()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, objects);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        const QList<InventoryColumn> inventory = readInventory();
        QVERIFY2(!inventory.isEmpty(), "tests/data/schema-columns.tsv not found");

        std::map<QString, QList<InventoryColumn>> byTable;
        for (const InventoryColumn &col : inventory) {
            if (col.kind == objects) {
                byTable[col.table].append(col);
            }
        }
        QVERIFY(!byTable.empty());
        const QStringList permanent = upper(c.dialect().tables(c.database()));

        QStringList faults;
        for (const auto &[table, columns] : byTable) {
            if (objects == QLatin1String("work") && !Schema::program().createWorkTable(c, table)) {
                faults.append(table + QStringLiteral(": work table not created: ")
                              + TestDatabase::errorsOf(c));
                continue;
            }
            if ((objects == QLatin1String("table")) != permanent.contains(table.toUpper())) {
                faults.append(
                    table + QStringLiteral(": not a permanent table of the database")
                    + (objects == QLatin1String("table") ? QString() : QStringLiteral(" expected")));
            }
            const std::map<QString, QString> types = columnTypes(c, table);
            if (types.empty()) {
                faults.append(table + QStringLiteral(": cannot be read: ") + TestDatabase::errorsOf(c));
                continue;
            }
            std::map<int, QString> keyColumns;
            for (const InventoryColumn &col : columns) {
                const auto it = types.find(col.column.toUpper());
                if (it == types.end()) {
                    faults.append(table + QLatin1Char('.') + col.column + QStringLiteral(": missing"));
                } else if (it->second != col.type) {
                    faults.append(table + QLatin1Char('.') + col.column + QStringLiteral(": ") + it->second
                                  + QStringLiteral(" instead of ") + col.type);
                }
                if (col.keyPosition > 0) {
                    keyColumns[col.keyPosition] = col.column.toUpper();
                }
            }
            QStringList key;
            for (const auto &entry : keyColumns) {
                key.append(entry.second);
            }
            if (objects == QLatin1String("table")) {
                const QStringList actualKey = upper(c.dialect().primaryKey(c.database(), table));
                if (actualKey != key) {
                    faults.append(table + QStringLiteral(": key (") + actualKey.join(QStringLiteral(", "))
                                  + QStringLiteral(") instead of (") + key.join(QStringLiteral(", "))
                                  + QLatin1Char(')'));
                }
            }
            if (objects == QLatin1String("work")) {
                Schema::program().dropWorkTable(c, table);
            }
        }
        // Nothing beyond the inventory: a misspelt table would otherwise pass unnoticed.
        if (objects == QLatin1String("table")) {
            for (const QString &table : permanent) {
                bool listed = false;
                for (const auto &entry : byTable) {
                    listed = listed || entry.first.toUpper() == table;
                }
                if (!listed) {
                    faults.append(table + QStringLiteral(": not in the inventory"));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Whatever their length (PostgreSQL cuts long names), the objects of a new database are all
    // found where the upgrade looks for them.
    void newDatabaseLacksNothing_data()
    {
        TestDatabase::addKindRows();
    }
    void newDatabaseLacksNothing()
    {
        QFETCH(DatabaseKind, kind);
        SCHEMA_DATABASE(db, kind);
        const std::optional<QList<SchemaObject>> missing
            = Schema::program().missingObjects(db.connection(), kDatabaseVersion);
        QVERIFY2(missing, qPrintable(TestDatabase::errorsOf(db.connection())));
        QStringList names;
        for (const SchemaObject &o : *missing) {
            names.append(o.table + QLatin1Char('.') + o.name);
        }
        QCOMPARE(names, QStringList());
        // Tables are made with their fill factors, so none is left to set.
        const std::optional<QStringList> fillFactors
            = Schema::program().fillFactorStatements(db.connection(), kDatabaseVersion);
        QVERIFY2(fillFactors, qPrintable(TestDatabase::errorsOf(db.connection())));
        QCOMPARE(*fillFactors, QStringList());
    }

    // A declaration is found by its customs key through an index of all rows: the unique one
    // holds registered declarations only, which a plain look-up cannot use.
    void declarationLookUpByCustomsKeyUsesAnIndex_data()
    {
        TestDatabase::addKindRows();
    }
    void declarationLookUpByCustomsKeyUsesAnIndex()
    {
        QFETCH(DatabaseKind, kind);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        const QString index = QStringLiteral("IX_DTOKHAIMD_SOTK_MA_LH_MA_HQ_NAMDK");
        const QVariant definition = c.scalar(
            kind == DatabaseKind::SQLite
                ? QStringLiteral(
                    "SELECT sql FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)")
                : QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = lower(?)"),
            {index});
        QVERIFY2(definition.isValid(), "no index on the customs key");
        const QString sql = definition.toString().toUpper();
        QVERIFY2(sql.contains(QLatin1String("DTOKHAIMD")) && !sql.contains(QLatin1String(" WHERE ")),
                 qPrintable(sql));
        if (kind != DatabaseKind::SQLite) {
            return; // the planner of an empty table reads it whole whatever its indexes
        }
        std::optional<QSqlQuery> plan
            = c.select(QStringLiteral("EXPLAIN QUERY PLAN SELECT _DToKhaiMDID, TTTK FROM DTOKHAIMD"
                                      " WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?"),
                       {123, QStringLiteral("NKD01"), QStringLiteral("C99A"), 2024});
        QVERIFY2(plan, qPrintable(TestDatabase::errorsOf(c)));
        QStringList steps;
        while (plan->next()) {
            steps.append(plan->value(3).toString());
        }
        QVERIFY2(steps.size() == 1 && steps.first().contains(QLatin1String("USING INDEX ") + index),
                 qPrintable(steps.join(QLatin1Char('\n'))));
    }

    void partReadsFromAnIndex_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("narrowed");
        const QString numbers = QStringLiteral("%1 >= ? AND %1 <= ?");
        QTest::newRow("form 19 of the first engine")
            << QStringLiteral("DTLNPLSD_TH") << numbers.arg(QLatin1String("STT")) << QStringLiteral("STT>?");
        QTest::newRow("allocation rows")
            << QStringLiteral("ETLNPLSD") << numbers.arg(QLatin1String("STT")) << QStringLiteral("STT>?");
        QTest::newRow("BC19 of the second engine")
            << QStringLiteral("ETLNPLSD_TH") << numbers.arg(QLatin1String("STT_TK"))
            << QStringLiteral("STT_TK>?");
        QTest::newRow("stock of a part's raw materials")
            << QStringLiteral("ENPLNHAP_TL") << QStringLiteral("MA_NPL IN (?, ?)")
            << QStringLiteral("MA_NPL=?");
    }
    // A part of a paged report reads its own rows within the dossier, not the dossier's.
    // The planner of an empty PostgreSQL table reads it whole whatever its indexes: SQLite alone.
    void partReadsFromAnIndex()
    {
        QFETCH(QString, table);
        QFETCH(QString, condition);
        QFETCH(QString, narrowed);
        SCHEMA_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        std::optional<QSqlQuery> plan = c.select(
            QStringLiteral(
                "EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? AND %2")
                .arg(table, condition),
            {3, QStringLiteral("DN1"), QStringLiteral("HQ1"), 1, 200});
        QVERIFY2(plan, qPrintable(TestDatabase::errorsOf(c)));
        QStringList steps;
        while (plan->next()) {
            steps.append(plan->value(3).toString());
        }
        QVERIFY2(steps.size() == 1 && steps.first().contains(narrowed),
                 qPrintable(steps.join(QLatin1Char('\n'))));
    }

    // A year's declared lines summed per goods code, as a yearly plan sums its imports and exports,
    // read from an index: the lines themselves are wide, and a year of them does not stay cached.
    void declaredSumsReadAnIndexAlone()
    {
        SCHEMA_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        std::optional<QSqlQuery> plan = c.select(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT g.MA_NPL_SP, SUM(g.LUONG), SUM(CASE WHEN g.MA_HQ = ? "
                           "THEN g.LUONG END) FROM DHANGMDDK g JOIN DTOKHAIMD k ON k._DToKhaiMDID = "
                           "g._DToKhaiMDID WHERE g.MA_NPL_SP IS NOT NULL AND k.MA_DV = ? AND k.MA_HQ = ? "
                           "AND k._XorN = ? AND k.NGAY_DK <= ? GROUP BY g.MA_NPL_SP"),
            {QStringLiteral("HQ1"), QStringLiteral("DN1"), QStringLiteral("HQ1"), QStringLiteral("X"),
             QDate(2024, 12, 31)});
        QVERIFY2(plan, qPrintable(TestDatabase::errorsOf(c)));
        QStringList steps;
        while (plan->next()) {
            steps.append(plan->value(3).toString());
        }
        const QStringList lines = steps.filter(QRegularExpression(QStringLiteral("^(SCAN|SEARCH) g ")));
        QVERIFY2(lines.size() == 1
                     && lines.first().contains(QLatin1String(
                         "USING COVERING INDEX IX_DHANGMDDK_DToKhaiMDID_MA_PHU_MA_NPL_SP_LUONG")),
                 qPrintable(steps.join(QLatin1Char('\n'))));
    }

    // A dossier's rows of the tables whose own index by dossier went are still found through an
    // index that begins with the dossier's columns. SQLite alone, as above.
    void dossierRowsReadFromALongerIndex_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *table : {"ETLNPLSD", "ETLNPLSD_TH", "ENPLNHAP_TL"}) {
            QTest::newRow(table) << QString::fromLatin1(table);
        }
    }
    void dossierRowsReadFromALongerIndex()
    {
        QFETCH(QString, table);
        SCHEMA_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        std::optional<QSqlQuery> plan = c.select(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?")
                .arg(table),
            {QStringLiteral("DN1"), QStringLiteral("HQ1"), 3});
        QVERIFY2(plan, qPrintable(TestDatabase::errorsOf(c)));
        QStringList steps;
        while (plan->next()) {
            steps.append(plan->value(3).toString());
        }
        QVERIFY2(steps.size() == 1 && steps.first().contains(QLatin1String("USING INDEX IX_") + table)
                     && steps.first().contains(QLatin1String("LAN_TL=?")),
                 qPrintable(steps.join(QLatin1Char('\n'))));
    }

    void namesWorkInAnyCase_data()
    {
        TestDatabase::addKindRows();
    }
    void namesWorkInAnyCase()
    {
        QFETCH(DatabaseKind, kind);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        Rollback guard(c);
        QVERIFY2(
            c.execute(QStringLiteral("INSERT INTO DToKhaiMD (Ma_DV, ma_hq, SoTK, _XORN) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("DV1"), QStringLiteral("HQ1"), 123, QStringLiteral("N")}),
            qPrintable(TestDatabase::errorsOf(c)));
        std::optional<QSqlQuery> q = c.select(
            QStringLiteral("SELECT MA_DV, Ma_HQ, sotk, _DTokhaiMDID FROM dtokhaimd WHERE _xorn = ?"),
            {QStringLiteral("N")});
        QVERIFY2(q && q->next(), qPrintable(TestDatabase::errorsOf(c)));
        QCOMPARE(q->value(0).toString(), QStringLiteral("DV1"));
        QCOMPARE(q->value(1).toString(), QStringLiteral("HQ1"));
        QCOMPARE(q->value(2).toInt(), 123);
        QVERIFY(q->value(3).toInt() > 0);
    }

    void uniqueCodesAndKeys_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("first");
        QTest::addColumn<QList<QVariantList>>("accepted"); // rows that differ enough to go in too
        QTest::addColumn<QVariantList>("duplicate");       // a row the database must refuse

        const QString dv1 = QStringLiteral("DV1");
        const QString dv2 = QStringLiteral("DV2");
        const QString hq1 = QStringLiteral("HQ1");
        const QString hq2 = QStringLiteral("HQ2");
        const QString nsx = QStringLiteral("NSX01");
        const QString xsx = QStringLiteral("XSX01");
        const auto s = [](const char *text) { return QVariant(QString::fromLatin1(text)); };
        struct Case
        {
            const char *name;
            const char *table;
            QList<const char *> columns;
            QVariantList first;
            QList<QVariantList> accepted;
            QVariantList duplicate;
        };
        const QList<Case> cases{
            {"raw-material code per enterprise and office",
             "SNPL",
             {"MA_DV", "MA_HQ", "MA_NPL"},
             {dv1, hq1, s("V1")},
             {{dv1, hq2, s("V1")}, {dv2, hq1, s("V1")}, {dv1, hq1, s("V2")}},
             {dv1, hq1, s("V1")}},
            {"product code per enterprise and office",
             "SSP",
             {"MA_DV", "MA_HQ", "MA_SP"},
             {dv1, hq1, s("A1")},
             {{dv1, hq2, s("A1")}, {dv2, hq1, s("A1")}, {dv1, hq1, s("A2")}},
             {dv1, hq1, s("A1")}},
            {"declaration customs key",
             "DTOKHAIMD",
             {"SOTK", "MA_LH", "MA_HQ", "NAMDK", "PhienBan_TK"},
             {101, nsx, hq1, 2024, kNull},
             {{101, nsx, hq1, 2025, kNull},
              {101, xsx, hq1, 2024, kNull},
              {101, nsx, hq2, 2024, kNull},
              {102, nsx, hq1, 2024, kNull},
              {101, nsx, hq1, 2024, s("BS")},
              {kNullNumber, nsx, hq1, kNullNumber, kNull},
              {kNullNumber, nsx, hq1, kNullNumber, kNull},
              {0, nsx, hq1, 2024, kNull},
              {0, nsx, hq1, 2024, kNull}},
             {101, nsx, hq1, 2024, s("CT")}},
            {"dossier number per enterprise and office",
             "DLANTHANHLY",
             {"MA_DV", "MA_HQ", "LAN_TL"},
             {dv1, hq1, 1},
             {{dv1, hq1, 2}, {dv1, hq2, 1}, {dv2, hq1, 1}},
             {dv1, hq1, 1}},
            {"norm header per product",
             "DDINHMUC_TT",
             {"MA_DV", "MA_HQ", "MA_SP"},
             {dv1, hq1, s("A1")},
             {{dv1, hq1, s("A2")}, {dv1, hq2, s("A1")}},
             {dv1, hq1, s("A1")}},
            {"goods-line sub-code per declaration",
             "DHANGMDDK",
             {"_DToKhaiMDID", "MA_PHU"},
             {1, s("11")},
             {{2, s("11")}, {1, s("12")}, {1, kNull}, {1, kNull}},
             {1, s("11")}},
            {"inspected line sub-code per declaration",
             "DHANGMDKH",
             {"_DToKhaiMDID", "MA_PHU"},
             {1, s("11")},
             {{2, s("11")}},
             {1, s("11")}},
            {"adjustment set per declaration",
             "DDIEUCHINH",
             {"SOTK", "MA_LH", "MA_HQ", "NAMDK", "LAN_DC"},
             {101, nsx, hq1, 2024, 0},
             {{101, nsx, hq1, 2024, 1}, {101, nsx, hq1, 2023, 0}},
             {101, nsx, hq1, 2024, 0}},
            {"adjusted line per set",
             "DHANGMDDC",
             {"SOTK", "MA_LH", "MA_HQ", "NAMDK", "LAN_DC", "MA_PHU"},
             {101, nsx, hq1, 2024, 0, s("11")},
             {{101, nsx, hq1, 2024, 1, s("11")}},
             {101, nsx, hq1, 2024, 0, s("11")}},
            {"schedule per dossier",
             "KBTL",
             {"_DLanThanhLyID", "MaBK"},
             {1, s("BK01")},
             {{1, s("BK02")}, {2, s("BK01")}},
             {1, s("BK01")}},
            {"engine-1 tax row per declaration",
             "DTLNPLTH_TH",
             {"MA_DV", "MA_HQ", "LAN_TL", "SOTK", "MA_LH", "NAMDK"},
             {dv1, hq1, 1, 101, nsx, 2024},
             {{dv1, hq1, 2, 101, nsx, 2024}},
             {dv1, hq1, 1, 101, nsx, 2024}},
            {"customs office code", "SHAIQUAN", {"MA_HQ"}, {s("T1HQ")}, {{s("T2HQ")}}, {s("T1HQ")}},
            {"country code", "SNUOC", {"MA_NUOC"}, {s("T1")}, {{s("T2")}}, {s("T1")}},
            {"unit code", "SDVT", {"MA_DVT"}, {s("T1")}, {{s("T2")}}, {s("T1")}},
            {"declaration type code", "SLHINHMD", {"MA_LH"}, {s("T1")}, {{s("T2")}}, {s("T1")}},
            {"user name", "SYSAPPUSER", {"UserName"}, {s("clerk")}, {{s("clerk2")}}, {s("clerk")}},
            {"user's enterprise",
             "SYSAPPU_KH",
             {"UserName", "MA_DN"},
             {s("clerk"), dv1},
             {{s("clerk"), dv2}},
             {s("clerk"), dv1}},
            {"parameter name",
             "SXXK_SYSPARAMS",
             {"PARAM_NAME"},
             {s("T_PARAM")},
             {{s("T_PARAM2")}},
             {s("T_PARAM")}},
            {"profile name per user",
             "Profile",
             {"NguoiDung", "Ten"},
             {s("clerk"), s("P1")},
             {{s("clerk"), s("P2")}, {s("clerk2"), s("P1")}},
             {s("clerk"), s("P1")}},
            {"profile value per key",
             "ProfileValue",
             {"ProfileID", "Ten", "GiaTri"},
             {1, s("TENCH"), s("a")},
             {{1, s("MA_CK_N"), s("b")}, {2, s("TENCH"), s("c")}},
             {1, s("TENCH"), s("d")}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &k : cases) {
                QStringList columns;
                for (const char *column : k.columns) {
                    columns.append(QString::fromLatin1(column));
                }
                QTest::addRow("%s %s", qPrintable(kindName), k.name)
                    << kind << QString::fromLatin1(k.table) << columns << k.first << k.accepted
                    << k.duplicate;
            }
        }
    }
    void uniqueCodesAndKeys()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, first);
        QFETCH(QList<QVariantList>, accepted);
        QFETCH(QVariantList, duplicate);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        Rollback guard(c);
        const QString insert = insertText(table, columns);
        QVERIFY2(c.execute(insert, first), qPrintable(TestDatabase::errorsOf(c)));
        for (const QVariantList &row : accepted) {
            QVERIFY2(c.execute(insert, row), qPrintable(TestDatabase::errorsOf(c)));
        }
        // Last: on PostgreSQL the refused statement ends the transaction.
        QVERIFY2(!c.execute(insert, duplicate), "the duplicate was stored");
    }

    void generatedKeys_data()
    {
        TestDatabase::addKindRows();
    }
    void generatedKeys()
    {
        QFETCH(DatabaseKind, kind);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        QStringList faults;
        for (const TableDefinition &table : Schema::program().tables()) {
            QString key;
            QStringList required;
            QVariantList values;
            for (const TableDefinition::Column &col : table.columns()) {
                if (col.column.identity) {
                    key = col.column.name;
                } else if (col.column.notNull && col.column.defaultValue.isEmpty()) {
                    required.append(col.column.name);
                    values.append(col.column.type == SqlType::Text ? QVariant(QStringLiteral("x"))
                                                                   : QVariant(0));
                }
            }
            if (key.isEmpty()) {
                continue;
            }
            Rollback guard(c);
            const QString insert = required.isEmpty()
                                       ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table.name())
                                       : insertText(table.name(), required);
            const QString returning = insert + c.dialect().returningClause(key);
            const QVariant k1 = c.scalar(returning, values);
            const QVariant k2 = c.scalar(returning, values);
            // Keys are 32-bit: far above 32,767 fits.
            const bool bigKey = c.execute(insertText(table.name(), required + QStringList{key}),
                                          values + QVariantList{2000000000});
            const QVariant big = c.scalar(
                QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(key, table.name()), {2000000000});
            if (!k1.isValid() || !k2.isValid() || k2.toLongLong() <= k1.toLongLong() || !bigKey
                || big.toLongLong() != 2000000000) {
                faults.append(table.name() + QStringLiteral(": keys ") + k1.toString() + QLatin1Char(' ')
                              + k2.toString() + QLatin1Char(' ') + big.toString() + QLatin1Char('\n')
                              + TestDatabase::errorsOf(c));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void newRowsGetTheirDefaults_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected"); // null: the column stays empty
        const auto s = [](const char *text) { return QVariant(QString::fromLatin1(text)); };
        struct Case
        {
            const char *name;
            const char *table;
            QList<const char *> columns;
            QVariantList values;
            const char *column;
            QVariant expected;
        };
        const QList<Case> cases{
            {"new raw material not declared", "SNPL", {"MA_NPL"}, {s("V1")}, "TrangThai", 0},
            {"new product not declared", "SSP", {"MA_SP"}, {s("A1")}, "TrangThai", 0},
            {"new product norms not declared", "SSP", {"MA_SP"}, {s("A1")}, "TrangThaiKBDM", 0},
            {"new declaration state", "DTOKHAIMD", {"_XorN"}, {s("N")}, "TTTK", s("N")},
            {"new declaration not in settlement", "DTOKHAIMD", {"_XorN"}, {s("N")}, "THANH_LY", s("")},
            {"new dossier entering schedules", "DLANTHANHLY", {"LAN_TL"}, {1}, "TRANG_THAI", 0},
            {"new raw-material list", "KBNPL", {"MA_DV"}, {s("DV1")}, "TrangThai", 0},
            {"new schedule of a dossier", "KBTL", {"_DLanThanhLyID", "MaBK"}, {1, s("BK01")}, "TrangThai", 0},
            {"new norm header first norm",
             "DDINHMUC_TT",
             {"MA_DV", "MA_HQ", "MA_SP"},
             {s("DV1"), s("HQ1"), s("A1")},
             "SO_DM",
             1},
            {"new customs office shown", "SHAIQUAN", {"MA_HQ"}, {s("T1HQ")}, "HienThi", -1},
            {"new declaration type group", "SLHINHMD", {"MA_LH"}, {s("T1")}, "Nhom_LH", s("KD")},
            {"stock line without declaration key",
             "ENPLNHAP",
             {"MA_NPL"},
             {s("V1")},
             "_DToKhaiMDID",
             QVariant()},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &k : cases) {
                QStringList columns;
                for (const char *column : k.columns) {
                    columns.append(QString::fromLatin1(column));
                }
                QTest::addRow("%s %s", qPrintable(kindName), k.name)
                    << kind << QString::fromLatin1(k.table) << columns << k.values
                    << QString::fromLatin1(k.column) << k.expected;
            }
        }
    }
    void newRowsGetTheirDefaults()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, values);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        Rollback guard(c);
        std::optional<QSqlQuery> q
            = c.select(insertText(table, columns) + c.dialect().returningClause(column), values);
        QVERIFY2(q && q->next(), qPrintable(TestDatabase::errorsOf(c)));
        const QVariant actual = c.dialect().readColumn(*q, 0);
        if (expected.isValid()) {
            QVERIFY(!actual.isNull());
            QCOMPARE(actual.toString(), expected.toString());
        } else {
            QVERIFY2(actual.isNull(), qPrintable(actual.toString()));
        }
    }

    void newDatabaseHasItsSystemRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const struct
        {
            const char *name;
            const char *query;
            QString expected;
        } cases[] = {
            {"schema version", "SELECT ORIMNumber FROM SYSPARA WHERE Code = 'DBVERSION'",
             QString::number(kDatabaseVersion)},
            {"a database of this product",
             "SELECT count(*) FROM SYSPARA WHERE Code = 'VERSION_TYPE' AND ORIMNumber <> 1102007",
             QStringLiteral("1")},
            {"day gap of the allocation",
             "SELECT PARAM_VALUE FROM SXXK_SYSPARAMS WHERE PARAM_NAME = 'DELTA_THN_THX'",
             QStringLiteral("0")},
            {"grace days of an adjustment set",
             "SELECT PARAM_VALUE FROM SXXK_SYSPARAMS WHERE PARAM_NAME = 'DELTA_NHAC_TL'",
             QStringLiteral("275")},
            {"schedule catalogue", "SELECT MaBK FROM SBK_TL WHERE TenBK <> '' ORDER BY MaBK",
             QStringLiteral("BK01 BK02 BK03 BK04 BK05 BK06 BK07 BK08 BK09")},
            {"schedule name", "SELECT TenBK FROM SBK_TL WHERE MaBK = 'BK05'",
             QStringLiteral("B¶ng kª NPL t¸i xuÊt")},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &k : cases) {
                QTest::addRow("%s %s", qPrintable(kindName), k.name)
                    << kind << QString::fromLatin1(k.query) << k.expected;
            }
        }
    }
    void newDatabaseHasItsSystemRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        std::optional<QSqlQuery> q = c.select(query);
        QVERIFY2(q, qPrintable(TestDatabase::errorsOf(c)));
        QStringList values;
        while (q->next()) {
            values.append(c.dialect().readColumn(*q, 0).toString());
        }
        QCOMPARE(values.join(QLatin1Char(' ')), expected);
    }

    void workTablesBelongToTheirSession_data()
    {
        TestDatabase::addKindRows();
    }
    void workTablesBelongToTheirSession()
    {
        QFETCH(DatabaseKind, kind);
        SCHEMA_DATABASE(db, kind);
        const Schema &schema = Schema::program();
        Connection &mine = db.connection();
        Connection other;
        QVERIFY2(other.open(db.settings()), qPrintable(TestDatabase::errorsOf(other)));
        const QString count = QStringLiteral("SELECT count(*) FROM TempNPL");

        QVERIFY2(schema.createWorkTable(mine, QStringLiteral("TempNPL")),
                 qPrintable(TestDatabase::errorsOf(mine)));
        QVERIFY(mine.execute(QStringLiteral("INSERT INTO TempNPL (Ma_NPL, So_luong) VALUES (?, ?)"),
                             {QStringLiteral("V1"), 2.5}));
        // A second user computing at the same time gets a table of its own.
        QVERIFY2(schema.createWorkTable(other, QStringLiteral("tempnpl")),
                 qPrintable(TestDatabase::errorsOf(other)));
        QCOMPARE(other.scalar(count).toInt(), 0);
        QCOMPARE(mine.scalar(count).toInt(), 1);
        QVERIFY(
            !mine.dialect().tables(mine.database()).contains(QStringLiteral("TempNPL"), Qt::CaseInsensitive));
        // A table left over by an earlier computation of the session does not block the next.
        QVERIFY2(schema.createWorkTable(mine, QStringLiteral("TempNPL")),
                 qPrintable(TestDatabase::errorsOf(mine)));
        QCOMPARE(mine.scalar(count).toInt(), 0);
        QVERIFY(schema.dropWorkTable(mine, QStringLiteral("TempNPL")));
        QVERIFY(!mine.dialect().tableExists(mine.database(), QStringLiteral("TempNPL")));
        QVERIFY(schema.dropWorkTable(other, QStringLiteral("TempNPL")));
        QVERIFY(!schema.createWorkTable(mine, QStringLiteral("NoSuchWork")));
        other.close();
    }

    void viewsShowTheContractGoods_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const QStringList common{
            QStringLiteral("INSERT INTO S_DVT (S_DVTID, TenDVT) VALUES (5, 'kg')"),
            QStringLiteral("INSERT INTO TK_TT (TK_TTID, ToKhaiID, TT) VALUES (3, 7, 'KB')"),
            QStringLiteral("INSERT INTO TK_TT (TK_TTID, ToKhaiID, TT) VALUES (4, 7, 'XX')"),
        };
        const struct
        {
            const char *name;
            QStringList setup;
            const char *query;
            const char *expected;
        } cases[] = {
            {"raw materials",
             {QStringLiteral(
                  "INSERT INTO NPL_HD (NPL_HDID, MaNPL, TenNPL, S_DVTID) VALUES (9, 'V1', 'Vai', 5)"),
              QStringLiteral("INSERT INTO NPLHD_TK (TK_TTID, NPL_HDID, STT, HS, MaNuoc, Luong, DGNT, TGNT)"
                             " VALUES (3, 9, 1, '5208', 'CN', 2.5, 2, 5)"),
              QStringLiteral("INSERT INTO NPLHD_TK (TK_TTID, NPL_HDID, STT, Luong) VALUES (4, 9, 2, 1)")},
             "SELECT STT, MA_NPL, Ten_NPL, Ma_HS, MaNuoc1, Luong, TenDVT, DGNT, TGNT FROM V_ToKhaiNPL",
             "1 V1 Vai 5208 CN 2.5 kg 2 5"},
            {"products",
             {QStringLiteral(
                  "INSERT INTO SPCT_HDGC (SPCT_HDGCID, Ma_SP, Ten_SP, S_DVTID) VALUES (9, 'A1', 'Ao', 5)"),
              QStringLiteral("INSERT INTO SPCTHD_TK (TK_TTID, SPCT_HDGCID, STT, HS, Luong, DGNT, TGNT)"
                             " VALUES (3, 9, 1, '6109', 4, 3, 12)")},
             "SELECT STT, Ma_SP, Ten_SP, Ma_HS, Luong, TenDVT, DGNT, TGNT FROM V_ToKhaiSPCT",
             "1 A1 Ao 6109 4 kg 3 12"},
            {"equipment",
             {QStringLiteral(
                  "INSERT INTO ThietBi_HD (ThietBi_HDID, MaTB, TenTB, S_DVTID) VALUES (9, 'M1', 'May', 5)"),
              QStringLiteral("INSERT INTO TBHD_TK (TK_TTID, ThietBi_HDID, STT, HS, Luong, DGNT, TGNT)"
                             " VALUES (3, 9, 1, '8452', 1, 100, 100)")},
             "SELECT STT, TenTB, Ma_HS, Luong, TenDVT, DGNT, TGNT FROM V_ToKhaiTB",
             "1 May 8452 1 kg 100 100"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &k : cases) {
                QTest::addRow("%s %s", qPrintable(kindName), k.name)
                    << kind << common + k.setup
                    << QString::fromLatin1(k.query) + QStringLiteral(" WHERE ToKhaiID = ? AND TT = ?")
                    << QString::fromLatin1(k.expected);
            }
        }
    }
    void viewsShowTheContractGoods()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, setup);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        Rollback guard(c);
        for (const QString &sql : setup) {
            QVERIFY2(c.execute(sql), qPrintable(TestDatabase::errorsOf(c)));
        }
        std::optional<QSqlQuery> q = c.select(query, {7, QStringLiteral("KB")});
        QVERIFY2(q, qPrintable(TestDatabase::errorsOf(c)));
        QStringList rows;
        while (q->next()) {
            QStringList values;
            for (int i = 0; i < q->record().count(); ++i) {
                values.append(c.dialect().readColumn(*q, i).toString());
            }
            rows.append(values.join(QLatin1Char(' ')));
        }
        QCOMPARE(rows.join(QLatin1Char('\n')), expected);
    }

    void unicodeCopyOfNames_data()
    {
        TestDatabase::addKindRows();
    }
    void unicodeCopyOfNames()
    {
        QFETCH(DatabaseKind, kind);
        SCHEMA_DATABASE(db, kind);
        Connection &c = db.connection();
        Rollback guard(c);
        QVERIFY(c.execute(
            QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("DV1"), QStringLiteral("HQ1"), QStringLiteral("V1"), QStringLiteral("V¶i")}));
        // The statement the program runs to fill the Unicode names of its catalogues.
        QVERIFY2(c.execute(
                     QStringLiteral("update SNPL set TEN_NPL1=TCVN2Unicode(TEN_NPL) where TEN_NPL1 is null")),
                 qPrintable(TestDatabase::errorsOf(c)));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Ten_NPL1 FROM SNPL WHERE MA_NPL = 'V1'")).toString(),
                 QString::fromUtf8("V\xe1\xba\xa3i"));
    }
};

PARV_TEST(tst_Schema)
#include "tst_schema.moc"
