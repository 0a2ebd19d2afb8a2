#include "TestRegistry.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/grid/RecordsetModel.h"
#include "tst_gridfixture.h"

#include <QFont>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace GridFixture;

namespace {

struct Bound
{
    RecordsetPtr rs;
    std::unique_ptr<RecordsetModel> model;
};

Bound bind(Connection &c)
{
    Bound b;
    b.rs = Recordset::open(c, goodsSql);
    b.model = std::make_unique<RecordsetModel>();
    b.model->setColumns(goodsColumns());
    b.model->setRecordset(b.rs);
    b.model->setFetchCallback(
        [](int bookmark, int column) { return column == Stt ? QVariant(bookmark) : QVariant(); });
    return b;
}

QList<int> headerBookmarks(const RecordsetModel &model)
{
    QList<int> list;
    for (int row = 0; row < model.rowCount(); ++row) {
        list.append(model.headerData(row, Qt::Vertical).toInt());
    }
    return list;
}

} // namespace

class RecordsetModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useCharacterTables(); }

    void showsTcvn3AsUnicodeAndStoresTypedTextAsTcvn3_data() { TestDatabase::addKindRows(); }
    void showsTcvn3AsUnicodeAndStoresTypedTextAsTcvn3();
    void readsTypedValuesByField_data();
    void readsTypedValuesByField();
    void showsFormatsValueListsAndCheckBoxes();
    void writesValueListsAndCheckBoxes();
    void rowsFollowTheRecordsetAndItsClones_data() { TestDatabase::addKindRows(); }
    void rowsFollowTheRecordsetAndItsClones();
    void unboundColumnsAskTheFetchCallback();
    void rowStyleCallbackColoursRows();
    void newRowLineAddsARow();
    void editableCells_data();
    void editableCells();
    void fieldsOfOtherTablesAreReadOnly_data() { TestDatabase::addKindRows(); }
    void fieldsOfOtherTablesAreReadOnly();
    void unchangedEditTextChangesNothing_data();
    void unchangedEditTextChangesNothing();
};

void RecordsetModelTest::showsTcvn3AsUnicodeAndStoresTypedTextAsTcvn3()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;

    QCOMPARE(m.headerData(Ten, Qt::Horizontal).toString(), QStringLiteral("Tên"));
    QCOMPARE(m.headerData(TenU, Qt::Horizontal).toString(), QStringLiteral("Tên Unicode"));
    QCOMPARE(m.data(m.index(0, Ten)).toString(), QStringLiteral("Thông báo"));
    QCOMPARE(m.data(m.index(2, Ten), Qt::EditRole).toString(), QStringLiteral("Đơn vị tính"));
    QCOMPARE(m.data(m.index(2, TenU)).toString(), QStringLiteral("Đơn vị tính"));
    QCOMPARE(m.data(m.index(2, Ten), RecordsetModel::RawValueRole).toString(), QStringLiteral("§¬n vÞ tÝnh"));

    QSignalSpy edited(&m, &RecordsetModel::edited);
    QVERIFY(m.setData(m.index(1, Ten), QStringLiteral("Nguyên tệ mới")));
    QVERIFY(m.setData(m.index(1, TenU), QStringLiteral("Nguyên tệ mới")));
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.at(0).at(0).toInt(), 2);
    QCOMPARE(edited.at(0).at(1).toInt(), int(Ten));
    QCOMPARE(m.data(m.index(1, Ten)).toString(), QStringLiteral("Nguyên tệ mới"));

    b.rs->updateBatch();
    Connection &c = db.connection();
    QCOMPARE(c.scalar(QStringLiteral("SELECT TEN FROM GOODS WHERE ID = 2")).toString(),
             QStringLiteral("Nguyªn tÖ míi"));
    QCOMPARE(c.scalar(QStringLiteral("SELECT TEN_U FROM GOODS WHERE ID = 2")).toString(),
             QStringLiteral("Nguyên tệ mới"));

    // leaving a cell as it was is no edit
    QVERIFY(m.setData(m.index(0, Ten), QStringLiteral("Thông báo")));
    QCOMPARE(edited.count(), 2);
    QVERIFY(!b.rs->hasPendingChanges());
}

void RecordsetModelTest::readsTypedValuesByField_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored"); // invalid: refused

    const QVariant refused;
    const QVariant null(QMetaType::fromType<QString>()); // any null
    for (const auto &entry : TestDatabase::kinds()) {
        const QString kindName = entry.first;
        const DatabaseKind kind = entry.second;
        auto row = [&](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(what))) << kind;
        };
        row("number") << int(Sl) << QStringLiteral("1234.5") << QVariant(1234.5);
        row("number with grouping") << int(Sl) << QStringLiteral("1,234.5") << QVariant(1234.5);
        row("number emptied") << int(Sl) << QStringLiteral(" ") << null;
        row("letters in a number") << int(Sl) << QStringLiteral("12a") << refused;
        row("whole number") << int(So) << QStringLiteral("12") << QVariant(12);
        row("fraction in a whole number") << int(So) << QStringLiteral("1.5") << refused;
        row("date day first") << int(Ngay) << QStringLiteral("07/08/2025")
                              << QVariant(QDateTime(QDate(2025, 8, 7), QTime(0, 0)));
        row("date emptied") << int(Ngay) << QString() << null;
        row("no such day") << int(Ngay) << QStringLiteral("31/02/2025") << refused;
        row("year out of range") << int(Ngay) << QStringLiteral("01/01/0025") << refused;
        row("decomposed Vietnamese") << int(Ten) << QStringLiteral("Tho\u0302ng ba\u0301o")
                                     << QVariant(QStringLiteral("Th«ng b¸o"));
        row("sign whose byte is a letter") << int(Ten) << QStringLiteral("5×3") << refused;
        row("letter TCVN3 has not") << int(Ten) << QStringLiteral("Müller") << refused;
        row("sign beyond Latin-1") << int(Ten) << QStringLiteral("10 €") << refused;
        row("text as long as its field")
            << int(Ma) << QString(20, QLatin1Char('x')) << QVariant(QString(20, QLatin1Char('x')));
        row("text longer than its field") << int(Ma) << QString(21, QLatin1Char('x')) << refused;
    }
}

void RecordsetModelTest::readsTypedValuesByField()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    PARV_TEST_DATABASE(db, kind);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    const int field = b.rs->fieldIndex(m.column(column).dataField);
    const QVariant before = b.rs->valueAt(1, field);

    QList<std::pair<int, long>> errors;
    connect(&m, &RecordsetModel::dataError, this, [&](int, int errorColumn, const Error &error) {
        errors.append({errorColumn, error.number()});
    });
    const bool taken = m.setData(m.index(0, column), typed);
    QCOMPARE(taken, stored.isValid());
    if (!stored.isValid()) {
        const QList<std::pair<int, long>> expected{{column, RecordsetModel::ValueRefused}};
        QCOMPARE(errors, expected);
        QCOMPARE(b.rs->valueAt(1, field), before);
        return;
    }
    QVERIFY(errors.isEmpty());
    b.rs->updateBatch();
    const QVariant read = db.connection().scalar(
        QStringLiteral("SELECT %1 FROM GOODS WHERE ID = 1").arg(m.column(column).dataField));
    if (stored.isNull()) {
        QVERIFY2(read.isNull(), qPrintable(read.toString()));
    } else if (stored.metaType().id() == QMetaType::QString) {
        QCOMPARE(read.toString(), stored.toString());
    } else if (stored.metaType().id() == QMetaType::QDateTime) {
        QCOMPARE(DisplayFormat::toDateTime(read).value_or(QDateTime()), stored.toDateTime());
    } else {
        QCOMPARE(read.toDouble(), stored.toDouble());
    }
}

void RecordsetModelTest::showsFormatsValueListsAndCheckBoxes()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    // separators as the C locale writes them, put back however the test ends
    const auto restore = qScopeGuard([previous = QLocale()] { QLocale::setDefault(previous); });
    QLocale::setDefault(QLocale::c());

    QCOMPARE(m.data(m.index(0, Sl)).toString(), QStringLiteral("1,234.50"));
    QCOMPARE(m.data(m.index(0, Sl), Qt::EditRole).toString(), QStringLiteral("1234.5"));
    QCOMPARE(m.data(m.index(2, Sl)).toString(), QString());
    QCOMPARE(m.data(m.index(1, Ngay)).toString(), QStringLiteral("10/02/2024"));
    QCOMPARE(m.data(m.index(2, Ngay)).toString(), QString());
    QVERIFY(m.data(m.index(0, Sl), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    QVERIFY(m.data(m.index(0, Ten), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);

    QCOMPARE(m.data(m.index(0, TrangThai)).toString(), QStringLiteral("Chưa khai báo"));
    QCOMPARE(m.data(m.index(2, TrangThai)).toString(), QStringLiteral("Đã duyệt"));
    QCOMPARE(m.data(m.index(3, TrangThai)).toString(), QStringLiteral("3")); // not in the list
    QCOMPARE(m.data(m.index(4, TrangThai)).toString(), QString());

    // -1 and 1 both tick; 0 and Null do not
    const QList<Qt::CheckState> ticks{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked};
    for (int row = 0; row < ticks.size(); ++row) {
        QCOMPARE(m.data(m.index(row, HienThi), Qt::CheckStateRole).toInt(), int(ticks.at(row)));
        QVERIFY(m.data(m.index(row, HienThi)).toString().isEmpty());
    }
}

void RecordsetModelTest::writesValueListsAndCheckBoxes()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    const int hienThi = b.rs->fieldIndex(QStringLiteral("HIENTHI"));
    const int trangThai = b.rs->fieldIndex(QStringLiteral("TRANGTHAI"));

    QVERIFY(m.flags(m.index(0, HienThi)) & Qt::ItemIsUserCheckable);
    QVERIFY(m.setData(m.index(0, HienThi), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(b.rs->valueAt(1, hienThi).toInt(), 0);
    QVERIFY(m.setData(m.index(3, HienThi), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(b.rs->valueAt(4, hienThi).toInt(), -1);

    QVERIFY(m.setData(m.index(4, TrangThai), 2, RecordsetModel::RawValueRole));
    QCOMPARE(b.rs->valueAt(5, trangThai).toInt(), 2);
    QCOMPARE(m.data(m.index(4, TrangThai)).toString(), QStringLiteral("Đã duyệt"));

    b.rs->updateBatch();
    QCOMPARE(db.connection().scalar(QStringLiteral("SELECT HIENTHI FROM GOODS WHERE ID = 4")).toInt(), -1);
    QCOMPARE(db.connection().scalar(QStringLiteral("SELECT TRANGTHAI FROM GOODS WHERE ID = 5")).toInt(), 2);
}

void RecordsetModelTest::rowsFollowTheRecordsetAndItsClones()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    QCOMPARE(headerBookmarks(m), QList<int>({1, 2, 3, 4, 5}));

    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

    b.rs->addNew();
    b.rs->setValue(QStringLiteral("TEN"), QStringLiteral("Danh môc míi"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(m.rowCount(), 6);
    QCOMPARE(m.data(m.index(5, Ten)).toString(), QStringLiteral("Danh mục mới"));

    // a clone shares the rows: its deletes and edits show here at once
    const RecordsetPtr clone = b.rs->clone();
    clone->setBookmark(2);
    clone->deleteCurrent();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(headerBookmarks(m), QList<int>({1, 3, 4, 5, 6}));
    QCOMPARE(m.data(m.index(1, Stt)).toInt(), 3); // row numbers keep the gap

    changed.clear();
    clone->setBookmark(4);
    clone->setValue(QStringLiteral("MA"), QStringLiteral("X04"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(m.data(m.index(2, Ma)).toString(), QStringLiteral("X04"));

    // a new view (filter) and a closed recordset
    b.rs->setFilter(QStringLiteral("SO >= 5"));
    QCOMPARE(headerBookmarks(m), QList<int>({1, 3, 5}));
    b.rs->close();
    QCOMPARE(m.rowCount(), 0);
    QVERIFY(!m.data(m.index(0, Ten)).isValid());

    m.setRecordset(clone);
    QCOMPARE(m.rowCount(), 5);
    m.setRecordset(nullptr);
    QCOMPARE(m.rowCount(), 0);
}

void RecordsetModelTest::unboundColumnsAskTheFetchCallback()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    QList<GridColumn> columns = goodsColumns();
    columns.append(GridColumn{.caption = QStringLiteral("Tªn ®Çy ®ñ")});
    m.setColumns(columns);
    const int full = int(columns.size()) - 1;
    QList<std::pair<int, int>> asked;
    m.setFetchCallback([&](int bookmark, int column) -> QVariant {
        asked.append({bookmark, column});
        if (column == Stt) {
            return bookmark;
        }
        return QString(b.rs->valueAt(bookmark, b.rs->fieldIndex(QStringLiteral("MA"))).toString()
                       + QStringLiteral(" - ")
                       + b.rs->valueAt(bookmark, b.rs->fieldIndex(QStringLiteral("TEN"))).toString());
    });

    QCOMPARE(m.data(m.index(0, Stt)).toInt(), 1);
    QCOMPARE(m.data(m.index(4, Stt)).toInt(), 5);
    QCOMPARE(m.data(m.index(1, full)).toString(), QStringLiteral("B02 - Nguyên tệ"));
    QCOMPARE(asked.last(), std::make_pair(2, full));
    QCOMPARE(m.headerData(full, Qt::Horizontal).toString(), QStringLiteral("Tên đầy đủ"));

    // typing into a computed column stores nothing
    QVERIFY(!(m.flags(m.index(0, full)) & Qt::ItemIsEditable));
    QVERIFY(!m.setData(m.index(0, full), QStringLiteral("x")));
    QVERIFY(!b.rs->hasPendingChanges());
}

void RecordsetModelTest::rowStyleCallbackColoursRows()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    m.setRowStyleCallback([](int bookmark, int position, RowStyle &style) {
        if (bookmark % 2 == 0) {
            style.background = QColor(0xEEEEEE);
        }
        style.bold = position == 1;
    });

    for (int row = 0; row < 5; ++row) {
        const QVariant background = m.data(m.index(row, Ten), Qt::BackgroundRole);
        if ((row + 1) % 2 == 0) {
            QCOMPARE(background.value<QColor>(), QColor(0xEEEEEE));
        } else {
            QVERIFY2(!background.isValid(), "odd rows keep the grid's own colour");
        }
    }
    QVERIFY(m.data(m.index(0, Ma), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m.data(m.index(1, Ma), Qt::FontRole).isValid());

    // the style follows bookmarks, not positions: after a delete row 2 holds bookmark 3
    b.rs->setBookmark(2);
    b.rs->deleteCurrent();
    QVERIFY(!m.data(m.index(1, Ten), Qt::BackgroundRole).isValid());
    QCOMPARE(m.data(m.index(2, Ten), Qt::BackgroundRole).value<QColor>(), QColor(0xEEEEEE));
}

void RecordsetModelTest::newRowLineAddsARow()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    m.setAllowAddNew(true);
    QCOMPARE(m.rowCount(), 6);
    QVERIFY(m.isNewRowLine(5));
    QCOMPARE(m.headerData(5, Qt::Vertical).toString(), QStringLiteral("*"));
    QVERIFY(m.data(m.index(5, Stt)).toString().isEmpty());

    QSignalSpy added(&m, &RecordsetModel::rowAdded);
    QVERIFY(!m.setData(m.index(5, Ten), QString())); // nothing typed adds nothing
    QCOMPARE(b.rs->recordCount(), 5);

    QVERIFY(m.setData(m.index(5, Ten), QStringLiteral("Mặt hàng mới")));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toInt(), 6);
    QCOMPARE(b.rs->recordCount(), 6);
    QCOMPARE(b.rs->bookmark(), 6);
    QCOMPARE(b.rs->valueAt(6, b.rs->fieldIndex(QStringLiteral("TEN"))).toString(),
             QStringLiteral("MÆt hµng míi"));
    QCOMPARE(m.rowCount(), 7);
    QCOMPARE(m.headerData(5, Qt::Vertical).toInt(), 6);
    QVERIFY(m.isNewRowLine(6));

    m.setAllowAddNew(false);
    QCOMPARE(m.rowCount(), 6);
}

void RecordsetModelTest::editableCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("allowUpdate");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("expected");

    QTest::newRow("text cell") << int(Ma) << true << false << int(Qt::ItemIsEditable) << true;
    QTest::newRow("grid read-only") << int(Ma) << false << false << int(Qt::ItemIsEditable) << false;
    QTest::newRow("column locked") << int(Ma) << true << true << int(Qt::ItemIsEditable) << false;
    QTest::newRow("read-only column") << int(Stt) << true << false << int(Qt::ItemIsEditable) << false;
    QTest::newRow("check box") << int(HienThi) << true << false << int(Qt::ItemIsUserCheckable) << true;
    QTest::newRow("check box, grid read-only")
        << int(HienThi) << false << false << int(Qt::ItemIsUserCheckable) << false;
}

void RecordsetModelTest::editableCells()
{
    QFETCH(int, column);
    QFETCH(bool, allowUpdate);
    QFETCH(bool, locked);
    QFETCH(int, flag);
    QFETCH(bool, expected);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
    createGoods(db.connection());
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    m.setAllowUpdate(allowUpdate);
    GridColumn c = m.column(column);
    c.locked = locked;
    m.setColumn(column, c);

    QCOMPARE(bool(m.flags(m.index(0, column)) & Qt::ItemFlag(flag)), expected);
    const bool written = flag == Qt::ItemIsUserCheckable
                             ? m.setData(m.index(1, column), Qt::Checked, Qt::CheckStateRole)
                             : m.setData(m.index(1, column), QStringLiteral("Z"));
    QCOMPARE(written, expected);
    QCOMPARE(b.rs->hasPendingChanges(), expected);
}

void RecordsetModelTest::fieldsOfOtherTablesAreReadOnly()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind);
    Connection &c = db.connection();
    createGoods(c);
    QVERIFY(c.execute(QStringLiteral("CREATE TABLE LOAI (MA VARCHAR(20) PRIMARY KEY, TENLOAI VARCHAR(50))")));
    QVERIFY(c.execute(QStringLiteral("INSERT INTO LOAI (MA, TENLOAI) VALUES ('A01', 'Rau')")));
    const RecordsetPtr rs
        = Recordset::open(c, QStringLiteral("SELECT G.ID, G.TEN, L.TENLOAI, G.SO * 2 AS SO2 FROM GOODS G "
                                            "LEFT JOIN LOAI L ON L.MA = G.MA ORDER BY G.ID"));
    RecordsetModel m;
    m.setRecordset(rs);
    enum { Id, Name, Kind, Doubled };

    QVERIFY(m.flags(m.index(0, Name)) & Qt::ItemIsEditable);
    QVERIFY(!(m.flags(m.index(0, Kind)) & Qt::ItemIsEditable));
    QVERIFY(!(m.flags(m.index(0, Doubled)) & Qt::ItemIsEditable));
    QVERIFY(!m.setData(m.index(0, Kind), QStringLiteral("Qu¶")));
    QVERIFY(!m.setData(m.index(0, Doubled), QStringLiteral("4")));
    QVERIFY(!rs->hasPendingChanges());
    QCOMPARE(m.data(m.index(0, Kind)).toString(), QStringLiteral("Rau"));
}

// Opening a cell's editor and confirming it untouched is no edit: the text it shows reads back as
// the value stored, every digit and byte of it.
void RecordsetModelTest::unchangedEditTextChangesNothing_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("stored");
    for (const auto &entry : TestDatabase::kinds()) {
        auto row = [&entry](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(entry.first + QStringLiteral(": ") + QLatin1String(what)))
                   << entry.second;
        };
        row("number needing 17 digits") << int(Sl) << QVariant(1.0 / 3.0);
        row("sum with no short decimal") << int(Sl) << QVariant(0.1 + 0.2);
        row("very small number") << int(Sl) << QVariant(2.0 / 3.0 * 1e-7);
        row("large number with a fraction") << int(Sl) << QVariant(98765432109876.55);
        row("time in a date-only column")
            << int(Ngay) << QVariant(QDateTime(QDate(2024, 1, 5), QTime(13, 14, 15)));
        row("bytes that are no Vietnamese letters")
            << int(Ten) << QVariant(QStringLiteral("\u00C0\u00E0\u00D9 x"));
    }
}

void RecordsetModelTest::unchangedEditTextChangesNothing()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, column);
    QFETCH(QVariant, stored);
    PARV_TEST_DATABASE(db, kind);
    createGoods(db.connection());
    const QString field = goodsColumns().at(column).dataField;
    QVERIFY(
        db.connection().execute(QStringLiteral("UPDATE GOODS SET %1 = ? WHERE ID = 1").arg(field), {stored}));
    Bound b = bind(db.connection());
    RecordsetModel &m = *b.model;
    const int index = b.rs->fieldIndex(field);
    const QVariant before = b.rs->valueAt(1, index);
    QSignalSpy edited(&m, &RecordsetModel::edited);

    const QString text = m.data(m.index(0, column), Qt::EditRole).toString();
    if (stored.typeId() == QMetaType::Double) {
        const auto read = m.valueFromText(column, text);
        QVERIFY(read);
        QVERIFY2(read->toDouble() == stored.toDouble(), qPrintable(text));
    }
    QVERIFY(m.setData(m.index(0, column), text));
    QCOMPARE(edited.count(), 0);
    QVERIFY(!b.rs->hasPendingChanges());
    QCOMPARE(b.rs->valueAt(1, index), before);
}

PARV_TEST(RecordsetModelTest)
#include "tst_recordsetmodel.moc"
