#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/ReferenceCatalogueForms.h"
#include "common/CodeLists.h"
#include "common/frmShowError.h"
#include "platform/data/Recordset.h"
#include "shell/frmChonDVHQ.h"
#include "shell/frmKhachHangDetail.h"
#include "tst_referencefixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

// A reference catalogue window driven as a user drives it, and the two catalogues that serve
// as pickers.

namespace {

const QString saved = QStringLiteral("\u00a7\u00b7 ghi xong !");
const QString question = QStringLiteral("D\u00f7 li\u00d6u \u00ae\u00b7 thay \u00ae\u00e6i");

// Types into the current cell of the grid and leaves the editor open.
void typeIntoCell(DataGrid *grid, int column, const QString &text)
{
    grid->setCurrentColumn(column);
    const int row = grid->recordsetModel()->rowOf(grid->currentBookmark());
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    const QList<QLineEdit *> editors = grid->findChildren<QLineEdit *>();
    QVERIFY(!editors.isEmpty());
    QTest::keyClicks(editors.last(), text);
}

QStringList codesOf(const ReferenceCatalogueWindow *form)
{
    QStringList codes;
    RecordsetPtr rs = const_cast<ReferenceCatalogueWindow *>(form)->controller().recordset()->clone();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        codes << rs->value(form->catalogue().keyColumn).toString();
    }
    return codes;
}

} // namespace

class ReferenceWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCatalogueOpensFromTheMenu()
    {
        for (const ReferenceCatalogue *c : ReferenceCatalogues::all()) {
            QVERIFY2(WindowCatalog::contains(c->windowName), qPrintable(c->windowName));
            auto *form = qobject_cast<ReferenceCatalogueWindow *>(WindowCatalog::create(c->windowName));
            QVERIFY(form);
            QCOMPARE(form->isMdiChild(), c->mdiChild);
            QCOMPARE(form->grid()->objectName(), c->gridName);
            // The online update runs through the program's catalogue service hook.
            if (form->cmdImport()) {
                QVERIFY(form->cmdImport()->isEnabled());
            }
        }
        Forms::reset();
    }

    void addEditDeleteSaveReopen_data() { TestDatabase::addKindRows(); }
    void addEditDeleteSaveReopen()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        const ReferenceCatalogue &c = ReferenceCatalogues::units();
        QVERIFY(fx.fill(c, {{QStringLiteral("KG"), QStringLiteral("Kilogram")},
                            {QStringLiteral("M"), QStringLiteral("Met")},
                            {QStringLiteral("L"), QStringLiteral("Lit")}}));
        ScriptedDialogs dialogs;
        auto *form
            = qobject_cast<ReferenceCatalogueWindow *>(WindowCatalog::create(QStringLiteral("frmS_DVT")));
        form->showForm();
        DataGrid *grid = form->grid();
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->cellText(2, 0), QStringLiteral("3"));
        QCOMPARE(grid->cellText(0, 2), QStringLiteral("Kilogram"));

        // A new row: the cursor in its code cell; the code typed, the name forgotten.
        form->cmdAddnew()->click();
        QCOMPARE(grid->currentBookmark(), 4);
        QCOMPARE(grid->currentColumn(), 1);
        QCOMPARE(grid->cellText(3, 0), QStringLiteral("4"));
        typeIntoCell(grid, 1, QStringLiteral("T"));
        dialogs.expectMessage(c.nameMessage, MsgResult::Ok);
        form->cmdGhi()->click();
        QCOMPARE(grid->currentBookmark(), 4);
        QCOMPARE(grid->currentColumn(), 2);
        QCOMPARE(fx.count(c), 3);

        // The name typed and saved without leaving the cell; M edited; L deleted.
        typeIntoCell(grid, 2, QStringLiteral("Tan"));
        form->controller().recordset()->setBookmark(2);
        typeCell(grid, 2, QStringLiteral("Meter"));
        form->controller().recordset()->setBookmark(3);
        form->cmdXoa()->click();
        QCOMPARE(grid->currentBookmark(), 4);
        dialogs.expectMessage(saved, MsgResult::Ok);
        form->cmdGhi()->click();
        QCOMPARE(fx.count(c), 3);
        QCOMPARE(fx.stored(c, QStringLiteral("T"), QStringLiteral("TEN_DVT")).toString(),
                 QStringLiteral("Tan"));
        QCOMPARE(fx.stored(c, QStringLiteral("M"), QStringLiteral("TEN_DVT")).toString(),
                 QStringLiteral("Meter"));
        QVERIFY(!fx.stored(c, QStringLiteral("L"), QStringLiteral("TEN_DVT")).isValid());

        // Closed without a question, opened again: the stored rows numbered afresh.
        form->cmDDong()->click();
        QVERIFY(!form->isVisible());
        form->showForm();
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->cellText(2, 0), QStringLiteral("3"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 2);
    }

    // A saved catalogue reaches the code lists the windows read from then on; rows still being
    // edited do not.
    void savedRowsReachTheCodeLists_data() { TestDatabase::addKindRows(); }
    void savedRowsReachTheCodeLists()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        const ReferenceCatalogue &c = ReferenceCatalogues::units();
        QVERIFY(fx.fill(c, {{QStringLiteral("KG"), QStringLiteral("Kilogram")}}));
        const auto unitName = [](const QString &code) {
            return CodeLists::nameOf(CodeLists::List::Units, code).value_or(QStringLiteral("(none)"));
        };
        QCOMPARE(unitName(QStringLiteral("KG")), QStringLiteral("Kilogram"));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        DataGrid *grid = form->grid();
        form->cmdAddnew()->click();
        typeIntoCell(grid, 1, QStringLiteral("T"));
        QVERIFY(grid->commitPendingEdit());
        typeIntoCell(grid, 2, QStringLiteral("Tan"));
        QVERIFY(grid->commitPendingEdit());
        QCOMPARE(unitName(QStringLiteral("T")), QStringLiteral("(none)"));
        dialogs.expectMessage(saved, MsgResult::Ok);
        form->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(unitName(QStringLiteral("T")), QStringLiteral("Tan"));
        QCOMPARE(CodeLists::rows(CodeLists::List::UnitsByCode, db.connection())->recordCount(), 2);
    }

    // Choosing the menu entry of an open catalogue only brings it forward: edits stay.
    void reopeningAnOpenWindowKeepsItsEdits()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(
            fx.fill(ReferenceCatalogues::currencies(), {{QStringLiteral("USD"), QStringLiteral("Dollar")}}));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(ReferenceCatalogues::currencies());
        form->cmdAddnew()->click();
        ReferenceFixture::open(ReferenceCatalogues::currencies());
        QCOMPARE(form->controller().recordset()->recordCount(), 2);
        QVERIFY(form->controller().isDataChanged());
        dialogs.expectMessage(question, MsgResult::No);
        form->close();
    }

    // A search with unsaved edits asks first; Cancel keeps the list and its edits.
    void searchAsksBeforeDroppingEdits_data() { TestDatabase::addKindRows(); }
    void searchAsksBeforeDroppingEdits()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        const ReferenceCatalogue &c = ReferenceCatalogues::countries();
        QVERIFY(fx.fill(c, {{QStringLiteral("VN"), QStringLiteral("Viet Nam")},
                            {QStringLiteral("JP"), QStringLiteral("Japan")}}));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        form->controller().recordset()->setBookmark(1);
        typeCell(form->grid(), 2, QStringLiteral("Nhat"));
        dialogs.expectMessage(question, MsgResult::Cancel);
        QTest::keyClicks(form->txtMa(), QStringLiteral("V"));
        QCOMPARE(codesOf(form).size(), 2);
        QVERIFY(form->controller().isDataChanged());
        QCOMPARE(form->controller().recordset()->value(QStringLiteral("TEN_NUOC")).toString(),
                 QStringLiteral("Nhat"));

        dialogs.expectMessage(question, MsgResult::No);
        QTest::keyClicks(form->txtMa(), QStringLiteral("N"));
        QCOMPARE(codesOf(form), QStringList{QStringLiteral("VN")});
        QVERIFY(!form->controller().isDataChanged());
        QCOMPARE(fx.stored(c, QStringLiteral("JP"), QStringLiteral("TEN_NUOC")).toString(),
                 QStringLiteral("Japan"));

        // With Yes the edit is saved before the list is searched again.
        typeCell(form->grid(), 2, QStringLiteral("Vietnam"));
        dialogs.expectMessage(question, MsgResult::Yes).expectMessage(saved, MsgResult::Ok);
        form->cmdFind()->click();
        QCOMPARE(fx.stored(c, QStringLiteral("VN"), QStringLiteral("TEN_NUOC")).toString(),
                 QStringLiteral("Vietnam"));
        QCOMPARE(dialogs.pending(), 0);
    }

    // The enterprise picker: the choice goes to the key's window, then the key is cleared.
    void enterprisePicker()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(
            fx.fill(ReferenceCatalogues::enterprises(), {{QStringLiteral("DN1"), QStringLiteral("Mot")},
                                                         {QStringLiteral("DN2"), QStringLiteral("Hai")}}));
        QStringList received;
        ReferenceCatalogueController::setChoiceReceiver(
            QStringLiteral("frmS_DonVi"), QStringLiteral("PN"),
            [&received](const QString &code, const QString &name) { received << code << name; });
        const auto forget = qScopeGuard([] {
            ReferenceCatalogueController::setChoiceReceiver(QStringLiteral("frmS_DonVi"),
                                                            QStringLiteral("PN"), {});
        });
        ScriptedDialogs dialogs;
        frmS_DonVi *picker = Forms::instance<frmS_DonVi>();
        dialogs.expectModal(
            [](QWidget *window) {
                auto *form = qobject_cast<ReferenceCatalogueWindow *>(window);
                if (!form || !form->cmdSelect()->isEnabled()) {
                    return -1;
                }
                form->controller().recordset()->setBookmark(2);
                form->cmdSelect()->click();
                return 0;
            },
            QStringLiteral("frmS_DonVi"));
        picker->openForChoice(QStringLiteral("PN"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(received, (QStringList{QStringLiteral("DN2"), QStringLiteral("Hai")}));
        QVERIFY(picker->objForm->Key_SelectDM.isEmpty());
        QVERIFY(!picker->isVisible());

        // From the menu: a plain editor.
        picker->showForm();
        QVERIFY(!picker->cmdSelect()->isEnabled());
        // Asked for while open: it comes forward ready to choose, for the served-enterprise detail.
        picker->openForChoice(QStringLiteral("KH"));
        QVERIFY(picker->isVisible());
        QVERIFY(picker->cmdSelect()->isEnabled());
        picker->objForm->recordset()->setBookmark(1);
        picker->cmdSelect()->click();
        QCOMPARE(Forms::instance<frmKhachHangDetail>()->txtMaDN()->text(), QStringLiteral("DN1"));
        QVERIFY(!picker->isVisible());
        QCOMPARE(received.size(), 2);

        // A key in other letters is no key; unsaved edits are asked about before a choice.
        dialogs.expectModal(
            [](QWidget *window) {
                auto *form = qobject_cast<ReferenceCatalogueWindow *>(window);
                return form && !form->cmdSelect()->isEnabled() ? 0 : -1;
            },
            QStringLiteral("frmS_DonVi"));
        picker->openForChoice(QStringLiteral("pn"));
        QCOMPARE(dialogs.pending(), 0);
    }

    void choosingWithUnsavedEditsAsksFirst()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(
            fx.fill(ReferenceCatalogues::enterprises(), {{QStringLiteral("DN1"), QStringLiteral("Mot")}}));
        QStringList received;
        ReferenceCatalogueController::setChoiceReceiver(
            QStringLiteral("frmS_DonVi"), QStringLiteral("PX"),
            [&received](const QString &code, const QString &name) { received << code << name; });
        const auto forget = qScopeGuard([] {
            ReferenceCatalogueController::setChoiceReceiver(QStringLiteral("frmS_DonVi"),
                                                            QStringLiteral("PX"), {});
        });
        ScriptedDialogs dialogs;
        frmS_DonVi *picker = Forms::instance<frmS_DonVi>();
        picker->showForm();
        picker->openForChoice(QStringLiteral("PX"));
        typeCell(picker->grid(), 2, QStringLiteral("Mot moi"));
        dialogs.expectMessage(question, MsgResult::Cancel);
        picker->cmdSelect()->click();
        QVERIFY(received.isEmpty());
        QVERIFY(picker->isVisible());
        // No: the row goes as the grid shows it, unsaved.
        dialogs.expectMessage(question, MsgResult::No);
        picker->cmdSelect()->click();
        QCOMPARE(received, (QStringList{QStringLiteral("DN1"), QStringLiteral("Mot moi")}));
        QCOMPARE(
            fx.stored(ReferenceCatalogues::enterprises(), QStringLiteral("DN1"), QStringLiteral("TEN_DV"))
                .toString(),
            QStringLiteral("Mot"));
        QCOMPARE(dialogs.pending(), 0);
    }

    void customsOfficeChoice()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        QVERIFY(fx.fill(ReferenceCatalogues::customsOffices(),
                        {{QStringLiteral("c01i"), QStringLiteral("Chi cuc 1")}}));
        ScriptedDialogs dialogs;
        frmS_DonViHQ *offices = Forms::instance<frmS_DonViHQ>();
        offices->showForm();
        QVERIFY(!offices->cmdSelect()->isEnabled());
        offices->cmDDong()->click();
        offices->objForm->Key_SelectDM = QStringLiteral("CHQ");
        offices->showForm();
        QVERIFY(offices->cmdSelect()->isEnabled());
        offices->cmdSelect()->click();
        QVERIFY(!offices->isVisible());
        // As stored: the code is not upper-cased here.
        QCOMPARE(Forms::instance<frmChonDVHQ>()->txtMa_HQ()->text(), QStringLiteral("c01i"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A new office saved keeps its row number, and so do the rows already there.
    void savedRowsKeepTheirNumbers_data() { TestDatabase::addKindRows(); }
    void savedRowsKeepTheirNumbers()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        const ReferenceCatalogue &c = ReferenceCatalogues::customsOffices();
        ScriptedDialogs dialogs;
        frmS_DonViHQ *offices = Forms::instance<frmS_DonViHQ>();
        offices->showForm();
        DataGrid *grid = offices->grid();
        offices->cmdAddnew()->click();
        typeIntoCell(grid, 1, QStringLiteral("C99A"));
        typeIntoCell(grid, 2, QStringLiteral("Chi cuc Hai quan KCN Mau"));
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("1"));
        dialogs.expectMessage(saved, MsgResult::Ok);
        offices->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.count(c), 1);
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("1"));
        offices->cmDDong()->click();
    }

    // A row the database refuses: the error window says what is wrong in the program's words and
    // keeps the provider's text among the details; the edits stay for the clerk to correct.
    void databaseRefusalInTheProgramsWords_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");  // Unicode
        QTest::addColumn<QString>("provider"); // the provider's words among the details
        const QString duplicate = QStringLiteral("mã này đã có");
        QTest::newRow("sqlite code hidden by the search")
            << DatabaseKind::SQLite << QStringLiteral("JP") << duplicate
            << QStringLiteral("UNIQUE constraint failed");
        QTest::newRow("postgresql code hidden by the search")
            << DatabaseKind::PostgreSQL << QStringLiteral("JP") << duplicate
            << QStringLiteral("duplicate key");
        // A text longer than its column no longer gets this far: the grid's editor refuses it.
    }
    void databaseRefusalInTheProgramsWords()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, provider);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_REFERENCE_FIXTURE(fx, db);
        const ReferenceCatalogue &c = ReferenceCatalogues::countries();
        QVERIFY(fx.fill(c, {{QStringLiteral("VN"), QStringLiteral("Viet Nam")},
                            {QStringLiteral("JP"), QStringLiteral("Japan")}}));
        ScriptedDialogs dialogs;
        ReferenceCatalogueWindow *form = ReferenceFixture::open(c);
        QTest::keyClicks(form->txtMa(), QStringLiteral("V"));
        QCOMPARE(codesOf(form), QStringList{QStringLiteral("VN")});
        form->cmdAddnew()->click();
        typeCell(form->grid(), 1, code);
        typeCell(form->grid(), 2, QStringLiteral("Nhat"));
        QString shownMessage;
        QString details;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *error = qobject_cast<frmShowError *>(window);
                if (!error) {
                    return -1;
                }
                shownMessage = error->lblMessage()->isVisible() ? error->lblMessage()->text() : QString();
                details = error->txtError()->toPlainText();
                return 7;
            },
            QStringLiteral("frmShowError"));
        form->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shownMessage.startsWith(QStringLiteral("Không ghi được dữ liệu: ")),
                 qPrintable(shownMessage));
        QVERIFY2(shownMessage.contains(message), qPrintable(shownMessage));
        // The details keep the provider's own words, which the sentence does not repeat.
        QVERIFY2(details.contains(provider), qPrintable(details));
        QVERIFY(!shownMessage.contains(QStringLiteral("constraint"))
                && !shownMessage.contains(QStringLiteral("ERROR")));
        QCOMPARE(fx.count(c), 2);
        QVERIFY(form->controller().isDataChanged());
        dialogs.expectMessage(question, MsgResult::No);
        form->close();
    }

    // The drafted windows nothing opens: each is in the catalogue of windows, a child of the main
    // window with its caption, frame boxes, grid and buttons as laid out, the grid without data.
    void draftedWindows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("columns"); // "caption=field"
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("buttons"); // "name=caption"
        const QStringList four{QStringLiteral("cmdAddnew=Tạo mới"), QStringLiteral("cmdDel=&Xoá"),
                               QStringLiteral("cmdSave=Lưu trữ"), QStringLiteral("cmdExit=Kết thúc")};
        QTest::newRow("frmS_HQCK") << QStringLiteral("frmS_HQCK")
                                   << QStringLiteral(" Danh mục hải quan cửa khẩu")
                                   << QStringList{QStringLiteral("txtatMaHQCK"),
                                                  QStringLiteral("txtatTenHQCK")}
                                   << QStringList{QStringLiteral("Mã hải quan cửa khẩu=MaHQCK"),
                                                  QStringLiteral("Tên hải quan cửa khẩu=TenHQCK")}
                                   << false << four;
        QTest::newRow("frmS_LoaiHinhNK")
            << QStringLiteral("frmS_LoaiHinhNK") << QStringLiteral("Danh mục loại hình nhập khẩu")
            << QStringList{QStringLiteral("txtatMaLHNK"), QStringLiteral("txtatTenLHNK")}
            << QStringList{QStringLiteral("Mã loại hình nhập khẩu=MaLHNK"),
                           QStringLiteral("Tên loại hình nhập khẩu=TenLHNK")}
            << false << four;
        QTest::newRow("frmS_DieukienGH")
            << QStringLiteral("frmS_DieukienGH") << QStringLiteral(" Danh mục điều kiện giao hàng")
            << QStringList{QStringLiteral("txtatMaDKGH"), QStringLiteral("txtatTenDKGH")}
            << QStringList{QStringLiteral("Mã điều kiện giao hàng=MaDKGH"),
                           QStringLiteral("Tên điều kiện giao hàng=TenDKGH")}
            << false << four;
        QTest::newRow("frmS_DiadiemDH")
            << QStringLiteral("frmS_DiadiemDH") << QStringLiteral(" Danh mục địa điểm dỡ hàng")
            << QStringList{}
            << QStringList{QStringLiteral("STT=S_DiaDiemDHID"), QStringLiteral("Mã địa điểm DH=MaDiaDiemDH"),
                           QStringLiteral("Tên địa điểm DH=TenDiaDiemDH")}
            << true << QStringList{QStringLiteral("cmdUpdate=&Cập nhật"), QStringLiteral("cmdExit=Thoát")};
    }
    void draftedWindows()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, columns);
        QFETCH(bool, editable);
        QFETCH(QStringList, buttons);
        const auto closeAll = qScopeGuard([] { Forms::reset(); });
        QVERIFY(WindowCatalog::contains(name));
        auto *form = qobject_cast<FormBase *>(WindowCatalog::create(name));
        QVERIFY(form);
        form->showForm();
        QCOMPARE(form->objectName(), name);
        QVERIFY(form->isMdiChild());
        QCOMPARE(form->windowTitle(), caption);
        for (const QString &box : boxes) {
            QVERIFY2(form->findChild<QLineEdit *>(box), qPrintable(box));
        }
        auto *grid = form->findChild<DataGrid *>(QStringLiteral("grdaList"));
        QVERIFY(grid);
        QStringList shownColumns;
        for (int i = 0; i < grid->columnCount(); ++i) {
            shownColumns << grid->model()->headerData(i, Qt::Horizontal).toString() + QLatin1Char('=')
                                + grid->column(i).dataField;
        }
        QCOMPARE(shownColumns, columns);
        QCOMPARE(grid->allowUpdate(), editable);
        QCOMPARE(grid->model()->rowCount(), 0);
        QStringList shownButtons;
        for (const QPushButton *button : form->findChildren<QPushButton *>()) {
            shownButtons << button->objectName() + QLatin1Char('=') + button->text();
        }
        QCOMPARE(shownButtons, buttons);
        form->close();
        QVERIFY(!form->isVisible());
    }
};

PARV_TEST(ReferenceWindowTest)
#include "tst_referencewindow.moc"
