#include "TestDatabase.h"
#include "TestRegistry.h"
#include "database/Schema.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"
#include "platform/data/Recordset.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

namespace {

// The DTOKHAIMD column a parameter stores ("@MA_LH_2" stores MA_LH).
SqlColumn columnOf(const QString &parameter)
{
    static const QRegularExpression named(QStringLiteral("^@(.+)_(\\d+)$"));
    const QRegularExpressionMatch m = named.match(parameter);
    const TableDefinition *table = Schema::program().table(QStringLiteral("DTOKHAIMD"));
    for (const TableDefinition::Column &c : table->columns()) {
        if (m.hasMatch() && c.column.name.compare(m.captured(1), Qt::CaseInsensitive) == 0) {
            return c.column;
        }
    }
    return {};
}

// A value for a column that no other parameter of the call has: `seed` tells calls apart.
QVariant valueFor(const SqlColumn &column, int position, int seed)
{
    const int n = position + 100 * seed;
    switch (column.type) {
    case SqlType::Int16:
    case SqlType::Int32:
        return n;
    case SqlType::Double:
        return n + 0.25;
    case SqlType::Date:
        return QDate(2024, 1, 1).addDays(n);
    case SqlType::DateTime:
        return QDateTime(QDate(2024, 1, 1).addDays(n), QTime(10, 30));
    default:
        // TCVN3 text as the program keeps it, so no character is lost on the way.
        return QString(QStringLiteral("Tê khai %1 ").arg(n) + column.name.left(10));
    }
}

bool sameValue(const QVariant &stored, const QVariant &expected, SqlType type)
{
    switch (type) {
    case SqlType::Int16:
    case SqlType::Int32:
        return !stored.isNull() && stored.toInt() == expected.toInt();
    case SqlType::Double:
        return !stored.isNull() && qFuzzyCompare(stored.toDouble(), expected.toDouble());
    case SqlType::Date:
        return stored.toDate() == expected.toDate();
    case SqlType::DateTime:
        return stored.toDateTime() == expected.toDateTime();
    default:
        return stored.toString() == expected.toString();
    }
}

// Fills every input parameter of a declaration procedure; answers the values by column.
QHash<QString, QVariant> fill(Command &cmd, int seed, const QStringList &skip = {})
{
    QHash<QString, QVariant> byColumn;
    for (int i = 1; i < cmd.parameterCount(); ++i) {
        const CommandParameter &p = cmd.parameter(i);
        if (p.direction != ParameterDirection::Input || skip.contains(p.name)) {
            continue;
        }
        const SqlColumn column = columnOf(p.name);
        const QVariant value = valueFor(column, i, seed);
        cmd.setValue(p.name, value);
        byColumn.insert(column.name, value);
    }
    return byColumn;
}

QString differences(Connection &c, int key, const QHash<QString, QVariant> &expected)
{
    const RecordsetPtr row
        = Recordset::open(c, QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
    if (row->eof()) {
        return QStringLiteral("no row");
    }
    QStringList wrong;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant stored = row->value(it.key());
        if (!sameValue(stored, it.value(), columnOf(QStringLiteral("@%1_0").arg(it.key())).type)) {
            wrong << QStringLiteral("%1: %2 instead of %3")
                         .arg(it.key(), stored.toString(), it.value().toString());
        }
    }
    return wrong.join(QStringLiteral("; "));
}

} // namespace

// The procedures that store a declaration header, on both databases.
class tst_DeclarationStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Procedures::registerAll(); }

    // Every parameter reaches its column, the key comes back and its copy is kept; the update
    // changes what it names and nothing else.
    void roundTrip_data() { TestDatabase::addKindRows(); }
    void roundTrip()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &c = db.connection();

        Command insert(c, QStringLiteral("insert_DTOKHAIMD_2"), true);
        QHash<QString, QVariant> expected = fill(insert, 1);
        QCOMPARE(expected.size(), 62);
        insert.execute();
        const int key = insert.value(QStringLiteral("@ID")).toInt();
        QVERIFY(key > 0);
        QCOMPARE(insert.value(QStringLiteral("@ERRORSTRING")).toString(), QString());
        QCOMPARE(differences(c, key, expected), QString());
        QCOMPARE(
            c.scalar(QStringLiteral("SELECT _DToKhaiMDIDTempt FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
                .toInt(),
            key);
        QCOMPARE(
            c.scalar(QStringLiteral("SELECT TTTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toString(),
            QStringLiteral("N"));

        // A second row keeps its own key copy.
        Command another(c, QStringLiteral("insert_DTOKHAIMD_2"), true);
        fill(another, 3);
        another.execute();
        const int second = another.value(QStringLiteral("@ID")).toInt();
        QVERIFY(second != key);

        Command update(c, QStringLiteral("update_DTOKHAIMD_2"), true);
        update.setValue(QStringLiteral("@_DToKhaiMDID_1"), key);
        const QHash<QString, QVariant> changed = fill(update, 2, {QStringLiteral("@_DToKhaiMDID_1")});
        QCOMPARE(changed.size(), 50);
        update.execute();
        for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
            expected.insert(it.key(), it.value());
        }
        expected.insert(QStringLiteral("_DToKhaiMDIDTempt"), key);
        QCOMPARE(differences(c, key, expected), QString());
        QCOMPARE(c.scalar(QStringLiteral("SELECT _DToKhaiMDIDTempt FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                          {second})
                     .toInt(),
                 second);
    }

    // Values as a window hands them: empty parameters store NULL, date and number texts their
    // values, a number with decimals for a whole-number column its rounded whole.
    void valuesAreFittedToTheirColumns_data() { TestDatabase::addKindRows(); }
    void valuesAreFittedToTheirColumns()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &c = db.connection();
        Command insert(c, QStringLiteral("insert_DTOKHAIMD_2"), true);
        insert.setValue(QStringLiteral("@_XorN_1"), QStringLiteral("N"));
        insert.setValue(QStringLiteral("@NGAY_HD_20"), QStringLiteral("05/03/2007"));
        insert.setValue(QStringLiteral("@SO_KIEN_41"), QStringLiteral("12.5"));
        insert.setValue(QStringLiteral("@TYGIA_VND_28"), QStringLiteral("16050.75"));
        insert.setValue(QStringLiteral("@_Ten_DV_L2_56"), QString(QLatin1String("")));
        insert.execute();
        const int key = insert.value(QStringLiteral("@ID")).toInt();
        const RecordsetPtr row
            = Recordset::open(c, QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        QCOMPARE(row->value(QStringLiteral("NGAY_HD")).toDate(), QDate(2007, 3, 5));
        QCOMPARE(row->value(QStringLiteral("SO_KIEN")).toInt(), 13);
        QCOMPARE(row->value(QStringLiteral("TYGIA_VND")).toDouble(), 16050.75);
        QVERIFY(row->value(QStringLiteral("MA_LH")).isNull());
        QVERIFY(row->value(QStringLiteral("NAMDK")).isNull());
        QVERIFY(!row->value(QStringLiteral("_Ten_DV_L2")).isNull());
        QCOMPARE(row->value(QStringLiteral("_Ten_DV_L2")).toString(), QString());
    }

    // Storing a declaration that another workstation deleted fails instead of storing nothing.
    void updateOfAMissingDeclarationFails_data() { TestDatabase::addKindRows(); }
    void updateOfAMissingDeclarationFails()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Command update(db.connection(), QStringLiteral("update_DTOKHAIMD_2"), true);
        update.setValue(QStringLiteral("@_DToKhaiMDID_1"), 4711);
        update.setValue(QStringLiteral("@MA_LH_2"), QStringLiteral("NSX01"));
        QVERIFY_THROWS_EXCEPTION(Error, update.execute());
    }
};

PARV_TEST(tst_DeclarationStore)
#include "tst_declarationstore.moc"
