#pragma once

// The small goods table the recordset tests work on, made the same way on either database.

#include "TestDatabase.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"

#include <QTest>

namespace RecordsetFixture {

inline const QString itemsSql = QStringLiteral("SELECT * FROM ITEMS ORDER BY ID");

/// ITEMS (ID identity, CODE unique, NAME, QTY, PRICE, DAY, NOTE, DATA) with rows, IDs 1-5:
///   1 A01 Apple         QTY 10 PRICE 1.5  DAY 05/01/2024
///   2 B02 banana        QTY 3  PRICE 0.25 DAY 10/02/2024 NOTE 'ripe'
///   3 C03 Cherry        QTY 7  PRICE Null DAY Null
///   4 a04 apricot       QTY 10 PRICE 2.0  DAY 05/01/2024
///   5 D05 O'Brien nuts  QTY 0  PRICE 3.0  DAY 01/03/2024
inline void createItems(Connection &c)
{
    const SqlDialect &sql = c.dialect();
    const QList<SqlColumn> columns{
        {QStringLiteral("ID"), SqlType::Int32, 0, 0, false, true, {}},
        {QStringLiteral("CODE"), SqlType::Text, 20, 0, true, false, {}},
        {QStringLiteral("NAME"), SqlType::Text, 100, 0, false, false, {}},
        {QStringLiteral("QTY"), SqlType::Int32, 0, 0, false, false, {}},
        {QStringLiteral("PRICE"), SqlType::Double, 0, 0, false, false, {}},
        {QStringLiteral("DAY"), SqlType::DateTime, 0, 0, false, false, {}},
        {QStringLiteral("NOTE"), SqlType::Text, 0, 0, false, false, {}},
        {QStringLiteral("DATA"), SqlType::Binary, 0, 0, false, false, {}},
    };
    QVERIFY2(c.execute(sql.createTable(QStringLiteral("ITEMS"), columns)),
             qPrintable(TestDatabase::errorsOf(c)));
    QVERIFY2(c.execute(sql.createIndex(QStringLiteral("ITEMS_CODE"), QStringLiteral("ITEMS"),
                                       {QStringLiteral("CODE")}, true)),
             qPrintable(TestDatabase::errorsOf(c)));
    const auto day = [](int d, int m, int y) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
    const QVariant noPrice(QMetaType::fromType<double>());
    const QVariant noDay(QMetaType::fromType<QDateTime>());
    const QVariant noNote(QMetaType::fromType<QString>());
    const QList<QVariantList> rows{
        {QStringLiteral("A01"), QStringLiteral("Apple"), 10, 1.5, day(5, 1, 2024), noNote},
        {QStringLiteral("B02"), QStringLiteral("banana"), 3, 0.25, day(10, 2, 2024), QStringLiteral("ripe")},
        {QStringLiteral("C03"), QStringLiteral("Cherry"), 7, noPrice, noDay, noNote},
        {QStringLiteral("a04"), QStringLiteral("apricot"), 10, 2.0, day(5, 1, 2024), noNote},
        {QStringLiteral("D05"), QStringLiteral("O'Brien nuts"), 0, 3.0, day(1, 3, 2024), noNote},
    };
    for (const QVariantList &row : rows) {
        QVERIFY2(
            c.execute(QStringLiteral(
                          "INSERT INTO ITEMS (CODE, NAME, QTY, PRICE, DAY, NOTE) VALUES (?, ?, ?, ?, ?, ?)"),
                      row),
            qPrintable(TestDatabase::errorsOf(c)));
    }
}

/// Bookmarks of the recordset's view, in view order.
inline QList<int> bookmarks(const Recordset &rs)
{
    QList<int> list;
    for (int pos = 1; pos <= rs.recordCount(); ++pos) {
        list.append(rs.bookmarkAt(pos));
    }
    return list;
}

/// The number of the Error `f` raises, 0 when it raises none.
template<typename F>
long errorOf(F &&f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.number();
    }
    return 0;
}

/// Data rows for every database kind: "sqlite: name", "postgresql: name".
template<typename AddRows>
void forEachKind(AddRows &&addRows)
{
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        addRows(name, kind);
    }
}

} // namespace RecordsetFixture

#define PARV_CREATE_ITEMS(connection)                                                                        \
    RecordsetFixture::createItems(connection);                                                               \
    if (QTest::currentTestFailed())                                                                          \
    return

// A test row of the kind under test (QFETCH) with its database `db`, its connection `conn` and the
// ITEMS table filled.
#define PARV_ITEMS_DATABASE(db, conn)                                                                        \
    QFETCH(DatabaseKind, kind);                                                                              \
    PARV_TEST_DATABASE(db, kind);                                                                            \
    Connection &conn = db.connection();                                                                      \
    PARV_CREATE_ITEMS(conn)
