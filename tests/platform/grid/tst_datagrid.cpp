#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/grid/GridDateEditor.h"
#include "tst_gridfixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace GridFixture;

// A shown grid over the goods of a fresh SQLite database.
class GridUnderTest
{
public:
    GridUnderTest()
    {
        createGoods(db.connection());
        rs = Recordset::open(db.connection(), goodsSql);
        grid.setColumns(goodsColumns());
        grid.setFetchCallback(
            [](int bookmark, int column) { return column == Stt ? QVariant(bookmark) : QVariant(); });
        grid.setRecordset(rs);
        grid.resize(900, 300);
        grid.show();
    }

    QModelIndex cell(int row, int column) const { return grid.model()->index(row, column); }
    QPoint pointOf(int row, int column) const { return grid.visualRect(cell(row, column)).center(); }
    void click(int row, int column)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, pointOf(row, column));
    }
    QVariant stored(int bookmark, const char *field) const
    {
        return rs->valueAt(bookmark, rs->fieldIndex(QLatin1String(field)));
    }
    // Opens the editor of a cell of the current row's grid and returns it.
    QWidget *openEditor(int row, int column)
    {
        grid.setFocus();
        grid.setCurrentIndex(cell(row, column));
        grid.edit(cell(row, column));
        return grid.indexWidget(cell(row, column));
    }

    TestDatabase db{DatabaseKind::SQLite};
    RecordsetPtr rs;
    DataGrid grid;
};

class DataGridTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useCharacterTables(); }

    void currentRowFollowsTheRecordsetBothWays();
    void beforeChangeCallbacksCanRefuseAMove();
    void commitPendingEditWritesTheCellBeingEdited();
    void refusedValueIsReported();
    void textEditorsTakeTheFieldLength();
    void editorConfirmedUntouchedIsNoEdit();
    void checkBoxAndValueListColumns();
    void dateEditorAcceptsEmpty_data();
    void dateEditorAcceptsEmpty();
    void valueListTyped_data();
    void valueListTyped();
    void keyPressesReachTheOwnerFirst();
    void enterAndDoubleClickActivateTheRow();
    void newRowLineAndDeleteKey();
    void rowNumbersAsWideAsQtMakesThem_data();
    void rowNumbersAsWideAsQtMakesThem();
    void columnsAndRebinding();
    void fixedColumnsStayInView();
    void editorsEndInTheirOwnView_data();
    void editorsEndInTheirOwnView();
};

void DataGridTest::currentRowFollowsTheRecordsetBothWays()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    QCOMPARE(t.grid.currentBookmark(), 1);
    QSignalSpy moved(&t.grid, &DataGrid::afterRowColumnChange);

    t.rs->setBookmark(3);
    QCOMPARE(t.grid.currentBookmark(), 3);
    QCOMPARE(t.grid.row(), 2);

    t.click(3, Ma);
    QCOMPARE(t.rs->bookmark(), 4);
    QCOMPARE(t.grid.col(), int(Ma));
    QCOMPARE(moved.last().at(0).toInt(), 3);

    QTest::keyClick(&t.grid, Qt::Key_Down);
    QCOMPARE(t.rs->bookmark(), 5);
    QTest::keyClick(&t.grid, Qt::Key_Right);
    QCOMPARE(t.grid.currentColumn(), int(Ten));
    QCOMPARE(t.rs->bookmark(), 5);

    // the column stays when code moves the row; a deleted row leaves no current row until code moves on
    t.rs->moveFirst();
    QCOMPARE(t.grid.currentIndex(), t.cell(0, Ten));
    t.rs->deleteCurrent();
    QCOMPARE(t.grid.currentBookmark(), 0);
    t.rs->moveNext();
    QCOMPARE(t.grid.currentBookmark(), 2);
    QCOMPARE(t.rs->bookmark(), 2);

    // a clone's moves are its own
    const RecordsetPtr clone = t.rs->clone();
    clone->moveLast();
    QCOMPARE(t.grid.currentBookmark(), 2);

    t.grid.setCurrentColumn(Sl);
    t.rs->moveLast();
    QCOMPARE(t.grid.currentIndex(), t.cell(3, Sl));
}

void DataGridTest::beforeChangeCallbacksCanRefuseAMove()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    bool allowRow = false;
    bool allowColumn = false;
    QList<std::pair<int, int>> rowAsks;
    QList<std::pair<int, int>> columnAsks;
    t.grid.setBeforeRowChange([&](int from, int to) {
        rowAsks.append({from, to});
        return allowRow;
    });
    t.grid.setBeforeColumnChange([&](int from, int to) {
        columnAsks.append({from, to});
        return allowColumn;
    });
    t.grid.setCurrentColumn(Ma);

    t.click(2, Ma);
    QTest::keyClick(&t.grid, Qt::Key_Down);
    QCOMPARE(t.grid.currentIndex(), t.cell(0, Ma));
    QCOMPARE(t.rs->bookmark(), 1);
    QCOMPARE(rowAsks, (QList<std::pair<int, int>>{{1, 3}, {1, 2}}));

    t.click(0, Ten);
    QCOMPARE(t.grid.currentIndex(), t.cell(0, Ma));
    QCOMPARE(columnAsks, (QList<std::pair<int, int>>{{Ma, Ten}}));

    // a refused press must not tick the check box of the row it was refused for
    t.click(1, HienThi);
    QCOMPARE(t.stored(2, "HIENTHI").toInt(), 0);

    // moves made from code are not asked about
    t.rs->setBookmark(4);
    QCOMPARE(t.grid.currentBookmark(), 4);
    QCOMPARE(rowAsks.size(), 3);

    allowRow = true;
    t.click(1, Ma);
    QCOMPARE(t.rs->bookmark(), 2);
    allowColumn = true;
    QTest::keyClick(&t.grid, Qt::Key_Right);
    QCOMPARE(t.grid.currentColumn(), int(Ten));
}

void DataGridTest::commitPendingEditWritesTheCellBeingEdited()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    QVERIFY(t.grid.commitPendingEdit()); // nothing being edited
    QSignalSpy changed(&t.grid, &DataGrid::changed);
    QSignalSpy edited(&t.grid, &DataGrid::cellEdited);

    auto *editor = qobject_cast<QLineEdit *>(t.openEditor(1, Ten));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Nguyên tệ"));
    editor->setText(QStringLiteral("Nguyên tệ mới"));
    // the value as the grid holds it, before it is written
    QCOMPARE(t.grid.columnValue(Ten).toString(), QStringLiteral("Nguyªn tÖ míi"));
    QCOMPARE(t.stored(2, "TEN").toString(), QStringLiteral("Nguyªn tÖ"));

    QVERIFY(t.grid.commitPendingEdit());
    QVERIFY(!t.grid.isEditing());
    QCOMPARE(t.stored(2, "TEN").toString(), QStringLiteral("Nguyªn tÖ míi"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 2);
    QCOMPARE(t.grid.cellText(1, Ten), QStringLiteral("Nguyên tệ mới"));
}

void DataGridTest::refusedValueIsReported()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());

    // a window that tells the user itself
    QList<std::pair<int, long>> reported;
    t.grid.setDataErrorCallback([&](int column, const Error &error) {
        reported.append({column, error.number()});
        return true;
    });
    auto *editor = qobject_cast<QLineEdit *>(t.openEditor(0, Sl));
    QVERIFY(editor);
    editor->setText(QStringLiteral("12,5kg"));
    QVERIFY(!t.grid.commitPendingEdit());
    QCOMPARE(reported, (QList<std::pair<int, long>>{{Sl, RecordsetModel::ValueRefused}}));
    QCOMPARE(t.stored(1, "SL").toDouble(), 1234.5);
    QVERIFY(!t.rs->hasPendingChanges());

    // else the grid says why
    t.grid.setDataErrorCallback({});
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Ph¶i nhËp sè"), MsgResult::Ok);
    editor = qobject_cast<QLineEdit *>(t.openEditor(0, So));
    QVERIFY(editor);
    editor->setText(QStringLiteral("1.5"));
    QVERIFY(!t.grid.commitPendingEdit());
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(t.stored(1, "SO").toInt(), 10);

    // a sign TCVN3 has no byte for would come back as a Vietnamese letter
    dialogs.expectMessage(QStringLiteral("Cã ký tù kh«ng dïng ®\u00adîc trong b¶ng m· TCVN3: U+00D7"),
                          MsgResult::Ok);
    editor = qobject_cast<QLineEdit *>(t.openEditor(0, Ten));
    QVERIFY(editor);
    editor->setText(QStringLiteral("5×3"));
    QVERIFY(!t.grid.commitPendingEdit());
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(t.stored(1, "TEN").toString(), QStringLiteral("Th«ng b¸o"));
}

void DataGridTest::textEditorsTakeTheFieldLength()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    // SQLite keeps a text longer than its column; the grid shows it whole
    const QString longCode(30, QLatin1Char('L'));
    QVERIFY(t.db.connection().execute(QStringLiteral("UPDATE GOODS SET MA = ? WHERE ID = 2"), {longCode}));
    t.rs->requery();

    auto *editor = qobject_cast<QLineEdit *>(t.openEditor(0, Ma));
    QVERIFY(editor);
    QCOMPARE(editor->maxLength(), 20);
    editor->selectAll();
    QTest::keyClicks(editor, QString(25, QLatin1Char('x')));
    QCOMPARE(editor->text(), QString(20, QLatin1Char('x')));
    QVERIFY(t.grid.commitPendingEdit());
    QCOMPARE(t.stored(1, "MA").toString(), QString(20, QLatin1Char('x')));

    editor = qobject_cast<QLineEdit *>(t.openEditor(0, Ten));
    QVERIFY(editor);
    QCOMPARE(editor->maxLength(), 100);
    QVERIFY(t.grid.commitPendingEdit());
    editor = qobject_cast<QLineEdit *>(t.openEditor(0, So));
    QVERIFY(editor);
    QCOMPARE(editor->maxLength(), QLineEdit().maxLength());
    QVERIFY(t.grid.commitPendingEdit());

    t.rs->updateBatch();
    editor = qobject_cast<QLineEdit *>(t.openEditor(1, Ma));
    QVERIFY(editor);
    QCOMPARE(editor->text(), longCode);
    QVERIFY(t.grid.commitPendingEdit());
    QCOMPARE(t.stored(2, "MA").toString(), longCode);
    QVERIFY(!t.rs->hasPendingChanges());
}

void DataGridTest::editorConfirmedUntouchedIsNoEdit()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    QVERIFY(t.db.connection().execute(QStringLiteral("UPDATE GOODS SET SL = ? WHERE ID = 1"), {1.0 / 3.0}));
    t.rs->requery();
    QSignalSpy changed(&t.grid, &DataGrid::changed);

    QVERIFY(t.openEditor(0, Sl));
    QVERIFY(t.grid.commitPendingEdit());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!t.rs->hasPendingChanges());
    QVERIFY(t.stored(1, "SL").toDouble() == 1.0 / 3.0);
}

void DataGridTest::checkBoxAndValueListColumns()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    QSignalSpy changed(&t.grid, &DataGrid::changed);

    t.click(0, HienThi);
    QCOMPARE(t.stored(1, "HIENTHI").toInt(), 0);
    t.click(0, HienThi);
    QCOMPARE(t.stored(1, "HIENTHI").toInt(), -1);
    t.click(3, HienThi); // Null: not ticked, a click ticks it
    QCOMPARE(t.stored(4, "HIENTHI").toInt(), -1);
    QTest::keyClick(&t.grid, Qt::Key_Space);
    QCOMPARE(t.stored(4, "HIENTHI").toInt(), 0);
    QCOMPARE(changed.count(), 4);

    auto *combo = qobject_cast<QComboBox *>(t.openEditor(0, TrangThai));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("Chưa khai báo"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Đã khai báo"));
    combo->setCurrentIndex(2);
    QCOMPARE(t.grid.columnValue(TrangThai).toInt(), 2);
    QVERIFY(t.grid.commitPendingEdit());
    QCOMPARE(t.stored(1, "TRANGTHAI").toInt(), 2);
    QCOMPARE(t.grid.cellText(0, TrangThai), QStringLiteral("Đã duyệt"));

    // a value outside the list opens the list with nothing chosen and leaves the value alone
    combo = qobject_cast<QComboBox *>(t.openEditor(3, TrangThai));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(t.grid.commitPendingEdit());
    QCOMPARE(t.stored(4, "TRANGTHAI").toInt(), 3);
}

void DataGridTest::dateEditorAcceptsEmpty_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QDate>("stored");

    QTest::newRow("emptied") << QString() << true << QDate();
    QTest::newRow("blanks") << QStringLiteral("  ") << true << QDate();
    QTest::newRow("day first") << QStringLiteral("07/08/2025") << true << QDate(2025, 8, 7);
    QTest::newRow("single digits") << QStringLiteral("7/8/2025") << true << QDate(2025, 8, 7);
    QTest::newRow("no such day") << QStringLiteral("31/02/2025") << false << QDate(2024, 1, 5);
    QTest::newRow("unfinished") << QStringLiteral("07/08") << false << QDate(2024, 1, 5);
}

void DataGridTest::dateEditorAcceptsEmpty()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QDate, stored);
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    t.grid.setDataErrorCallback([](int, const Error &) { return true; });

    auto *editor = qobject_cast<GridDateEditor *>(t.openEditor(0, Ngay));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("05/01/2024"));
    editor->setText(typed);
    QCOMPARE(editor->isAcceptable(), taken);
    QCOMPARE(t.grid.commitPendingEdit(), taken);
    const QVariant value = t.stored(1, "NGAY");
    if (stored.isValid()) {
        QCOMPARE(DisplayFormat::toDateTime(value).value_or(QDateTime()).date(), stored);
    } else {
        QVERIFY2(value.isNull(), qPrintable(value.toString()));
        QCOMPARE(t.grid.cellText(0, Ngay), QString());
    }
}

// Typed into a value list: an exact value, then an exact shown text, letter case aside; anything
// else is refused and the cell keeps its value (it once took the nearest entry).
void DataGridTest::valueListTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("value") << QStringLiteral("1") << 1 << false;
    QTest::newRow("value with blanks") << QStringLiteral(" 2 ") << 2 << false;
    QTest::newRow("shown text") << QStringLiteral("Đã duyệt") << 2 << false;
    QTest::newRow("shown text, other case") << QStringLiteral("đã KHAI báo") << 1 << false;
    QTest::newRow("beginning of a text") << QStringLiteral("Đã") << 0 << true;
    QTest::newRow("no such value") << QStringLiteral("9") << 0 << true;
    QTest::newRow("text without its marks") << QStringLiteral("Da duyet") << 0 << true;
}

void DataGridTest::valueListTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, refused);
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    QStringList told;
    t.grid.setDataErrorCallback([&told](int, const Error &e) {
        told << e.description();
        return true;
    });
    auto *combo = qobject_cast<QComboBox *>(t.openEditor(0, TrangThai));
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    combo->setEditText(typed);
    QCOMPARE(t.grid.commitPendingEdit(), !refused);
    QCOMPARE(t.stored(1, "TRANGTHAI").toInt(), stored);
    QCOMPARE(told.size(), refused ? 1 : 0);
}

void DataGridTest::keyPressesReachTheOwnerFirst()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    QList<int> seen;
    connect(&t.grid, &DataGrid::keyPressed, this, [&](QKeyEvent *event) {
        seen.append(event->key());
        if (event->key() == Qt::Key_F9 || event->key() == Qt::Key_Down) {
            event->accept();
        }
    });

    QTest::keyClick(&t.grid, Qt::Key_Down);
    QCOMPARE(t.rs->bookmark(), 1); // the owner kept it
    QTest::keyClick(&t.grid, Qt::Key_PageDown);
    QVERIFY(t.rs->bookmark() > 1); // the owner let it through

    // keys typed into a cell editor are offered too
    auto *editor = qobject_cast<QLineEdit *>(t.openEditor(0, Ma));
    QVERIFY(editor);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_F9);
    QTest::keyClick(editor, Qt::Key_X);
    QCOMPARE(editor->text(), QStringLiteral("x"));
    QCOMPARE(seen, (QList<int>{Qt::Key_Down, Qt::Key_PageDown, Qt::Key_F9, Qt::Key_X}));
}

void DataGridTest::enterAndDoubleClickActivateTheRow()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    t.grid.setAllowUpdate(false);
    QSignalSpy activated(&t.grid, &DataGrid::rowActivated);

    t.rs->setBookmark(2);
    QTest::keyClick(&t.grid, Qt::Key_Return);
    QTest::mouseDClick(t.grid.viewport(), Qt::LeftButton, {}, t.pointOf(3, Ten));
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(0).at(0).toInt(), 2);
    QCOMPARE(activated.at(1).at(0).toInt(), 4);
    QCOMPARE(t.rs->bookmark(), 4);
}

void DataGridTest::newRowLineAndDeleteKey()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    t.grid.setAllowAddNew(true);
    QSignalSpy added(&t.grid, &DataGrid::rowAdded);
    QSignalSpy changed(&t.grid, &DataGrid::changed);

    auto *editor = qobject_cast<QLineEdit *>(t.openEditor(5, Ma));
    QVERIFY(editor);
    editor->setText(QStringLiteral("F06"));
    QVERIFY(t.grid.commitPendingEdit());
    QCOMPARE(added.count(), 1);
    QCOMPARE(t.rs->recordCount(), 6);
    QCOMPARE(t.rs->bookmark(), 6);
    QCOMPARE(t.stored(6, "MA").toString(), QStringLiteral("F06"));
    QCOMPARE(t.grid.currentBookmark(), 6);
    QCOMPARE(t.grid.model()->rowCount(), 7);

    // Delete does nothing until deleting is allowed; then it removes the selected rows
    t.grid.selectRow(1);
    t.grid.selectionModel()->select(t.cell(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(t.grid.selectedBookmarks(), (QList<int>{2, 4}));
    QTest::keyClick(&t.grid, Qt::Key_Delete);
    QCOMPARE(t.rs->recordCount(), 6);
    t.grid.setAllowDelete(true);
    QTest::keyClick(&t.grid, Qt::Key_Delete);
    QCOMPARE(t.rs->recordCount(), 4);
    QCOMPARE(t.rs->rowStatusAt(2), int(Recordset::Deleted));
    QCOMPARE(t.grid.model()->headerData(1, Qt::Vertical).toInt(), 3);
    QCOMPARE(t.grid.currentBookmark(), t.rs->bookmark());
    QCOMPARE(changed.count(), 2);
}

void DataGridTest::rowNumbersAsWideAsQtMakesThem_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("newRowLine");
    QTest::addColumn<int>("pointSize"); // 0: the grid's own font
    QTest::newRow("as opened") << 0 << false << 0;
    QTest::newRow("new-row line") << 0 << true << 0;
    QTest::newRow("to ten rows") << 5 << false << 0;
    QTest::newRow("past a hundred rows with the new-row line") << 120 << true << 0;
    QTest::newRow("a smaller font, then a row") << 1 << false << 6;
    QTest::newRow("a larger font, then rows") << 120 << false << 30;
}

// The row numbers' width, each number measured once, is the width Qt's own header gives them as
// rows come, also after the font changed.
void DataGridTest::rowNumbersAsWideAsQtMakesThem()
{
    QFETCH(int, added);
    QFETCH(bool, newRowLine);
    QFETCH(int, pointSize);
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    t.grid.setAllowAddNew(newRowLine);
    const QSize opened = t.grid.verticalHeader()->sizeHint();
    if (pointSize > 0) {
        QFont font = t.grid.verticalHeader()->font();
        font.setPointSize(pointSize);
        t.grid.verticalHeader()->setFont(font);
    }
    for (int i = 0; i < added; ++i) {
        t.rs->addNew({QStringLiteral("MA")}, {QStringLiteral("N%1").arg(i)});
        // asked where the current cell is after each row, as a view is
        QVERIFY(t.grid.visualRect(t.grid.currentIndex()).isValid() || !t.grid.currentIndex().isValid());
    }
    QHeaderView plain(Qt::Vertical);
    plain.setModel(t.grid.model());
    plain.setFont(t.grid.verticalHeader()->font());
    plain.setStyle(t.grid.verticalHeader()->style());
    QCOMPARE(t.grid.verticalHeader()->sizeHint(), plain.sizeHint());
    if (added >= 5) {
        QVERIFY(t.grid.verticalHeader()->sizeHint().width() > opened.width());
    }
}

void DataGridTest::columnsAndRebinding()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    QCOMPARE(t.grid.model()->headerData(Ma, Qt::Horizontal).toString(), QStringLiteral("Mã hàng"));
    QCOMPARE(t.grid.columnWidth(Ten), 150);
    // a layout width too narrow for the caption is widened to show it whole
    GridColumn narrow = t.grid.column(Ma);
    narrow.caption = QStringLiteral("HiÓn thÞ trong danh s¸ch chän");
    narrow.width = 30;
    t.grid.setColumn(Ma, narrow);
    QVERIFY(t.grid.columnWidth(Ma) >= t.grid.horizontalHeader()->sectionSizeHint(Ma));
    QVERIFY(t.grid.columnWidth(Ma) > 100);

    GridColumn hidden = t.grid.column(TenU);
    hidden.visible = false;
    t.grid.setColumn(TenU, hidden);
    QVERIFY(t.grid.isColumnHidden(TenU));
    t.grid.setColumnWidth(Ma, 90); // the user widened it

    // the program reassigns the data source: the layout stays, the grid stands on the new cursor
    const RecordsetPtr other = Recordset::open(t.db.connection(), goodsSql);
    other->setBookmark(3);
    t.grid.setRecordset(other);
    QCOMPARE(t.grid.recordset(), other);
    QCOMPARE(t.grid.currentBookmark(), 3);
    QVERIFY(t.grid.isColumnHidden(TenU));
    QCOMPARE(t.grid.columnWidth(Ma), 90);
    t.rs->moveLast(); // the old source no longer drives the grid
    QCOMPARE(t.grid.currentBookmark(), 3);

    t.grid.setRecordset(nullptr);
    QCOMPARE(t.grid.model()->rowCount(), 0);
    QCOMPARE(t.grid.currentBookmark(), 0);

    // no columns given: every field, captioned by name
    t.grid.setColumns({});
    t.grid.setRecordset(other);
    QCOMPARE(t.grid.columnCount(), other->fieldCount());
    QCOMPARE(t.grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("MA"));
}

void DataGridTest::fixedColumnsStayInView()
{
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    // narrow enough that the last column needs sideways scrolling
    t.grid.resize(260, 200);
    t.grid.setFixedColumns(2);
    auto *fixed = t.grid.findChild<QTableView *>(QStringLiteral("fixedPart"));
    QVERIFY(fixed);
    QVERIFY(!fixed->isVisible());
    QCOMPARE(t.grid.currentPart(), 0);

    t.grid.setCurrentIndex(t.cell(1, Ngay));
    QVERIFY(t.grid.horizontalScrollBar()->value() > 0);
    QVERIFY(fixed->isVisible());
    QCOMPARE(t.grid.currentPart(), 1);
    // the current cell is not hidden under the fixed part
    const int fixedWidth = t.grid.columnWidth(Stt) + t.grid.columnWidth(Ma);
    QCOMPARE(fixed->width(), fixedWidth);
    QVERIFY(t.grid.columnViewportPosition(Ngay) >= fixedWidth);
    QVERIFY(fixed->isColumnHidden(Ten));
    QVERIFY(!fixed->isColumnHidden(Ma));

    // a click on the fixed part goes to the grid's own cell, which comes back in place
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {},
                      fixed->visualRect(fixed->model()->index(2, Ma)).center());
    QCOMPARE(t.grid.currentColumn(), int(Ma));
    QCOMPARE(t.rs->bookmark(), 3);
    QCOMPARE(t.grid.horizontalScrollBar()->value(), 0);
    QVERIFY(!fixed->isVisible());

    // moving by keys into a fixed column brings the columns back in place too
    t.grid.setCurrentIndex(t.cell(2, Ngay));
    QVERIFY(fixed->isVisible());
    t.grid.setCurrentColumn(Stt);
    QCOMPARE(t.grid.horizontalScrollBar()->value(), 0);
    QVERIFY(!fixed->isVisible());
}

namespace {

// Warnings of the views about editors that are not theirs, caught while a test needs them.
QStringList g_foreignEditors;
QtMessageHandler g_passOn = nullptr;
void catchForeignEditors(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("does not belong to this view"))) {
        g_foreignEditors << text;
    }
    g_passOn(type, context, text);
}

} // namespace

void DataGridTest::editorsEndInTheirOwnView_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("focus elsewhere") << 0;
}

// The fixed part's view over the same model must not hear of the grid's editors: committing or
// closing one told it too, and it warned that the editor was not its own.
void DataGridTest::editorsEndInTheirOwnView()
{
    QFETCH(int, key);
    GridUnderTest t;
    QVERIFY(t.db.isOpen());
    t.grid.resize(260, 200);
    t.grid.setFixedColumns(2);
    QLineEdit elsewhere;
    elsewhere.show();
    g_foreignEditors.clear();
    g_passOn = qInstallMessageHandler(catchForeignEditors);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(g_passOn); });

    auto *editor = qobject_cast<QLineEdit *>(t.openEditor(1, Ten));
    QVERIFY(editor);
    editor->setText(QStringLiteral("Khac"));
    if (key != 0) {
        QTest::keyClick(editor, Qt::Key(key));
    } else {
        elsewhere.activateWindow();
        elsewhere.setFocus();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!t.grid.isEditing());
    QVERIFY2(g_foreignEditors.isEmpty(), qPrintable(g_foreignEditors.join(QLatin1Char('\n'))));
    if (key != Qt::Key_Escape) {
        QCOMPARE(t.stored(2, "TEN").toString(), QStringLiteral("Khac"));
    }
}

PARV_TEST(DataGridTest)
#include "tst_datagrid.moc"
