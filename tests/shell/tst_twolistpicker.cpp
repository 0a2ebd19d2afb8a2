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

// A picker over two given lists, its owner's choice taken as a window takes it.
class ListsPicker : public TwoListPicker
{
public:
    explicit ListsPicker(Lists lists)
        : TwoListPicker(QStringLiteral("ListsPicker"))
        , m_lists(std::move(lists))
    {}
    void LoadData() override {}
    void preload(const RecordsetPtr &owner, const QString &keyField, bool numericKey)
    {
        preloadFromOwner(owner, keyField, numericKey);
    }

protected:
    RecordsetPtr notChosenList() const override { return m_lists.left; }
    RecordsetPtr chosenList() const override { return m_lists.right; }
    QWidget *window() const override { return nullptr; }
    void handBack() override {}

private:
    Lists m_lists;
};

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

    // The owner's codes, in its order, each taking the first row of the list it matches: letters
    // without regard to case, a code the list holds twice taken once per owner row, a code the
    // list lacks nowhere.
    void ownerChoiceMovesItsCodesAcross_data()
    {
        QTest::addColumn<QStringList>("owner");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("atEnd");
        const auto list = [](const char *text) {
            return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        // The database sorts upper case first: A2 M1 M3 a2 b m1 m3.
        QTest::newRow("in the owner's order")
            << list("m3 m1") << list("M3 M1") << list("A2 a2 b m1 m3") << false;
        QTest::newRow("case and a code twice")
            << list("a2 A2 A2") << list("A2 a2") << list("M1 M3 b m1 m3") << true;
        QTest::newRow("a code the list lacks")
            << list("zz b") << list("b") << list("A2 M1 M3 a2 m1 m3") << false;
        QTest::newRow("last code missing") << list("b zz") << list("b") << list("A2 M1 M3 a2 m1 m3") << true;
        QTest::newRow("nothing owned")
            << QStringList() << QStringList() << list("A2 M1 M3 a2 b m1 m3") << false;
    }
    void ownerChoiceMovesItsCodesAcross()
    {
        QFETCH(QStringList, owner);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, left);
        QFETCH(bool, atEnd);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Lists lists = makeLists(db.connection(),
                                {QStringLiteral("A2"), QStringLiteral("a2"), QStringLiteral("b"),
                                 QStringLiteral("m1"), QStringLiteral("M1"), QStringLiteral("m3"),
                                 QStringLiteral("M3")},
                                {});
        const RecordsetPtr owned
            = Recordset::open(db.connection(), QStringLiteral("SELECT K FROM L WHERE 0=1"));
        for (const QString &key : owner) {
            owned->addNew({QStringLiteral("K")}, {key});
        }
        const RecordsetPtr notChosen = lists.left;
        const RecordsetPtr taken = lists.right;
        ListsPicker picker(lists);
        picker.preload(owned, QStringLiteral("K"), false);
        QCOMPARE(keysOf(*taken), chosen);
        QCOMPARE(keysOf(*notChosen), left);
        // The list stands where the last code's search left it.
        QCOMPARE(notChosen->eof(), atEnd);
    }

    void ownerChoiceByNumber()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        c.execute(QStringLiteral("CREATE TABLE T (ID INTEGER, N VARCHAR(20))"));
        for (int id : {7, 3, 12, 3}) {
            c.execute(QStringLiteral("INSERT INTO T (ID, N) VALUES (?, ?)"), {id, QString::number(id)});
        }
        Lists lists{Recordset::open(c, QStringLiteral("SELECT ID, N FROM T ORDER BY ID")),
                    Recordset::open(c, QStringLiteral("SELECT ID, N FROM T WHERE 0=1"))};
        const RecordsetPtr owned = Recordset::open(c, QStringLiteral("SELECT ID FROM T WHERE 0=1"));
        for (const QVariant &id : {QVariant(12), QVariant(5), QVariant(3.0), QVariant()}) {
            owned->addNew({QStringLiteral("ID")}, {id});
        }
        const RecordsetPtr notChosen = lists.left;
        const RecordsetPtr taken = lists.right;
        ListsPicker picker(lists);
        picker.preload(owned, QStringLiteral("ID"), true);
        QStringList names;
        for (taken->moveFirst(); !taken->eof(); taken->moveNext()) {
            names << taken->value(QStringLiteral("N")).toString();
        }
        QCOMPARE(names, (QStringList{QStringLiteral("12"), QStringLiteral("3")}));
        QCOMPARE(notChosen->recordCount(), 2);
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
