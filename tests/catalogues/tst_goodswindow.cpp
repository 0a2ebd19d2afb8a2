#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/GoodsFindBox.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "tst_goodsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

/// The raw-material window driven as a clerk uses it, for one enterprise and customs office.
class GoodsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void addEditDeleteSaveReopenFind_data() { TestDatabase::addKindRows(); }
    void addEditDeleteSaveReopenFind()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = GoodsCatalogue::rawMaterialCatalogue();
        QVERIFY(fx.addItem(c, QStringLiteral("1"), QStringLiteral("Kept")));
        QVERIFY(fx.addItem(c, QStringLiteral("2"), QStringLiteral("Dropped")));
        QVERIFY(fx.addItem(c, QStringLiteral("OTHER"), QStringLiteral("Other office"), 0,
                           QStringLiteral("CAI"), QStringLiteral("DN1"), QStringLiteral("HQ2")));
        ScriptedDialogs dialogs;
        frmNPLNhapKhau *w = Forms::instance<frmNPLNhapKhau>();
        w->showForm();
        DataGrid *grid = w->itemGrid();
        QCOMPARE(VnText::fromScreen(w->officeCode()->text()), QStringLiteral("HQ1"));
        QCOMPARE(w->objForm->items()->recordCount(), 2);
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("1"));
        QCOMPARE(grid->cellText(0, 3), QStringLiteral("Cái"));
        QVERIFY(!w->saveButton()->isEnabled());

        // Add: the name first gives the next code; then unit and HS code.
        typeGoodsCell(grid, -1, 2, VnText::toScreen(QStringLiteral("Gi\u00b7y")));
        QCOMPARE(w->objForm->items()->value(QStringLiteral("MA_NPL")).toString(), QStringLiteral("3"));
        typeGoodsCell(grid, 2, 3, QStringLiteral("KG"));
        typeGoodsCell(grid, 2, 4, QStringLiteral("48021000"));
        QVERIFY(w->saveButton()->isEnabled());
        // Edit the first row's name.
        typeGoodsCell(grid, 0, 2, QStringLiteral("Kept and renamed"));
        // Delete the second row with F8.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        QVERIFY(w->deleteButton()->isEnabled());
        QTest::keyClick(grid, Qt::Key_F8);
        QCOMPARE(w->objForm->items()->recordCount(), 2);

        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        w->saveButton()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.count(c, QStringLiteral("MA_HQ = 'HQ1'")), 2);
        QCOMPARE(fx.stored(c, QStringLiteral("1"), QStringLiteral("Ten_NPL")).toString(),
                 QStringLiteral("Kept and renamed"));
        QCOMPARE(fx.stored(c, QStringLiteral("3"), QStringLiteral("Ma_HS")).toString(),
                 QStringLiteral("48021000"));
        QCOMPARE(fx.stored(c, QStringLiteral("3"), QStringLiteral("Ma_DVT")).toString(),
                 QStringLiteral("KG"));
        QCOMPARE(fx.count(c, QStringLiteral("MA_NPL = '2'")), 0);
        QCOMPARE(fx.count(c, QStringLiteral("MA_HQ = 'HQ2'")), 1);

        // Close without changes, reopen: the lists are read again, on the first tab.
        w->tabs()->setCurrentIndex(3);
        w->closeButton()->click();
        QVERIFY(!w->isLoaded());
        w->showForm();
        QCOMPARE(w->tabs()->currentIndex(), 0);
        QCOMPARE(w->objForm->items()->recordCount(), 2);

        // Find by code through the find box.
        dialogs.expectModal(
            [](QWidget *window) {
                auto *box = qobject_cast<GoodsFindBox *>(window);
                box->codeBox()->setText(QStringLiteral("3"));
                QTest::keyClick(box->codeBox(), Qt::Key_Return);
                return MsgResult::Ok;
            },
            QStringLiteral("frmNPLFind"));
        w->objForm->items()->moveFirst();
        QTest::keyClick(grid, Qt::Key_F5);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->objForm->items()->value(QStringLiteral("MA_NPL")).toString(), QStringLiteral("3"));
        QCOMPARE(grid->currentColumn(), 1);
        QVERIFY(!w->objForm->isChanged());
    }

    // The captions keep the letter ư ("Lưu"), and the saves say "Đã ghi xong !".
    void captionsAndSaveNotice_data() { addGoodsKindRows(); }
    void captionsAndSaveNotice()
    {
        PARV_GOODS_CASE(db, fx, c);
        QVERIFY(fx.addItem(c, QStringLiteral("A1"), QStringLiteral("Stored")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        QStringList texts;
        for (const QCheckBox *box : w->findChildren<QCheckBox *>()) {
            texts << box->text();
        }
        for (const QLabel *label : w->findChildren<QLabel *>()) {
            texts << label->text();
        }
        QCOMPARE(texts.filter(QStringLiteral("Lưu lại trạng thái")).size(), 2);
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^Lưu ý: cột mã "))).size(), 1);
        QVERIFY(texts.filter(QRegularExpression(QStringLiteral("\\bLu\\b"))).isEmpty());

        const QString saved = QStringLiteral("\u00a7\u00b7 ghi xong !");
        w->controller().addOne(QStringLiteral("N1"), QStringLiteral("New"), QString(), QStringLiteral("CAI"),
                               0, 0, 0);
        dialogs.expectMessage(saved, MsgResult::Ok);
        QVERIFY(w->controller().save());
        w->checkAllBox()->click();
        dialogs.expectMessage(saved, MsgResult::Ok);
        QVERIFY(w->controller().saveShown());
        QCOMPARE(dialogs.messages(), QStringList({saved, saved}));
    }

    // Typing a new row's name and pressing Tab goes on to its unit, whose list shows each unit's
    // name and code.
    void tabFromNameToUnit_data() { addGoodsKindRows(); }
    void tabFromNameToUnit()
    {
        PARV_GOODS_CASE(db, fx, c);
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        DataGrid *grid = w->itemGrid();
        const QModelIndex name = grid->model()->index(grid->model()->rowCount() - 1, 2);
        grid->setCurrentIndex(name);
        grid->edit(name);
        QLineEdit *editor = grid->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("Giay"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(grid->currentColumn(), 3);
        QCOMPARE(w->controller().items()->value(c.codeField).toString(), QStringLiteral("1"));
        const QModelIndex unit = grid->model()->index(grid->currentIndex().row(), 3);
        grid->edit(unit);
        auto *units = grid->findChild<QComboBox *>();
        QVERIFY(units);
        QCOMPARE(units->model()->columnCount(), 2);
        const QModelIndex kg = units->model()
                                   ->match(units->model()->index(0, 0), Qt::DisplayRole,
                                           QStringLiteral("Kilôgam"), 1, Qt::MatchExactly)
                                   .value(0);
        QVERIFY(kg.isValid());
        QCOMPARE(units->model()->index(kg.row(), 1).data().toString(), QStringLiteral("KG"));
        units->setCurrentIndex(kg.row());
        QTest::keyClick(units, Qt::Key_Tab);
        QCOMPARE(w->controller().items()->value(QStringLiteral("Ma_DVT")).toString(), QStringLiteral("KG"));
        dialogs.expectMessage(QStringLiteral("D\u00f7 li\u00d6u"), MsgResult::No);
        w->close();
    }

    // The buttons of windows not built yet stay disabled until their hook is set.
    void placeholdersStayDisabled()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        ScriptedDialogs dialogs;
        frmNPLNhapKhau *w = Forms::instance<frmNPLNhapKhau>();
        w->showForm();
        QVERIFY(!w->newListButton()->isEnabled());
        QVERIFY(!w->listDetailButton()->isEnabled());
        QVERIFY(!w->historyButton()->isEnabled());
        QVERIFY(!w->importButton()->isEnabled());
        w->close();
        qint32 opened = -1;
        GoodsHooks::of(true).openDeclarationList = [&opened](qint32 key) { opened = key; };
        w->showForm();
        QVERIFY(w->newListButton()->isEnabled());
        w->newListButton()->click();
        QCOMPARE(opened, 0);
    }
};

PARV_TEST(GoodsWindowTest)
#include "tst_goodswindow.moc"
