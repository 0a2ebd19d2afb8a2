#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "tst_planfixture.h"

#include "common/TablePro.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"
#include "tracking/plans/MonthlyPlanWindows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString saved = QStringLiteral("\u00a7\u00b7 ghi xong");

void closeAll()
{
    for (FormBase *window : std::initializer_list<FormBase *>{Forms::instance<frmKeHoachNPLThang>(),
                                                              Forms::instance<frmKehoachSPDetailThang>()}) {
        if (window->isLoaded()) {
            window->close();
        }
    }
    Forms::instance<frmKeHoachNPLThang>()->objForm->clearChanged();
    Forms::instance<frmKehoachSPThang>()->close();
}

} // namespace

/// The monthly plan windows: the menu entries, a plan typed and saved with its raw-material plan
/// computed and saved on the small year, the raw-material grid's recomputation after an edit, its
/// plans chosen by year, and (both kinds) the moves across the grids' two parts and the number box.
class MonthlyPlanWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void menuOpensTheMonthlyPlans();
    void planOnTheSmallYear_data() { TestDatabase::addKindRows(); }
    void planOnTheSmallYear();
    void listByYear_data() { TestDatabase::addKindRows(); }
    void listByYear();
    void editedFigures_data();
    void editedFigures();
    void materialPlanByYear_data() { TestDatabase::addKindRows(); }
    void materialPlanByYear();
    void splitMoves_data();
    void splitMoves();
    void stockTypedInTheNumberBox();
    void neighbourProducts_data();
    void neighbourProducts();
    void saveWithoutMaterials_data();
    void saveWithoutMaterials();
    void failedComputation_data();
    void failedComputation();
};

void MonthlyPlanWindowTest::menuOpensTheMonthlyPlans()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    ScriptedDialogs dialogs;
    MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
    PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
    main->refreshEntries();
    const std::pair<const char *, FormBase *> entries[] = {
        {"mnuKeHoach_SP_Thang", Forms::instance<frmKehoachSPThang>()},
        {"mnuKeHoach_NPL_thang", Forms::instance<frmKeHoachNPLThang>()},
    };
    for (const auto &[entry, window] : entries) {
        QVERIFY2(main->entryReachable(QString::fromLatin1(entry)), entry);
        main->runEntry(QString::fromLatin1(entry));
        QVERIFY2(window->isLoaded(), entry);
    }
    // The yearly windows stay closed: the monthly ones are windows of their own.
    QVERIFY(!Forms::instance<frmKehoachSanpham>()->isLoaded());
    QVERIFY(!Forms::instance<frmKeHoachNPL>()->isLoaded());
    QCOMPARE(Forms::instance<frmKeHoachNPLThang>()->objForm->Key_KHID, 0);
    closeAll();
}

void MonthlyPlanWindowTest::planOnTheSmallYear()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
    Sandbox s(db);
    SmallYear::logOn();
    Sandbox::copyTemplates();
    const QVariantList scope{Global::state().Key_MADNCurr, Global::state().MaHQ};
    QStringList products;
    {
        const RecordsetPtr rows = Recordset::open(
            db.connection(),
            QStringLiteral("SELECT DISTINCT d.MA_SP FROM DDINHMUC d JOIN SSP p ON p.MA_SP = d.MA_SP AND "
                           "p.MA_DV = d.MA_DV AND p.MA_HQ = d.MA_HQ WHERE d.MA_DV = ? AND d.MA_HQ = ? "
                           "ORDER BY d.MA_SP"),
            scope);
        for (rows->moveFirst(); !rows->eof() && products.size() < 2; rows->moveNext()) {
            products.append(rows->value(0).toString());
        }
    }
    QCOMPARE(products.size(), 2);
    const QString unitName
        = s.scalar(QStringLiteral("SELECT u.TEN_DVT FROM SSP p JOIN SDVT u ON u.MA_DVT = p.MA_DVT WHERE "
                                  "p.MA_SP = ? AND p.MA_DV = ? AND p.MA_HQ = ?"),
                   QVariantList{products.at(1)} + scope)
              .toString();

    ScriptedDialogs dialogs;
    frmKehoachSPThang *list = Forms::instance<frmKehoachSPThang>();
    list->showForm();
    list->cmdAdd()->click();
    frmKehoachSPDetailThang *editor = Forms::instance<frmKehoachSPDetailThang>();
    QVERIFY(editor->isLoaded());
    QVERIFY(!Forms::instance<frmKehoachSanphamDetail>()->isLoaded());
    clsKehoachSanphamDetailForm &c = editor->objForm.get();
    editor->txtNGAY_AD()->setDate(QDate(2024, 5, 1));
    editor->txtNGAY_HH()->setDate(QDate(2024, 5, 31));

    // A line typed: the month's total is home sales and this month's export, not the later months'.
    c.oRsKHSPList->addNew();
    c.oRsKHSPList->setValue(QStringLiteral("MA_SP"), products.at(0));
    c.drpSPClose();
    c.oRsKHSPList->setValue(QStringLiteral("SL_NOI"), 300.0);
    c.oRsKHSPList->setValue(QStringLiteral("SL_XK"), 200.0);
    c.oRsKHSPList->setValue(QStringLiteral("SL_XK_1"), 70.0);
    c.oRsKHSPList->setValue(QStringLiteral("SL_XK_2"), 30.0);
    c.GrdChanged(7);
    QCOMPARE(c.oRsKHSPList->value(QStringLiteral("SL_TONG")).toDouble(), 500.0);
    // The workbook the clerk imports: no total column, so the total is home sales and this month's
    // export; a code the catalogue lacks stops the import there.
    const QString book = s.path(QStringLiteral("monthly.xlsx"));
    {
        WorkbookApplication excel;
        Workbook &workbook = excel.Workbooks().Add();
        WorkbookSheet &sheet = workbook.Worksheets(1);
        sheet.setName(QStringLiteral("sheet1"));
        const QStringList codes{products.at(1), QStringLiteral("NOPE"), products.at(0)};
        for (int k = 0; k < codes.size(); ++k) {
            const int row = k + 2;
            const QVariantList values{codes.at(k),
                                      Tcvn3::toUnicode(unitName),
                                      10,
                                      20,
                                      5,
                                      5,
                                      QStringLiteral("Name not read"),
                                      QStringLiteral("Ghi ch\u00fa")};
            for (int j = 0; j < values.size(); ++j) {
                sheet.Cells(row, j + 1).setValue(values.at(j));
            }
        }
        workbook.SaveAs(book);
        workbook.Close(false);
    }
    frmKehoachSPDetailExcelThang *import = Forms::instance<frmKehoachSPDetailExcelThang>();
    import->showForm();
    QVERIFY(import->isLoaded());
    QVERIFY(!Forms::instance<frmKehoachSanphamDetailExcel>()->isLoaded());
    import->txtFileName()->setText(book);
    import->txtTenSheet()->setText(QStringLiteral("sheet1"));
    import->txtHangDau()->setText(QStringLiteral("2"));
    const std::pair<QLineEdit *, const char *> columns[] = {
        {import->txtCotMaSP(), "A"},   {import->txtCotTenSP(), "G"},  {import->txtCotDVT(), "B"},
        {import->txtCotSL_Noi(), "C"}, {import->txtCotSL_XK(), "D"},  {import->txtCotSL_XK1(), "E"},
        {import->txtCotSL_XK2(), "F"}, {import->txtCotGhiChu(), "H"},
    };
    for (const auto &[box, letters] : columns) {
        box->setText(QString::fromLatin1(letters));
    }
    import->chkUnicode()->setChecked(true);
    dialogs.expectMessage(QStringLiteral("NOPE ch\u00ada"), MsgResult::Ok);
    import->cmdGhi_Click();
    QCOMPARE(c.oRsKHSPList->recordCount(), 2);
    // The boxes come back at the next opening.
    import->close();
    import->txtCotSL_XK1()->clear();
    import->showForm();
    QCOMPARE(import->txtCotSL_XK1()->text(), QStringLiteral("E"));
    QVERIFY(import->chkUnicode()->isChecked());
    import->close();

    dialogs.expectMessage(saved, MsgResult::Ok);
    QVERIFY(c.SaveForm());
    const qint32 key = c.Key_KHID;
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHSPThang"),
                    QStringLiteral("MA_SP, SL_NOI, SL_XK, SL_XK_1, SL_XK_2, SL_TONG, GHI_CHU"),
                    QStringLiteral("KehoachID = ?"), {key}),
             products.at(0) + QStringLiteral("|300|200|70|30|500|NULL\n") + products.at(1)
                 + QStringLiteral("|10|20|5|5|30|Ghi ch\u00f3"));
    QCOMPARE(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSPThang WHERE KehoachID = ? AND (TEN_SP IS "
                                "NULL OR TEN_SP = '') AND (MA_DVT IS NULL OR MA_DVT = '')"),
                 {key})
            .toInt(),
        0);
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP_TT")).toInt(), 0);

    // Its raw-material plan, computed and saved.
    editor->cmdKHNPL()->click();
    frmKeHoachNPLThang *materials = Forms::instance<frmKeHoachNPLThang>();
    QVERIFY(materials->isLoaded());
    QVERIFY(!Forms::instance<frmKeHoachNPL>()->isLoaded());
    QCOMPARE(materials->objForm->Key_KHID, key);
    materials->cmbTinh()->click();
    const QList<PlanStore::Need> needs = PlanStore::needs(PlanKinds::monthly(), key);
    QVERIFY(!needs.isEmpty());
    QCOMPARE(materials->objForm->materials()->recordCount(), int(needs.size()));
    QVERIFY(materials->objForm->isChanged());
    dialogs.expectMessage(saved, MsgResult::Ok);
    QVERIFY(materials->objForm->SaveForm());
    QCOMPARE(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHNPLThang WHERE KehoachID = ?"), {key}).toInt(),
        int(needs.size()));
    // Every row's figures hold together, and the later months' exports give a minimum stock.
    QCOMPARE(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHNPLThang WHERE KehoachID = ? AND ("
                                "SL_CAN_NHAP < 0 OR SL_CON_NHAP < 0 OR SL_TON_DN IS NULL OR ABS(SL_CAN_NHAP "
                                "- CASE WHEN SL_SX - SL_TON_DN > 0 THEN SL_SX - SL_TON_DN ELSE 0 END) > "
                                "0.0001)"),
                 {key})
            .toInt(),
        0);
    QVERIFY(s.scalar(QStringLiteral("SELECT SUM(SL_TON_TT) FROM DKEHOACHNPLThang WHERE KehoachID = ?"), {key})
                .toDouble()
            > 0);
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHNPL")).toInt(), 0);

    // Both print into the monthly templates.
    editor->cmdIN()->click();
    materials->cmdInEXCEL()->click();
    QCOMPARE(dialogs.openedDocuments().size(), 2);
    QVERIFY(dialogs.openedDocuments().at(0).endsWith(QStringLiteral("/DanSachSPKHNew.xlsx")));
    QVERIFY(dialogs.openedDocuments().at(1).endsWith(QStringLiteral("/KeHoachNPL01New.xlsx")));
    closeAll();
}

void MonthlyPlanWindowTest::listByYear()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    const int year = QDate::currentDate().year();
    const qint32 last = s.monthlyPlan(QStringLiteral("P1:10"), QDate(year - 1, 5, 1), QDate(year - 1, 5, 31));
    const qint32 current = s.monthlyPlan(QStringLiteral("P1:20,P2:5"), QDate(year, 1, 1), QDate(year, 1, 31));
    s.monthlyPlan({}, QDate(year, 2, 1), QDate(year, 2, 28)); // no product lines
    s.exec(QStringLiteral("UPDATE DKEHOACHSP_TTThang SET SO_KH = 'KH' || KehoachID"));
    ScriptedDialogs dialogs;
    frmKehoachSPThang *w = Forms::instance<frmKehoachSPThang>();
    w->showForm();
    const auto listed = [w] {
        QStringList keys;
        const RecordsetPtr rows = w->objForm->list();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            keys.append(rows->value(QStringLiteral("KehoachID")).toString() + QLatin1Char('=')
                        + QString::number(rows->value(QStringLiteral("SL_SX")).toDouble()));
        }
        return keys.join(QLatin1Char(' '));
    };
    // The year box offers next year to two years back and shows this year's plans.
    QCOMPARE(w->cmbNam()->rowCount(), 4);
    QCOMPARE(w->cmbNam()->currentText(), QString::number(year));
    QCOMPARE(w->cmbSO_KH()->rowCount(), 2);
    QCOMPARE(listed(), QString::number(current) + QStringLiteral("=25"));

    // Last year: its numbers at once, the list at the filter.
    w->cmbNam()->setCurrentIndex(2);
    w->objForm->cmbCombo_Close();
    QCOMPARE(w->cmbSO_KH()->rowCount(), 1);
    QCOMPARE(listed(), QString::number(current) + QStringLiteral("=25"));
    w->cmdLoc()->click();
    QCOMPARE(listed(), QString::number(last) + QStringLiteral("=10"));
    // Closed by its close box and opened again: the year the box shows is the year listed.
    w->close();
    w->showForm();
    QCOMPARE(w->cmbNam()->currentText(), QString::number(year));
    QCOMPARE(w->cmbSO_KH()->rowCount(), 2);
    QCOMPARE(listed(), QString::number(current) + QStringLiteral("=25"));
    w->cmdDong()->click();
    QVERIFY(!w->isLoaded());
}

void MonthlyPlanWindowTest::editedFigures_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("toImport");
    QTest::addColumn<double>("still");
    // The row holds need 300, stock held 100, to import 0, minimum 50, imported 120, still 0.
    QTest::newRow("stock held: this month's import") << "SL_TON_DN" << QVariant(250.0) << 50.0 << 0.0;
    QTest::newRow("need: this month's import") << "SL_SX" << QVariant(400.0) << 300.0 << 0.0;
    QTest::newRow("imported: what is still to import") << "SL_DA_NHAP" << QVariant(20.0) << 0.0 << 30.0;
    QTest::newRow("customs stock: nothing") << "SL_TON" << QVariant(999.0) << 0.0 << 0.0;
}

void MonthlyPlanWindowTest::editedFigures()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(double, toImport);
    QFETCH(double, still);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:1"));
    const qint32 key = s.monthlyPlan(QStringLiteral("P1:300"));
    QVERIFY(PlanStore::rebuild(s.monthly(), key));
    s.exec(QStringLiteral("UPDATE DKEHOACHNPLThang SET SL_TON_DN = 100, SL_CAN_NHAP = 0, SL_TON_TT = 50, "
                          "SL_DA_NHAP = 120, SL_CON_NHAP = 0"));
    ScriptedDialogs dialogs;
    frmKeHoachNPLThang *w = Forms::instance<frmKeHoachNPLThang>();
    w->objForm->openPlan(key, QStringLiteral("KH"), QDate(2024, 5, 1), QDate(2024, 5, 31));
    const RecordsetPtr rows = w->objForm->materials();
    QCOMPARE(rows->recordCount(), 1);
    rows->moveFirst();
    int column = -1;
    for (int k = 0; k < w->grdData()->columnCount(); ++k) {
        if (w->grdData()->column(k).dataField == field) {
            column = k;
        }
    }
    QVERIFY(column > 0);
    rows->setValue(field, value);
    w->objForm->GrdChanged(column);
    QCOMPARE(rows->value(QStringLiteral("SL_CAN_NHAP")).toDouble(), toImport);
    QCOMPARE(rows->value(QStringLiteral("SL_CON_NHAP")).toDouble(), still);
    w->objForm->clearChanged();
    closeAll();
}

void MonthlyPlanWindowTest::materialPlanByYear()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    const int year = QDate::currentDate().year();
    const QDate from(year - 1, 5, 1);
    const QDate to(year - 1, 5, 31);
    const qint32 past = s.monthlyPlan(QStringLiteral("P1:10,P2:5"), from, to);
    s.monthlyPlan(QStringLiteral("P1:10"), QDate(year - 1, 12, 31), QDate(year, 1, 30));
    s.monthlyPlan(QStringLiteral("P1:20"), QDate(year, 1, 31), QDate(year, 2, 28));
    s.exec(QStringLiteral("UPDATE DKEHOACHSP_TTThang SET SO_KH = 'KH' || KehoachID"));
    s.exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'CAI'"));
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('CAI', 'Cai')"));
    s.product(QStringLiteral("P1"), QStringLiteral("Ao"), QStringLiteral("CAI"));
    s.product(QStringLiteral("P2"), QStringLiteral("Quan"), QStringLiteral("CAI"));
    // Exported within the plan's dates, and on its last day after midnight (outside).
    s.goods(s.exportDeclaration(1, from), QStringLiteral("P1"), 7);
    s.goods(s.exportDeclaration(2, to), QStringLiteral("P1"), 4);
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET NGAY_DK = ? WHERE SOTK = 2"), {QDateTime(to, QTime(10, 0))});

    ScriptedDialogs dialogs;
    frmKeHoachNPLThang *w = Forms::instance<frmKeHoachNPLThang>();
    const auto years = [w] {
        QStringList items;
        for (int i = 0; i < w->cmbNam()->count(); ++i) {
            items.append(w->cmbNam()->itemText(i));
        }
        return items.join(QLatin1Char(' '));
    };
    const auto around
        = [](int middle) { return QStringLiteral("%1 %2 %3").arg(middle + 1).arg(middle).arg(middle - 1); };

    // From the menu: every plan, whatever year the box shows; no plan loaded.
    w->showForm();
    QCOMPARE(years(), around(year));
    QCOMPARE(w->cmbNam()->currentText(), QString::number(year));
    QCOMPARE(w->objForm->Key_nam, 0);
    QCOMPARE(w->cmbSO_KH()->rowCount(), 3);
    QCOMPARE(w->objForm->Key_KHID, 0);
    QVERIFY(!w->txtNGAY_AD()->isVisible());

    // A year chosen lists its plans only (a start on 31 December included) and clears the number.
    w->cmbSO_KH()->setText(QStringLiteral("KH%1").arg(past));
    w->cmbNam()->setCurrentIndex(2);
    w->objForm->cmbCombo_Close();
    QCOMPARE(w->objForm->Key_nam, 1);
    QCOMPARE(w->cmbSO_KH()->rowCount(), 2);
    QCOMPARE(w->cmbSO_KH()->text(), QString());
    w->cmbNam()->setCurrentIndex(0);
    w->objForm->cmbCombo_Close();
    QCOMPARE(w->cmbSO_KH()->rowCount(), 0);
    w->cmdDong()->click();
    QVERIFY(!w->isLoaded());

    // From the editor, a plan of last year: that year in the middle, its plans, the plan shown.
    w->objForm->openPlan(past, QStringLiteral("KH"), QDate(), QDate());
    QCOMPARE(years(), around(year - 1));
    QCOMPARE(w->cmbNam()->currentText(), QString::number(year - 1));
    QCOMPARE(w->objForm->Key_nam, 1);
    QCOMPARE(w->cmbSO_KH()->rowCount(), 2);
    QCOMPARE(w->cmbSO_KH()->text(), QStringLiteral("KH%1").arg(past));
    QCOMPARE(w->objForm->Key_KHID, past);
    QCOMPARE(w->txtTu_ngay()->text(), DateInput::format(from));
    // The exports are bounded by the plan's own dates; an unexported product shows none.
    const RecordsetPtr products = w->objForm->products();
    QCOMPARE(products->recordCount(), 2);
    products->moveFirst();
    QCOMPARE(products->value(QStringLiteral("SoLuong")).toDouble(), 7.0);
    products->moveNext();
    QVERIFY(products->value(QStringLiteral("SoLuong")).isNull());
    w->cmdDong()->click();
    QVERIFY(!w->isLoaded());
}

void MonthlyPlanWindowTest::splitMoves_data()
{
    QTest::addColumn<bool>("monthly");
    QTest::addColumn<bool>("productTab");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    for (const bool monthly : {false, true}) {
        const QString kind = monthly ? QStringLiteral("monthly: ") : QStringLiteral("yearly: ");
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(kind + QLatin1String(name)));
        };
        row("materials, Enter on the name") << monthly << false << int(Qt::Key_Return) << 2 << 4;
        row("materials, Right on the name") << monthly << false << int(Qt::Key_Right) << 2 << 4;
        row("materials, Left on the first figure") << monthly << false << int(Qt::Key_Left) << 4 << 3;
        row("materials, Right on the unit") << monthly << false << int(Qt::Key_Right) << 3 << 4;
        row("materials, Right on the first figure") << monthly << false << int(Qt::Key_Right) << 4 << 5;
        row("products, Enter on the unit") << monthly << true << int(Qt::Key_Return) << 3 << 4;
        row("products, Right on the name") << monthly << true << int(Qt::Key_Right) << 2 << 3;
        row("products, Left on the first figure") << monthly << true << int(Qt::Key_Left) << 4 << 3;
    }
}

void MonthlyPlanWindowTest::splitMoves()
{
    QFETCH(bool, monthly);
    QFETCH(bool, productTab);
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:1"));
    s.product(QStringLiteral("P1"), QStringLiteral("Ao"), QStringLiteral("CAI"));
    s.exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'CAI'"));
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('CAI', 'Cai')"));
    const qint32 plan = monthly ? s.monthlyPlan(QStringLiteral("P1:300")) : s.plan(QStringLiteral("P1:300"));
    ScriptedDialogs dialogs;
    frmKeHoachNPL *w = monthly ? Forms::instance<frmKeHoachNPLThang>() : Forms::instance<frmKeHoachNPL>();
    w->objForm->openPlan(plan, QStringLiteral("KH"), QDate(2024, 1, 1), QDate(2024, 12, 31));
    w->cmdLoc()->click();
    w->SSTab1()->setCurrentIndex(productTab ? 1 : 0);
    DataGrid *grid = productTab ? w->grdDataNam() : w->grdData();
    QVERIFY(grid->currentBookmark() > 0 || grid->model()->rowCount() > 0);
    grid->setCurrentIndex(grid->model()->index(0, from));
    QCOMPARE(grid->currentColumn(), from);
    QTest::keyClick(grid, Qt::Key(key));
    QCOMPARE(grid->currentColumn(), to);
    w->objForm->clearChanged();
    w->close();
}

void MonthlyPlanWindowTest::stockTypedInTheNumberBox()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:1"));
    const qint32 plan = s.plan(QStringLiteral("P1:300"));
    ScriptedDialogs dialogs;
    frmKeHoachNPL *w = Forms::instance<frmKeHoachNPL>();
    w->objForm->openPlan(plan, QStringLiteral("KH"), QDate(2024, 1, 1), QDate(2024, 12, 31));
    w->cmdLoc()->click();
    DataGrid *grid = w->grdData();
    const RecordsetPtr rows = w->objForm->materials();
    QCOMPARE(rows->recordCount(), 1);
    // The minimum stock opens in the number box: letters stay out, the number goes in.
    grid->setCurrentIndex(grid->model()->index(0, 4));
    grid->edit(grid->currentIndex());
    auto *box = grid->findChild<QLineEdit *>(QStringLiteral("txtNumber"));
    QVERIFY(box);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("x12.5"));
    QVERIFY(grid->commitPendingEdit());
    rows->moveFirst();
    QCOMPARE(rows->value(QStringLiteral("SL_TON_TT")).toDouble(), 12.5);
    // Need 300, minimum 12.5, no stock: 312.5 to import.
    QCOMPARE(rows->value(QStringLiteral("SL_CAN_NHAP")).toDouble(), 312.5);
    QVERIFY(w->objForm->isChanged());
    // Opened and confirmed unchanged: no edit.
    w->objForm->clearChanged();
    grid->edit(grid->currentIndex());
    QVERIFY(grid->commitPendingEdit());
    QVERIFY(!w->objForm->isChanged());
    w->close();
}

void MonthlyPlanWindowTest::neighbourProducts_data()
{
    QTest::addColumn<bool>("monthly");
    QTest::addColumn<QString>("products");
    QTest::addColumn<int>("refusedLine");
    QTest::newRow("monthly: one product on neighbouring lines") << true << "P1,P2,P2" << 3;
    QTest::newRow("monthly: another product between") << true << "P1,P2,P1" << 0;
    QTest::newRow("yearly: neighbouring lines pass") << false << "P1,P1,P2" << 0;
}

void MonthlyPlanWindowTest::neighbourProducts()
{
    QFETCH(bool, monthly);
    QFETCH(QString, products);
    QFETCH(int, refusedLine);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'CAI'"));
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('CAI', 'Cai')"));
    ScriptedDialogs dialogs;
    frmKehoachSanphamDetail *editor
        = monthly ? Forms::instance<frmKehoachSPDetailThang>() : Forms::instance<frmKehoachSanphamDetail>();
    clsKehoachSanphamDetailForm &c = editor->objForm.get();
    c.openPlan(0);
    editor->txtNGAY_AD()->setDate(QDate(2024, 5, 1));
    editor->txtNGAY_HH()->setDate(QDate(2024, 5, 31));
    for (const QString &product : products.split(QLatin1Char(','))) {
        c.AddOneSP(product, {}, QStringLiteral("Cai"), 1, 1, 2, {});
    }
    if (refusedLine != 0) {
        dialogs.expectMessage(QStringLiteral("S¶n phÈm nµy ®· cã, kiÓm tra l¹i cét M· s¶n phÈm"),
                              MsgResult::Ok);
    }
    QCOMPARE(c.IsValidate(), refusedLine == 0);
    if (refusedLine != 0) {
        QCOMPARE(c.oRsKHSPList->bookmark(), refusedLine);
    }
    c.clearChanged();
    editor->close();
}

void MonthlyPlanWindowTest::saveWithoutMaterials_data()
{
    QTest::addColumn<bool>("monthly");
    QTest::newRow("yearly: saved after the notice") << false;
    QTest::newRow("monthly: not saved") << true;
}

void MonthlyPlanWindowTest::saveWithoutMaterials()
{
    QFETCH(bool, monthly);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    // No norms: the plan needs no raw material.
    const qint32 plan = monthly ? s.monthlyPlan(QStringLiteral("P1:300")) : s.plan(QStringLiteral("P1:300"));
    ScriptedDialogs dialogs;
    frmKeHoachNPL *w = monthly ? Forms::instance<frmKeHoachNPLThang>() : Forms::instance<frmKeHoachNPL>();
    w->objForm->openPlan(plan, QStringLiteral("KH"), QDate(2024, 1, 1), QDate(2024, 12, 31));
    w->cmdLoc()->click();
    QCOMPARE(w->objForm->materials()->recordCount(), 0);
    w->cmbTinh()->setEnabled(false);
    dialogs.expectMessage(QStringLiteral("Kh«ng cã NPL nµo trong kÕ ho¹ch nµy"), MsgResult::Ok);
    if (!monthly) {
        dialogs.expectMessage(saved, MsgResult::Ok);
    }
    QCOMPARE(w->objForm->SaveForm(), !monthly);
    QVERIFY(w->cmbTinh()->isEnabled());
    w->close();
}

void MonthlyPlanWindowTest::failedComputation_data()
{
    QTest::addColumn<bool>("monthly");
    QTest::newRow("yearly") << false;
    QTest::newRow("monthly") << true;
}

void MonthlyPlanWindowTest::failedComputation()
{
    QFETCH(bool, monthly);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:1"));
    const qint32 plan = monthly ? s.monthlyPlan(QStringLiteral("P1:300")) : s.plan(QStringLiteral("P1:300"));
    ScriptedDialogs dialogs;
    frmKeHoachNPL *w = monthly ? Forms::instance<frmKeHoachNPLThang>() : Forms::instance<frmKeHoachNPL>();
    w->objForm->openPlan(plan, QStringLiteral("KH"), QDate(2024, 1, 1), QDate(2024, 12, 31));
    w->cmdLoc()->click();
    QCOMPARE(w->objForm->materials()->recordCount(), 1);
    // The rebuild cannot read the norms: reported, and the compute button waits for the filter.
    s.exec(QStringLiteral("DROP TABLE DDINHMUC"));
    expectErrorWindow(dialogs);
    w->cmbTinh()->click();
    QVERIFY(!w->cmbTinh()->isEnabled());
    QVERIFY(!w->objForm->isChanged());
    w->cmdLoc()->click();
    QVERIFY(w->cmbTinh()->isEnabled());
    w->close();
}

PARV_TEST(MonthlyPlanWindowTest)
#include "tst_monthlyplanwindows.moc"
