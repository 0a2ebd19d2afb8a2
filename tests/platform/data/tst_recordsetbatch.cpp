#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"
#include "tst_recordsetfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace RecordsetFixture;

// updateBatch: what reaches the table, conflicts, failures and what stays pending.
class RecordsetBatchTest : public QObject
{
    Q_OBJECT

private slots:
    void workingListIsNeverWritten_data() { TestDatabase::addKindRows(); }
    void workingListIsNeverWritten()
    {
        PARV_ITEMS_DATABASE(db, conn);
        // A grouped view: no field is a column of the base table as the query names it.
        const RecordsetPtr rs = Recordset::open(
            conn, QStringLiteral("SELECT CODE AS GROUP_CODE, COUNT(*) AS N FROM ITEMS GROUP BY CODE"));
        rs->setWorkingList();
        const int before = rs->recordCount();
        rs->addNew({QStringLiteral("GROUP_CODE"), QStringLiteral("N")}, {QStringLiteral("Z"), 0});
        rs->clone()->setValue(QStringLiteral("N"), 9);
        QCOMPARE(rs->recordCount(), before + 1);
        QVERIFY_THROWS_EXCEPTION(Error, rs->updateBatch());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE CODE = 'Z'")).toInt(), 0);
    }

    void writesEveryPendingChange_data() { TestDatabase::addKindRows(); }
    void writesEveryPendingChange()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        const int id = rs->fieldIndex(QStringLiteral("ID"));

        rs->setValue(QStringLiteral("NAME"), QStringLiteral("Red apple"));
        rs->setValue(QStringLiteral("DAY"), QDate(2024, 6, 30));
        rs->setBookmark(2);
        rs->deleteCurrent();
        const QDateTime morning(QDate(2024, 7, 1), QTime(8, 30));
        rs->addNew(
            {QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY"), QStringLiteral("DAY")},
            {QStringLiteral("E06"), QStringLiteral("Elder"), 4, morning});
        const int added = rs->bookmark();
        QVERIFY(rs->isNull(QStringLiteral("ID")));
        QSignalSpy changed(rs.get(), &Recordset::valueChanged);

        rs->updateBatch();
        QVERIFY(!rs->hasPendingChanges());
        QCOMPARE(rs->rowStatus(), int(Recordset::Unmodified));
        const QVariant newId = rs->value(QStringLiteral("ID"));
        QVERIFY(!newId.isNull());
        QVERIFY(changed.contains(QVariantList{added, id}));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = ?"), {newId}).toString(),
                 QStringLiteral("Elder"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT DAY FROM ITEMS WHERE ID = ?"), {newId}).toDateTime(),
                 morning);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Red apple"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT DAY FROM ITEMS WHERE ID = 1")).toDateTime(),
                 QDateTime(QDate(2024, 6, 30), QTime(0, 0)));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = 2")).toInt(), 0);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 5);

        // The saved values are the new originals: saving again is no conflict.
        rs->setBookmark(1);
        rs->setValue(QStringLiteral("DAY"), QDate(2024, 7, 2));
        rs->setValue(QStringLiteral("PRICE"), 1.75);
        rs->setBookmark(added);
        rs->setValue(QStringLiteral("QTY"), 5);
        rs->setValue(QStringLiteral("DAY"), QVariant());
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT PRICE FROM ITEMS WHERE ID = 1")).toDouble(), 1.75);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = ?"), {newId}).toInt(), 5);
        QVERIFY(conn.scalar(QStringLiteral("SELECT DAY FROM ITEMS WHERE ID = ?"), {newId}).isNull());
        rs->setBookmark(added);
        rs->deleteCurrent();
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 4);
    }

    // The database fills what the row left out (defaults); a later change or deletion of the same
    // row in the same recordset must find it as it stands.
    void addedRowIsReadBackWhole_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("deleteRow"); // false: change the saved row; true: delete it
        forEachKind([](const QString &k, DatabaseKind kind) {
            QTest::addRow("%s: then changed", qPrintable(k)) << kind << false;
            QTest::addRow("%s: then deleted", qPrintable(k)) << kind << true;
        });
    }
    void addedRowIsReadBackWhole()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, deleteRow);
        PARV_TEST_DATABASE(db, kind);
        Connection &conn = db.connection();
        const QList<SqlColumn> columns{
            {QStringLiteral("MA_NUOC"), SqlType::Text, 50, 0, true, false, {}},
            {QStringLiteral("TEN_NUOC"), SqlType::Text, 255, 0, false, false, {}},
            {QStringLiteral("HienThi"), SqlType::Int16, 0, 0, false, false, QStringLiteral("-1")},
            {QStringLiteral("Ghi_Chu"), SqlType::Text, 20, 0, false, false, QStringLiteral("'none'")},
        };
        QVERIFY2(conn.execute(conn.dialect().createTable(QStringLiteral("COUNTRIES"), columns,
                                                         {QStringLiteral("MA_NUOC")})),
                 qPrintable(TestDatabase::errorsOf(conn)));
        const RecordsetPtr rs = Recordset::open(conn, QStringLiteral("SELECT * FROM COUNTRIES"));
        QSignalSpy changed(rs.get(), &Recordset::valueChanged);

        rs->addNew({QStringLiteral("MA_NUOC"), QStringLiteral("TEN_NUOC")},
                   {QStringLiteral("VN"), QStringLiteral("ViÖt Nam")});
        rs->updateBatch();
        QCOMPARE(rs->value(QStringLiteral("HienThi")), QVariant(qlonglong(-1)));
        QCOMPARE(rs->value(QStringLiteral("Ghi_Chu")).toString(), QStringLiteral("none"));
        QVERIFY(changed.contains(QVariantList{rs->bookmark(), rs->fieldIndex(QStringLiteral("HienThi"))}));

        if (deleteRow) {
            rs->deleteCurrent();
        } else {
            rs->setValue(QStringLiteral("TEN_NUOC"), QStringLiteral("Céng hoµ"));
        }
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES WHERE TEN_NUOC = ?"),
                             {QStringLiteral("Céng hoµ")})
                     .toInt(),
                 deleteRow ? 0 : 1);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES")).toInt(), deleteRow ? 0 : 1);
    }

    // Many rows added at once, some leaving columns out and one with its own key: each row gets
    // the key the table holds it under, with what the database filled, and the table goes on
    // numbering after them.
    void manyAddedRowsEachReadBack_data() { TestDatabase::addKindRows(); }
    void manyAddedRowsEachReadBack()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        QList<int> added;
        for (int i = 0; i < 1200; ++i) {
            const QString code = QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0'));
            if (i % 3 == 0) {
                rs->addNew({QStringLiteral("CODE"), QStringLiteral("QTY")}, {code, i});
            } else {
                rs->addNew({QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY")},
                           {code, QString(QStringLiteral("name ") + code), i});
            }
            added.append(rs->bookmark());
        }
        rs->addNew({QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("QTY")},
                   {100000, QStringLiteral("OWN"), -1});
        const int own = rs->bookmark();
        rs->updateBatch();
        QVERIFY(!rs->hasPendingChanges());

        QSet<qint64> keys;
        for (int i = 0; i < added.size(); ++i) {
            rs->setBookmark(added.at(i));
            const QVariant id = rs->value(QStringLiteral("ID"));
            QVERIFY(!id.isNull());
            keys.insert(id.toLongLong());
            QCOMPARE(conn.scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = ?"), {id}).toInt(), i);
            QCOMPARE(rs->isNull(QStringLiteral("NAME")), i % 3 == 0);
        }
        QCOMPARE(keys.size(), added.size());
        rs->setBookmark(own);
        QCOMPARE(rs->value(QStringLiteral("ID")).toLongLong(), 100000);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 5 + 1201);

        // Saved rows change and go by their keys; the next row is numbered after them all.
        rs->setBookmark(added.at(7));
        rs->setValue(QStringLiteral("QTY"), 70);
        rs->setBookmark(added.at(8));
        rs->deleteCurrent();
        rs->addNew({QStringLiteral("CODE")}, {QStringLiteral("LAST")});
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE CODE = 'N0007'")).toInt(), 70);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE CODE = 'N0008'")).toInt(), 0);
        QVERIFY(!keys.contains(rs->value(QStringLiteral("ID")).toLongLong()));
    }

    // Many rows added at once into a table that fills what they leave out: each row stands as the
    // table holds it, under its own key, whether it left a column out or gave it; a later change
    // or deletion finds it.
    void manyAddedRowsTakeWhatTheTableFills_data() { TestDatabase::addKindRows(); }
    void manyAddedRowsTakeWhatTheTableFills()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &conn = db.connection();
        const QList<SqlColumn> columns{
            {QStringLiteral("ID"), SqlType::Int32, 0, 0, false, true, {}},
            {QStringLiteral("CODE"), SqlType::Text, 20, 0, true, false, {}},
            {QStringLiteral("HienThi"), SqlType::Int16, 0, 0, false, false, QStringLiteral("-1")},
            {QStringLiteral("Ghi_Chu"), SqlType::Text, 20, 0, false, false, QStringLiteral("'none'")},
        };
        QVERIFY2(conn.execute(conn.dialect().createTable(QStringLiteral("MARKS"), columns)),
                 qPrintable(TestDatabase::errorsOf(conn)));
        const RecordsetPtr rs = Recordset::open(conn, QStringLiteral("SELECT * FROM MARKS ORDER BY ID"));
        constexpr int kRows = 300;
        QList<int> added;
        for (int i = 0; i < kRows; ++i) {
            const QString code = QStringLiteral("M%1").arg(i);
            if (i % 2 == 0) {
                rs->addNew({QStringLiteral("CODE"), QStringLiteral("Ghi_Chu")}, {code, QString(code + u'!')});
            } else if (i == 151) {
                rs->addNew({QStringLiteral("CODE"), QStringLiteral("HienThi")}, {code, 0});
            } else {
                rs->addNew({QStringLiteral("CODE")}, {code});
            }
            added.append(rs->bookmark());
        }
        rs->updateBatch();
        QVERIFY(!rs->hasPendingChanges());

        QSet<qint64> keys;
        for (int i = 0; i < kRows; ++i) {
            rs->setBookmark(added.at(i));
            QCOMPARE(rs->rowStatus(), int(Recordset::Unmodified));
            const QVariant id = rs->value(QStringLiteral("ID"));
            QVERIFY(!id.isNull());
            keys.insert(id.toLongLong());
            const QString code = QStringLiteral("M%1").arg(i);
            QCOMPARE(conn.scalar(QStringLiteral("SELECT CODE FROM MARKS WHERE ID = ?"), {id}).toString(),
                     code);
            QCOMPARE(rs->value(QStringLiteral("HienThi")).toInt(), i == 151 ? 0 : -1);
            QCOMPARE(rs->value(QStringLiteral("Ghi_Chu")).toString(),
                     i % 2 == 0 ? QString(code + u'!') : QStringLiteral("none"));
        }
        QCOMPARE(keys.size(), kRows);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM MARKS")).toInt(), kRows);

        rs->setBookmark(added.at(3));
        rs->setValue(QStringLiteral("Ghi_Chu"), QStringLiteral("changed"));
        rs->setBookmark(added.at(4));
        rs->deleteCurrent();
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT Ghi_Chu FROM MARKS WHERE CODE = 'M3'")).toString(),
                 QStringLiteral("changed"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM MARKS WHERE CODE = 'M4'")).toInt(), 0);
    }

    // One batch of every kind of change: a row changed, one deleted, many added and one added
    // with a binary value among them. Each added row is saved once, under the key it is given.
    void everyKindOfChangeInOneBatch_data() { TestDatabase::addKindRows(); }
    void everyKindOfChangeInOneBatch()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        rs->setValue(QStringLiteral("NAME"), QStringLiteral("Changed"));
        rs->setBookmark(2);
        rs->deleteCurrent();
        QList<int> added;
        for (int i = 0; i < 400; ++i) {
            rs->addNew({QStringLiteral("CODE"), QStringLiteral("QTY")}, {QStringLiteral("N%1").arg(i), i});
            added.append(rs->bookmark());
            if (i == 200) {
                rs->addNew({QStringLiteral("CODE")}, {QStringLiteral("BIN")});
                rs->appendChunk(QStringLiteral("DATA"), QByteArray("\x00\x01", 2));
                added.append(rs->bookmark());
            }
        }
        rs->updateBatch();
        QVERIFY(!rs->hasPendingChanges());

        QSet<qint64> keys;
        for (int bookmark : std::as_const(added)) {
            rs->setBookmark(bookmark);
            const QVariant id = rs->value(QStringLiteral("ID"));
            QVERIFY(!id.isNull());
            keys.insert(id.toLongLong());
            QCOMPARE(conn.scalar(QStringLiteral("SELECT CODE FROM ITEMS WHERE ID = ?"), {id}).toString(),
                     rs->value(QStringLiteral("CODE")).toString());
        }
        QCOMPARE(keys.size(), added.size());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 5 - 1 + 401);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Changed"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = 2")).toInt(), 0);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT DATA FROM ITEMS WHERE CODE = 'BIN'")).toByteArray(),
                 QByteArray("\x00\x01", 2));

        // The added rows go again by the keys they were given.
        for (int bookmark : std::as_const(added)) {
            rs->setBookmark(bookmark);
            rs->deleteCurrent();
        }
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 4);
    }

    // More added rows than one statement takes, of mixed sets of columns, with Nulls, texts,
    // numbers and days: each row is stored under the key it was given, in the order the rows were
    // added, with its own values; the table goes on numbering after them.
    void manyAddedRowsStoreTheirOwnValues_data() { TestDatabase::addKindRows(); }
    void manyAddedRowsStoreTheirOwnValues()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        const QStringList fields{QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY"),
                                 QStringLiteral("PRICE"), QStringLiteral("DAY")};
        constexpr int kRows = 700;
        QList<QVariantList> given;
        QList<int> added;
        for (int i = 0; i < kRows; ++i) {
            const QVariant name = i % 4 == 0 ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(QStringLiteral("Hµng '%1'").arg(i));
            const QVariant qty = i % 5 == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(i * 7 - 300);
            const QVariant price = i % 3 == 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(i / 8.0);
            const QVariant day = i % 6 == 0 ? QVariant(QMetaType::fromType<QDateTime>())
                                 : i % 2 == 0
                                     ? QVariant(QDate(2024, 1, 1).addDays(i))
                                     : QVariant(QDateTime(QDate(2023, 5, 1).addDays(i), QTime(i % 24, 15)));
            QVariantList row{QStringLiteral("K%1").arg(i), name, qty, price, day};
            if (i % 7 == 3) {
                // A row that leaves its columns out rather than giving them Null.
                rs->addNew({QStringLiteral("CODE")}, {row.first()});
                row = {row.first(), QVariant(), QVariant(), QVariant(), QVariant()};
            } else {
                rs->addNew(fields, row);
            }
            given.append(row);
            added.append(rs->bookmark());
        }
        rs->updateBatch();
        QVERIFY(!rs->hasPendingChanges());

        const RecordsetPtr stored = Recordset::open(conn, itemsSql);
        qint64 last = 5;
        for (int i = 0; i < kRows; ++i) {
            rs->setBookmark(added.at(i));
            const qint64 id = rs->value(QStringLiteral("ID")).toLongLong();
            QVERIFY2(id > last,
                     qPrintable(QStringLiteral("row %1 has key %2 after %3").arg(i).arg(id).arg(last)));
            last = id;
            QVERIFY(stored->find(QStringLiteral("ID=%1").arg(id), 0, Recordset::SearchDirection::Forward,
                                 stored->bookmarkAt(1)));
            for (int f = 0; f < fields.size(); ++f) {
                const QVariant want = given.at(i).at(f);
                const QVariant got = stored->value(fields.at(f));
                const QString where = QStringLiteral("row %1, %2").arg(i).arg(fields.at(f));
                QVERIFY2(got.isNull() == want.isNull(), qPrintable(where));
                QVERIFY2(rs->value(fields.at(f)) == got, qPrintable(where));
                if (want.isNull()) {
                    continue;
                }
                if (want.typeId() == QMetaType::QDate) {
                    QCOMPARE(got.toDateTime(), want.toDate().startOfDay());
                } else if (want.typeId() == QMetaType::QDateTime) {
                    QCOMPARE(got.toDateTime(), want.toDateTime());
                } else if (want.typeId() == QMetaType::Double) {
                    QCOMPARE(got.toDouble(), want.toDouble());
                } else if (want.typeId() == QMetaType::Int) {
                    QCOMPARE(got.toLongLong(), want.toLongLong());
                } else {
                    QCOMPARE(got.toString(), want.toString());
                }
            }
        }
        QCOMPARE(stored->recordCount(), 5 + kRows);
        rs->addNew({QStringLiteral("CODE")}, {QStringLiteral("NEXT")});
        rs->updateBatch();
        QVERIFY(rs->value(QStringLiteral("ID")).toLongLong() > last);
    }

    // Rows of one batch whose days repeat and differ, some with a time, one without a day:
    // each row keeps its own.
    void addedRowsKeepTheirOwnDays_data() { TestDatabase::addKindRows(); }
    void addedRowsKeepTheirOwnDays()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        const QDateTime morning(QDate(2024, 6, 1), QTime(9, 30, 15));
        const QList<std::pair<QString, QVariant>> rows{
            {QStringLiteral("R1"), QDate(2024, 6, 1)},
            {QStringLiteral("R2"), morning},
            {QStringLiteral("R3"), QDate(2024, 6, 1)},
            {QStringLiteral("R4"), QDate(2023, 12, 31)},
            {QStringLiteral("R5"), QVariant(QMetaType::fromType<QDateTime>())},
            {QStringLiteral("R6"), morning.addSecs(1)},
            {QStringLiteral("R7"), QDateTime(QDate(2024, 6, 1), QTime(0, 0))},
        };
        for (const auto &[code, day] : rows) {
            rs->addNew({QStringLiteral("CODE"), QStringLiteral("DAY")}, {code, day});
        }
        rs->updateBatch();
        const QDateTime expected[] = {
            QDateTime(QDate(2024, 6, 1), QTime(0, 0)),
            morning,
            QDateTime(QDate(2024, 6, 1), QTime(0, 0)),
            QDateTime(QDate(2023, 12, 31), QTime(0, 0)),
            QDateTime(),
            morning.addSecs(1),
            QDateTime(QDate(2024, 6, 1), QTime(0, 0)),
        };
        const RecordsetPtr stored = Recordset::open(
            conn, QStringLiteral("SELECT CODE, DAY FROM ITEMS WHERE CODE LIKE 'R%' ORDER BY CODE"));
        for (size_t i = 0; i < std::size(expected); ++i, stored->moveNext()) {
            QVERIFY(!stored->eof());
            QCOMPARE(stored->value(QStringLiteral("CODE")).toString(), rows.at(qsizetype(i)).first);
            QCOMPARE(stored->value(QStringLiteral("DAY")).toDateTime(), expected[i]);
        }
    }

    void conflicts_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("otherUser"); // what another user did to row 1 meanwhile
        QTest::addColumn<bool>("deleteRow");    // false: we change NAME of row 1; true: we delete it
        QTest::addColumn<bool>("conflict");
        forEachKind([](const QString &k, DatabaseKind kind) {
            QTest::addRow("%s: update after another update", qPrintable(k))
                << kind << "UPDATE ITEMS SET NAME = 'Other' WHERE ID = 1" << false << true;
            QTest::addRow("%s: update after another delete", qPrintable(k))
                << kind << "DELETE FROM ITEMS WHERE ID = 1" << false << true;
            QTest::addRow("%s: delete after another update", qPrintable(k))
                << kind << "UPDATE ITEMS SET QTY = 99 WHERE ID = 1" << true << true;
            QTest::addRow("%s: delete after another delete", qPrintable(k))
                << kind << "DELETE FROM ITEMS WHERE ID = 1" << true << true;
            QTest::addRow("%s: update of a column another did not touch", qPrintable(k))
                << kind << "UPDATE ITEMS SET QTY = 99 WHERE ID = 1" << false << false;
        });
    }
    void conflicts()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, otherUser);
        QFETCH(bool, deleteRow);
        QFETCH(bool, conflict);
        PARV_TEST_DATABASE(db, kind);
        Connection &conn = db.connection();
        PARV_CREATE_ITEMS(conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);

        // A delete that runs before the conflicting row and an insert after it.
        rs->setBookmark(5);
        rs->deleteCurrent();
        rs->addNew({QStringLiteral("CODE")}, {QStringLiteral("Z99")});
        rs->setBookmark(1);
        if (deleteRow) {
            rs->deleteCurrent();
        } else {
            rs->setValue(QStringLiteral("NAME"), QStringLiteral("Ours"));
        }
        Connection other;
        QVERIFY2(other.open(db.settings()), qPrintable(TestDatabase::errorsOf(other)));
        QVERIFY2(other.execute(otherUser), qPrintable(TestDatabase::errorsOf(other)));

        if (!conflict) {
            rs->updateBatch();
            QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                     QStringLiteral("Ours"));
            QCOMPARE(conn.scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = 1")).toInt(), 99);
            return;
        }
        try {
            rs->updateBatch();
            QFAIL("the conflict was not detected");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::UpdateConflict);
            QVERIFY2(e.description().contains(QLatin1String("ITEMS")), qPrintable(e.description()));
        }
        QVERIFY(!conn.inTransaction());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = 5")).toInt(), 1);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE CODE = 'Z99'")).toInt(), 0);
        QVERIFY(rs->hasPendingChanges());
        QCOMPARE(rs->rowStatusAt(5), int(Recordset::Deleted));
        QCOMPARE(rs->rowStatusAt(6), int(Recordset::New));
        QCOMPARE(rs->rowStatusAt(1), int(deleteRow ? Recordset::Deleted : Recordset::Modified));
        if (!deleteRow) {
            QCOMPARE(rs->valueAt(1, rs->fieldIndex(QStringLiteral("NAME"))).toString(),
                     QStringLiteral("Ours"));
        }

        // Read again, the same changes save.
        rs->requery();
        QVERIFY(rs->find(QStringLiteral("CODE = 'D05'")));
        rs->deleteCurrent();
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = 5")).toInt(), 0);
    }

    // A refused added row fails the whole batch, alone or among many (written many to a
    // statement where the keys come ahead): nothing saved, every row pending, no row given a key
    // it was never saved under; mended, the same changes save.
    void databaseErrorKeepsChangesPending_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("refused");
        forEachKind([](const QString &k, DatabaseKind kind) {
            QTest::addRow("%s: one added row", qPrintable(k)) << kind << 1 << 0;
            QTest::addRow("%s: first of many added rows", qPrintable(k)) << kind << 700 << 0;
            QTest::addRow("%s: among many added rows", qPrintable(k)) << kind << 700 << 650;
        });
    }
    void databaseErrorKeepsChangesPending()
    {
        QFETCH(int, added);
        QFETCH(int, refused);
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        rs->setValue(QStringLiteral("NAME"), QStringLiteral("Changed"));
        QList<int> bookmarks;
        for (int i = 0; i < added; ++i) {
            const QString code = i == refused ? QStringLiteral("B02") : QStringLiteral("M%1").arg(i);
            rs->addNew({QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY")},
                       {code, i == refused ? QStringLiteral("dup") : code, i});
            bookmarks.append(rs->bookmark());
        }

        try {
            rs->updateBatch();
            QFAIL("a duplicate code was saved");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::DatabaseFailure);
            QVERIFY(!e.providerErrors().isEmpty());
        }
        QVERIFY(!conn.inTransaction());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Apple"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 5);
        QCOMPARE(rs->rowStatusAt(1), int(Recordset::Modified));
        QCOMPARE(rs->rowStatus(), int(Recordset::New));
        QVERIFY(rs->isNull(QStringLiteral("ID")));
        const int id = rs->fieldIndex(QStringLiteral("ID"));
        for (int bookmark : std::as_const(bookmarks)) {
            QCOMPARE(rs->rowStatusAt(bookmark), int(Recordset::New));
            QVERIFY(rs->valueAt(bookmark, id).isNull());
        }

        rs->setValueAt(bookmarks.at(refused), rs->fieldIndex(QStringLiteral("CODE")), QStringLiteral("H09"));
        rs->updateBatch();
        QVERIFY(!rs->hasPendingChanges());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Changed"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE CODE = 'H09'")).toString(),
                 QStringLiteral("dup"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 5 + added);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = ?"),
                             {rs->valueAt(bookmarks.at(refused), id)})
                     .toInt(),
                 refused);
    }

    void joinsTheCallersTransaction_data() { TestDatabase::addKindRows(); }
    void joinsTheCallersTransaction()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        rs->setValue(QStringLiteral("NAME"), QStringLiteral("In a transaction"));

        QVERIFY(conn.beginTransaction());
        rs->updateBatch();
        QVERIFY(conn.inTransaction());
        QVERIFY(conn.rollback());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Apple"));

        // A failure inside it is raised and the transaction left to its owner.
        rs->setValue(QStringLiteral("NAME"), QStringLiteral("Again"));
        QVERIFY(conn.beginTransaction());
        QCOMPARE(errorOf([&] { rs->updateBatch(); }), ErrorNumber::UpdateConflict);
        QVERIFY(conn.inTransaction());
        QVERIFY(conn.rollback());
        QVERIFY(rs->hasPendingChanges());
    }

    // Fields of another table or computed ones cannot be written: they are refused, not kept as if saved.
    void writesOnlyTheBaseTable_data() { TestDatabase::addKindRows(); }
    void writesOnlyTheBaseTable()
    {
        PARV_ITEMS_DATABASE(db, conn);
        QVERIFY(conn.execute(
            QStringLiteral("CREATE TABLE CATS (CODE VARCHAR(20) PRIMARY KEY, TITLE VARCHAR(50))")));
        QVERIFY(conn.execute(QStringLiteral("INSERT INTO CATS (CODE, TITLE) VALUES ('A01', 'Fruit')")));

        const RecordsetPtr rs = Recordset::open(
            conn, QStringLiteral("SELECT I.ID, I.CODE, I.NAME, C.TITLE, I.QTY * 2 AS DOUBLED FROM ITEMS I "
                                 "LEFT JOIN CATS C ON C.CODE = I.CODE ORDER BY I.ID"));
        QCOMPARE(rs->baseTable(), QStringLiteral("ITEMS"));
        QCOMPARE(rs->keyColumns().size(), 1);
        QCOMPARE(rs->keyColumns().constFirst().toUpper(), QStringLiteral("ID"));
        QVERIFY(rs->isUpdatable(rs->fieldIndex(QStringLiteral("NAME"))));
        QVERIFY(!rs->isUpdatable(rs->fieldIndex(QStringLiteral("TITLE"))));
        QVERIFY(!rs->isUpdatable(rs->fieldIndex(QStringLiteral("DOUBLED"))));
        QCOMPARE(errorOf([&] { rs->setValue(QStringLiteral("TITLE"), QStringLiteral("Changed title")); }),
                 ErrorNumber::InvalidArgument);
        QCOMPARE(errorOf([&] { rs->setValue(QStringLiteral("DOUBLED"), 1); }), ErrorNumber::InvalidArgument);
        QVERIFY(!rs->hasPendingChanges());
        QCOMPARE(rs->value(QStringLiteral("TITLE")).toString(), QStringLiteral("Fruit"));
        QCOMPARE(errorOf([&] {
                     rs->addNew({QStringLiteral("CODE"), QStringLiteral("TITLE")},
                                {QStringLiteral("T01"), QStringLiteral("Not ours")});
                 }),
                 ErrorNumber::InvalidArgument);
        QCOMPARE(rs->recordCount(), 5);
        rs->setBookmark(1);
        rs->setValue(QStringLiteral("NAME"), QStringLiteral("Joined"));
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Joined"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = 1")).toInt(), 10);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT TITLE FROM CATS")).toString(), QStringLiteral("Fruit"));

        // A joined column named like a column of the base table is still not the base table's.
        QVERIFY(conn.execute(QStringLiteral("ALTER TABLE CATS ADD COLUMN NAME VARCHAR(50)")));
        const RecordsetPtr both = Recordset::open(
            conn, QStringLiteral(
                      "SELECT I.*, C.NAME FROM ITEMS I LEFT JOIN CATS C ON C.CODE = I.CODE ORDER BY I.ID"));
        QCOMPARE(errorOf([&] { both->setValue(both->fieldCount() - 1, QStringLiteral("Category name")); }),
                 ErrorNumber::InvalidArgument);
        QVERIFY(!both->hasPendingChanges());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Joined"));

        // Also when the base table's own column of that name is not selected at all.
        const RecordsetPtr joinedOnly = Recordset::open(
            conn, QStringLiteral(
                      "SELECT I.ID, C.NAME FROM ITEMS I LEFT JOIN CATS C ON C.CODE = I.CODE ORDER BY I.ID"));
        QCOMPARE(
            errorOf([&] { joinedOnly->setValue(QStringLiteral("NAME"), QStringLiteral("Category only")); }),
            ErrorNumber::InvalidArgument);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Joined"));

        // A base table named after the edit does not take a change that is not its own.
        const RecordsetPtr later
            = Recordset::open(conn, QStringLiteral("SELECT I.ID, I.NAME, C.CODE, C.TITLE FROM ITEMS I "
                                                   "JOIN CATS C ON C.CODE = I.CODE ORDER BY I.ID"));
        later->setValue(QStringLiteral("NAME"), QStringLiteral("Edited first"));
        later->setBaseTable(QStringLiteral("CATS"), {QStringLiteral("CODE")});
        QCOMPARE(errorOf([&] { later->updateBatch(); }), ErrorNumber::DatabaseFailure);
        QVERIFY(later->hasPendingChanges());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Joined"));
    }

    void needsTheKeyToUpdate_data() { TestDatabase::addKindRows(); }
    void needsTheKeyToUpdate()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const QString sql = QStringLiteral("SELECT CODE, NAME FROM ITEMS ORDER BY CODE");

        // Adding needs no key.
        const RecordsetPtr adding = Recordset::open(conn, sql);
        adding->addNew({QStringLiteral("CODE"), QStringLiteral("NAME")},
                       {QStringLiteral("K10"), QStringLiteral("Kiwi")});
        adding->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE CODE = 'K10'")).toString(),
                 QStringLiteral("Kiwi"));

        const RecordsetPtr rs = Recordset::open(conn, sql);
        rs->setValue(QStringLiteral("NAME"), QStringLiteral("No key"));
        try {
            rs->updateBatch();
            QFAIL("saved without a key");
        } catch (const Error &e) {
            QVERIFY2(e.description().contains(QLatin1String("ITEMS")), qPrintable(e.description()));
        }
        QVERIFY(rs->hasPendingChanges());

        rs->setBaseTable(QStringLiteral("ITEMS"), {QStringLiteral("code")});
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE CODE = 'A01'")).toString(),
                 QStringLiteral("No key"));
    }

    void binaryValuesInChunks_data() { TestDatabase::addKindRows(); }
    void binaryValuesInChunks()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        const QByteArray first("\x00\x01\xff"
                               "abc",
                               6);
        const QByteArray second("\x00tail", 5);

        rs->addNew({QStringLiteral("CODE")}, {QStringLiteral("BIN")});
        rs->appendChunk(QStringLiteral("DATA"), first);
        rs->appendChunk(QStringLiteral("DATA"), second);
        QCOMPARE(rs->value(QStringLiteral("DATA")).toByteArray(), first + second);
        QCOMPARE(errorOf([&] { rs->appendChunk(QStringLiteral("NAME"), first); }),
                 ErrorNumber::InvalidArgument);
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT DATA FROM ITEMS WHERE CODE = 'BIN'")).toByteArray(),
                 first + second);

        rs->appendChunk(QStringLiteral("DATA"), first);
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT DATA FROM ITEMS WHERE CODE = 'BIN'")).toByteArray(),
                 first + second + first);
        rs->deleteCurrent();
        rs->updateBatch();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE CODE = 'BIN'")).toInt(), 0);
    }
};

PARV_TEST(RecordsetBatchTest)
#include "tst_recordsetbatch.moc"
