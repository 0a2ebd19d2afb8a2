#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Recordset.h"
#include "shell/TwoListPicker.h"

#include <QTest>

namespace {

// Two lists of one code column, as the served-enterprise picker holds them.
struct Lists
{
    RecordsetPtr left;
    RecordsetPtr right;
};

Lists makeLists(Connection &connection, const QStringList &left, const QStringList &right)
{
    connection.execute(QStringLiteral("CREATE TABLE L (K VARCHAR(20) PRIMARY KEY, N VARCHAR(20))"));
    for (const QString &key : left) {
        connection.execute(QStringLiteral("INSERT INTO L (K, N) VALUES (?, ?)"),
                           {key, QString(key + QStringLiteral("-n"))});
    }
    Lists lists{Recordset::open(connection, QStringLiteral("SELECT K, N FROM L ORDER BY K")),
                Recordset::open(connection, QStringLiteral("SELECT K, N FROM L WHERE 0=1"))};
    for (const QString &key : right) {
        lists.right->addNew({QStringLiteral("K"), QStringLiteral("N")},
                            {key, QString(key + QStringLiteral("-n"))});
    }
    lists.left->moveFirst();
    return lists;
}

QStringList keysOf(Recordset &rs)
{
    QStringList keys;
    const RecordsetPtr copy = rs.clone();
    for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
        keys << copy->value(QStringLiteral("K")).toString();
    }
    return keys;
}

} // namespace

class TwoListPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void moveAllTakesTheCurrentRowThenTheRest_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("arrival");
        const QStringList five{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5")};
        QTest::newRow("first current") << 1 << five;
        QTest::newRow("third current")
            << 3
            << QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("2"),
                           QStringLiteral("1")};
        QTest::newRow("last current")
            << 5
            << QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
                           QStringLiteral("1")};
    }
    void moveAllTakesTheCurrentRowThenTheRest()
    {
        QFETCH(int, current);
        QFETCH(QStringList, arrival);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Lists lists = makeLists(db.connection(),
                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("5")},
                                {});
        lists.left->setAbsolutePosition(current);
        TwoListPicker::moveAllRows(*lists.left, *lists.right);
        QCOMPARE(keysOf(*lists.right), arrival);
        QCOMPARE(lists.left->recordCount(), 0);
        QVERIFY(lists.left->eof());
        // Every column travels with the row.
        lists.right->moveFirst();
        QCOMPARE(lists.right->value(QStringLiteral("N")).toString(), arrival.first() + QStringLiteral("-n"));
    }

    void oneMoveStepsOnAndBackAtTheEnd()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Lists lists
            = makeLists(db.connection(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {});
        lists.left->moveLast();
        QVERIFY(TwoListPicker::moveCurrentRow(*lists.left, *lists.right));
        // Moving the last row leaves the list on its new last row; the moved row is current there.
        QCOMPARE(lists.left->value(QStringLiteral("K")).toString(), QStringLiteral("b"));
        QCOMPARE(lists.right->value(QStringLiteral("K")).toString(), QStringLiteral("c"));

        lists.left->moveFirst();
        QVERIFY(TwoListPicker::moveCurrentRow(*lists.left, *lists.right));
        QCOMPARE(lists.left->value(QStringLiteral("K")).toString(), QStringLiteral("b"));
        QVERIFY(TwoListPicker::moveCurrentRow(*lists.left, *lists.right));
        QCOMPARE(lists.left->recordCount(), 0);
        // Nothing left: a further move does nothing.
        QVERIFY(!TwoListPicker::moveCurrentRow(*lists.left, *lists.right));
        QCOMPARE(keysOf(*lists.right),
                 (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    }

    void rowMovedBackGoesToTheEnd()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Lists lists
            = makeLists(db.connection(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {});
        QVERIFY(TwoListPicker::moveCurrentRow(*lists.left, *lists.right)); // a
        QVERIFY(TwoListPicker::moveCurrentRow(*lists.right, *lists.left));
        QCOMPARE(keysOf(*lists.left),
                 (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
        QCOMPARE(lists.right->recordCount(), 0);
    }

    void noCurrentRowMovesNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Lists lists = makeLists(db.connection(), {QStringLiteral("a")}, {});
        lists.left->moveLast();
        lists.left->moveNext(); // past the end
        QVERIFY(!TwoListPicker::moveCurrentRow(*lists.left, *lists.right));
        TwoListPicker::moveAllRows(*lists.left, *lists.right);
        QCOMPARE(lists.right->recordCount(), 0);
        QCOMPARE(lists.left->recordCount(), 1);
    }
};

PARV_TEST(TwoListPickerTest)
#include "tst_twolistpicker.moc"
