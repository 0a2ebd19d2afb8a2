#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "tst_planfixture.h"

#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"
#include "tracking/plans/frmKeHoachNPL.h"
#include "tracking/plans/frmKehoachSanpham.h"
#include "tracking/plans/frmKehoachSanphamDetail.h"
#include "tracking/plans/frmKehoachSanphamDetailExcel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString saved = QStringLiteral("\u00a7\u00b7 ghi xong");
const QString changedQuestion = QStringLiteral("D\u00f7 li\u00d6u \u00ae\u00b7 thay \u00ae\u00e6i");

/// Products with their units and a plan of the enterprise, in a sandbox holding the templates.
class PlanWindowSandbox : public PlanSandbox
{
public:
    explicit PlanWindowSandbox(TestDatabase &db)
        : PlanSandbox(db)
    {
        copyTemplates();
        for (const char *unit : {"U01", "U02"}) {
            exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES (?, ?)"),
                 {QString::fromLatin1(unit),
                  QString(QStringLiteral("C\u00b8i ") + QString::fromLatin1(unit))});
        }
        product(QStringLiteral("P1"), QStringLiteral("\u00b8o s\u00a8 mi"), QStringLiteral("U01"));
        product(QStringLiteral("P2"), QStringLiteral("Qu\u00c7n =d\u00b5i"), QStringLiteral("U02"));
        norms(QStringLiteral("P1>M1:1.5,P1>M2:2,P2>M1:1"));
    }
    void product(const QString &code, const QString &name, const QString &unit)
    {
        exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TEN_SP, MA_DVT) VALUES (?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice), code, name, unit});
    }
    /// A stored plan with two product lines and a header in TCVN3.
    qint32 storedPlan()
    {
        exec(QStringLiteral(
                 "INSERT INTO DKEHOACHSP_TT (MA_DV, MA_HQ, SO_KH, NGAY_AD, NGAY_HH, NGAY_DK, NGUOI_DK, "
                 "GHI_CHU) VALUES (?, ?, 'KH-01', ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice), QDate(2024, 1, 1),
              QDate(2024, 12, 31), QDate(2023, 12, 20), QStringLiteral("Nguy\u00d4n V\u00a8n A"),
              QStringLiteral("=Ghi ch\u00f3")});
        const qint32 key = lastKey("DKEHOACHSP_TT", "KehoachID");
        exec(QStringLiteral(
                 "INSERT INTO DKEHOACHSP (KehoachID, MA_DV, MA_HQ, MA_SP, TEN_SP, MA_DVT, SL_NOI, SL_XK, "
                 "SL_TONG, GHI_CHU) VALUES (?, ?, ?, 'P1', '', 'U01', 100, 50, 150, ?), "
                 "(?, ?, ?, 'P2', '', 'U02', 0, 20, 20, NULL)"),
             {key, QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice),
              QStringLiteral("M\u00b7 0012"), key, QString::fromLatin1(kEnterprise),
              QString::fromLatin1(kOffice)});
        return key;
    }
};

void checkGolden(const QString &name, const ScriptedDialogs &dialogs)
{
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    const QString actual = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
    QVERIFY(!actual.isEmpty());
    QCOMPARE(actual, GoldenFile::expected(QStringLiteral("tracking/") + name, actual));
}

/// Closes the plan windows the test left open, answering No to any question.
void closeAll(ScriptedDialogs &dialogs)
{
    frmKeHoachNPL *materials = Forms::instance<frmKeHoachNPL>();
    if (materials->isLoaded()) {
        materials->objForm->clearChanged();
        materials->close();
    }
    frmKehoachSanphamDetail *editor = Forms::instance<frmKehoachSanphamDetail>();
    if (editor->isLoaded()) {
        editor->objForm->clearChanged();
        editor->close();
    }
    Forms::instance<frmKehoachSanpham>()->close();
    Forms::instance<frmKehoachSanphamDetailExcel>()->close();
    Q_UNUSED(dialogs);
}

} // namespace

/// The plan windows: the two prints against their golden workbooks, the editor's decisions, and a
/// plan typed, imported and saved with its raw-material plan computed on the small year.
class PlanWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void productPlanPrint_data() { TestDatabase::addKindRows(); }
    void productPlanPrint();
    void materialPlanPrint_data() { TestDatabase::addKindRows(); }
    void materialPlanPrint();
    void editorDecisions_data() { TestDatabase::addKindRows(); }
    void editorDecisions();
    void planOnTheSmallYear_data() { TestDatabase::addKindRows(); }
    void planOnTheSmallYear();
    void menuOpensThePlans();
    void listFilters_data() { TestDatabase::addKindRows(); }
    void listFilters();
    void importRows_data();
    void importRows();
    void failedSave();
};

void PlanWindowTest::productPlanPrint()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanWindowSandbox s(db);
    const qint32 key = s.storedPlan();
    ScriptedDialogs dialogs;
    frmKehoachSanphamDetail *editor = Forms::instance<frmKehoachSanphamDetail>();
    editor->objForm->openPlan(key);
    QCOMPARE(editor->objForm->oRsKHSPList->recordCount(), 2);
    editor->cmdIN()->click();
    // Names and notes in Unicode, quantities as numbers, a text beginning with "=" stays text.
    checkGolden(QStringLiteral("productplan.txt"), dialogs);
    closeAll(dialogs);
}

void PlanWindowTest::materialPlanPrint()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanWindowSandbox s(db);
    const qint32 key = s.storedPlan();
    s.goods(s.importDeclaration(5, QDate(2024, 2, 1)), QStringLiteral("M1"), 60);
    ScriptedDialogs dialogs;
    frmKeHoachNPL *w = Forms::instance<frmKeHoachNPL>();
    w->objForm->openPlan(key, QStringLiteral("KH-01"), QDate(2024, 1, 1), QDate(2024, 12, 31));
    QVERIFY(w->cmbTinh()->isEnabled());
    QCOMPARE(w->grdDataNam()->recordset()->recordCount(), 2);
    w->cmbTinh()->click();
    QCOMPARE(w->objForm->materials()->recordCount(), 2);
    QVERIFY(w->objForm->isChanged());
    // M1: 1.5 x 150 + 20 = 245 needed, 60 imported.
    w->SSTab1()->setCurrentIndex(1);
    dialogs.expectMessage(QStringLiteral("Chän tab"), MsgResult::Ok);
    w->cmdInEXCEL()->click();
    QVERIFY(dialogs.openedDocuments().isEmpty());
    w->SSTab1()->setCurrentIndex(0);
    w->cmdInEXCEL()->click();
    checkGolden(QStringLiteral("materialplan.txt"), dialogs);

    // A computation not yet saved is asked about; the save stores the figures.
    dialogs.expectMessage(changedQuestion, MsgResult::Cancel);
    QVERIFY(!w->close());
    QVERIFY(w->isLoaded());
    dialogs.expectMessage(saved, MsgResult::Ok);
    w->cmdSave()->click();
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHNPL"),
                    QStringLiteral("MA_NPL, SL_SX, SL_TON, SL_CAN_NHAP, SL_DA_NHAP, SL_CON_NHAP"),
                    QStringLiteral("KehoachID = ?"), {key}),
             QStringLiteral("M1|245|0|245|60|185\nM2|300|0|300|0|300"));
    closeAll(dialogs);
}

void PlanWindowTest::editorDecisions()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanWindowSandbox s(db);
    const qint32 stored = s.storedPlan();
    ScriptedDialogs dialogs;
    frmKehoachSanphamDetail *editor = Forms::instance<frmKehoachSanphamDetail>();
    clsKehoachSanphamDetailForm &c = editor->objForm.get();

    // A new plan: the raw-material plan waits for the first save.
    editor->objForm->openPlan(0);
    QVERIFY(!editor->cmdAdd()->isEnabled());
    dialogs.expectMessage(QStringLiteral("ghi k\u00d5 ho\u00b9ch tr\u00ad\u00edc"), MsgResult::Ok);
    editor->cmdKHNPL()->click();
    QVERIFY(!Forms::instance<frmKeHoachNPL>()->isLoaded());

    editor->txtNGAY_AD()->setDate(QDate(2024, 3, 1));
    editor->txtNGAY_HH()->setDate(QDate(2024, 6, 30));
    editor->txtNGAY_DK()->setDate(QDate(2024, 3, 5));
    // A date chosen in the header is a change the closing asks about.
    QVERIFY(c.isChanged());
    c.AddOneSP(QStringLiteral("P2"), {}, QStringLiteral("C\u00b8i U02"), 10, 5, 15, {});
    QVERIFY(c.isChanged());
    dialogs.expectMessage(saved, MsgResult::Ok);
    QVERIFY(c.SaveForm());
    // The window now edits the stored plan: a second save is no new plan with a taken number.
    QVERIFY(c.Key_KHID > stored);
    QCOMPARE(VnText::text(editor->txtSO_KH()), QStringLiteral("20240305") + QString::number(c.Key_KHID));
    c.AddOneSP(QStringLiteral("P1"), {}, QStringLiteral("C\u00b8i U01"), 1, 1, 2, {});
    dialogs.expectMessage(saved, MsgResult::Ok);
    QVERIFY(c.SaveForm());
    QCOMPARE(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP WHERE KehoachID = ?"), {c.Key_KHID}).toInt(),
        2);
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP_TT")).toInt(), 2);

    // Another plan over unsaved changes asks first; Cancel keeps the edited plan.
    const qint32 edited = c.Key_KHID;
    c.DeleteRow();
    dialogs.expectMessage(changedQuestion, MsgResult::Cancel);
    Forms::instance<frmKehoachSanpham>()->objForm->AddNew();
    QCOMPARE(c.Key_KHID, edited);
    QVERIFY(c.isChanged());

    // A failed deletion takes nothing and keeps the window on the plan.
    c.clearChanged();
    s.exec(QStringLiteral("DROP TABLE DKEHOACHNPL"));
    dialogs.expectMessage(QStringLiteral("xãa k\u00d5 ho\u00b9ch"), MsgResult::Yes);
    expectErrorWindow(dialogs);
    editor->cmdDelete()->click();
    QVERIFY(editor->isLoaded());
    QCOMPARE(c.Key_KHID, edited);
    QCOMPARE(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP WHERE KehoachID = ?"), {edited}).toInt(), 2);

    // The import's sample layout is one of the templates.
    frmKehoachSanphamDetailExcel *import = Forms::instance<frmKehoachSanphamDetailExcel>();
    import->showForm();
    import->findChild<QPushButton *>(QStringLiteral("lblFileMau"))->click();
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    QVERIFY(dialogs.openedDocuments().constFirst().endsWith(QStringLiteral("/ImportDanhsachSanpham.xlsx")));
    closeAll(dialogs);
}

void PlanWindowTest::planOnTheSmallYear()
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
                           "p.MA_DV = d.MA_DV "
                           "AND p.MA_HQ = d.MA_HQ WHERE d.MA_DV = ? AND d.MA_HQ = ? ORDER BY d.MA_SP"),
            scope);
        for (rows->moveFirst(); !rows->eof() && products.size() < 3; rows->moveNext()) {
            products.append(rows->value(0).toString());
        }
    }
    QCOMPARE(products.size(), 3);
    const QString unitName
        = s.scalar(QStringLiteral(
                       "SELECT u.TEN_DVT FROM SSP p JOIN SDVT u ON u.MA_DVT = p.MA_DVT WHERE p.MA_SP = ? "
                       "AND p.MA_DV = ? AND p.MA_HQ = ?"),
                   QVariantList{products.at(1)} + scope)
              .toString();

    // The workbook the clerk imports: two products, their quantities and a note in Unicode.
    const QString book = s.path(QStringLiteral("plan.xlsx"));
    {
        WorkbookApplication excel;
        Workbook &workbook = excel.Workbooks().Add();
        WorkbookSheet &sheet = workbook.Worksheets(1);
        sheet.setName(QStringLiteral("sheet1"));
        for (int k = 1; k <= 2; ++k) {
            const int row = k + 1;
            sheet.Range(QStringLiteral("A%1").arg(row)).setValue(products.at(k));
            sheet.Range(QStringLiteral("D%1").arg(row)).setValue(Tcvn3::toUnicode(unitName));
            sheet.Range(QStringLiteral("E%1").arg(row)).setValue(100 * k);
            sheet.Range(QStringLiteral("F%1").arg(row)).setValue(50);
            sheet.Range(QStringLiteral("G%1").arg(row)).setValue(100 * k + 50);
            sheet.Range(QStringLiteral("H%1").arg(row)).setValue(QStringLiteral("Ghi chú"));
        }
        workbook.SaveAs(book);
        workbook.Close(false);
    }

    ScriptedDialogs dialogs;
    frmKehoachSanpham *list = Forms::instance<frmKehoachSanpham>();
    list->showForm();
    list->cmdAdd()->click();
    frmKehoachSanphamDetail *editor = Forms::instance<frmKehoachSanphamDetail>();
    clsKehoachSanphamDetailForm &c = editor->objForm.get();
    QVERIFY(editor->isLoaded());
    editor->txtNGAY_AD()->setDate(QDate(2024, 1, 1));
    editor->txtNGAY_HH()->setDate(QDate(2024, 12, 31));

    // A line typed: the product's unit comes with it, the total follows the quantities.
    c.oRsKHSPList->addNew();
    c.oRsKHSPList->setValue(QStringLiteral("MA_SP"), products.at(0));
    c.drpSPClose();
    c.oRsKHSPList->setValue(QStringLiteral("SL_NOI"), 300.0);
    c.oRsKHSPList->setValue(QStringLiteral("SL_XK"), 200.0);
    c.GrdChanged(5);
    QCOMPARE(c.oRsKHSPList->value(QStringLiteral("SL_TONG")).toDouble(), 500.0);
    QVERIFY(!c.oRsKHSPList->value(QStringLiteral("MA_DVT")).toString().isEmpty());

    // Two lines imported.
    frmKehoachSanphamDetailExcel *import = Forms::instance<frmKehoachSanphamDetailExcel>();
    import->showForm();
    import->txtFileName()->setText(book);
    import->txtHangDau()->setText(QStringLiteral("2"));
    import->txtCotMaSP()->setText(QStringLiteral("A"));
    import->chkUnicode()->setChecked(true);
    dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 nh\u00cbp xong"), MsgResult::Ok);
    QVERIFY(import->cmdGhi_Click());
    QCOMPARE(c.oRsKHSPList->recordCount(), 3);
    import->close();

    dialogs.expectMessage(saved, MsgResult::Ok);
    QVERIFY(c.SaveForm());
    const qint32 key = c.Key_KHID;
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHSP"), QStringLiteral("MA_SP, SL_TONG, GHI_CHU"),
                    QStringLiteral("KehoachID = ?"), {key}),
             products.at(0) + QStringLiteral("|500|NULL\n") + products.at(1)
                 + QStringLiteral("|150|Ghi ch\u00f3\n") + products.at(2)
                 + QStringLiteral("|250|Ghi ch\u00f3"));
    QCOMPARE(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP WHERE KehoachID = ? AND (MA_DVT IS NULL OR "
                                "MA_DVT = '')"),
                 {key})
            .toInt(),
        0);

    // Its raw-material plan, computed and saved.
    editor->cmdKHNPL()->click();
    frmKeHoachNPL *materials = Forms::instance<frmKeHoachNPL>();
    QVERIFY(materials->isLoaded());
    QCOMPARE(materials->objForm->Key_KHID, key);
    materials->cmbTinh()->click();
    const QList<PlanStore::Need> needs = PlanStore::needs(PlanKinds::yearly(), key);
    QVERIFY(!needs.isEmpty());
    QCOMPARE(materials->objForm->materials()->recordCount(), int(needs.size()));
    dialogs.expectMessage(saved, MsgResult::Ok);
    QVERIFY(materials->objForm->SaveForm());
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHNPL WHERE KehoachID = ?"), {key}).toInt(),
             int(needs.size()));
    // Every row's figures hold together: what is to import never goes below 0.
    QCOMPARE(
        s.scalar(
             QStringLiteral("SELECT COUNT(*) FROM DKEHOACHNPL WHERE KehoachID = ? AND (SL_CAN_NHAP < 0 OR "
                            "SL_CON_NHAP < 0 OR ABS(SL_CAN_NHAP - MAX_OF) > 0.0001)")
                 .replace(QStringLiteral("MAX_OF"),
                          QStringLiteral("CASE WHEN SL_SX - SL_TON > 0 THEN SL_SX - SL_TON ELSE 0 END")),
             {key})
            .toInt(),
        0);
    QCOMPARE(
        s.scalar(QStringLiteral("SELECT SUM(SL_SX) FROM DKEHOACHNPL WHERE KehoachID = ?"), {key}).toDouble()
            > 0,
        true);
    closeAll(dialogs);
}

void PlanWindowTest::menuOpensThePlans()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    ScriptedDialogs dialogs;
    MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
    PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
    main->refreshEntries();
    const std::pair<const char *, FormBase *> entries[] = {
        {"mnuKeHoach_SP", Forms::instance<frmKehoachSanpham>()},
        {"mnuKeHoach_NPL", Forms::instance<frmKeHoachNPL>()},
    };
    for (const auto &[entry, window] : entries) {
        QVERIFY2(main->entryReachable(QString::fromLatin1(entry)), entry);
        main->runEntry(QString::fromLatin1(entry));
        QVERIFY2(window->isLoaded(), entry);
    }
    // From the menu the raw-material plan waits for a plan to be chosen.
    QCOMPARE(Forms::instance<frmKeHoachNPL>()->objForm->Key_KHID, 0);
    QVERIFY(!Forms::instance<frmKeHoachNPL>()->cmbTinh()->isEnabled());
    closeAll(dialogs);
}

void PlanWindowTest::listFilters()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.plan(QStringLiteral("P1:10,P2:5"), QDate(2024, 1, 1));
    s.plan(QStringLiteral("P1:7"), QDate(2024, 6, 30));
    s.plan({}, QDate(2024, 6, 15)); // no product lines
    s.exec(QStringLiteral("UPDATE DKEHOACHSP_TT SET SO_KH = 'KH' || KehoachID"));
    ScriptedDialogs dialogs;
    frmKehoachSanpham *w = Forms::instance<frmKehoachSanpham>();
    clsKehoachSanphamForm &c = w->objForm.get();
    w->showForm();
    const auto listed = [&c] {
        QStringList rows;
        const RecordsetPtr walk = c.list()->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            rows.append(walk->value(QStringLiteral("SO_KH")).toString() + QLatin1Char('=')
                        + QString::number(walk->value(QStringLiteral("SL_SX")).toDouble()));
        }
        return rows.join(QLatin1Char(' '));
    };
    // The default dates filter nothing until both boxes were left holding a date.
    const QString first = QStringLiteral("KH%1").arg(s.lastKey("DKEHOACHSP_TT", "KehoachID") - 2);
    const QString second = QStringLiteral("KH%1").arg(s.lastKey("DKEHOACHSP_TT", "KehoachID") - 1);
    QCOMPARE(listed(), first + QStringLiteral("=15 ") + second + QStringLiteral("=7"));
    QCOMPARE(w->cmbSO_KH()->rowCount(), 3);

    w->txtNGAY_AD()->setDate(QDate(2024, 6, 1));
    c.NGAY_AD_LostFocus();
    QCOMPARE(w->cmbSO_KH()->rowCount(), 3);
    w->txtNGAY_HH()->setDate(QDate(2024, 6, 30));
    c.NGAY_HH_LostFocus();
    QCOMPARE(listed(), second + QStringLiteral("=7")); // the last day is in the range
    QCOMPARE(w->cmbSO_KH()->rowCount(), 2);
    // An emptied date box is no bound.
    w->txtNGAY_HH()->setValue(QVariant());
    c.LoadDanhMuc();
    c.LoadData();
    QCOMPARE(w->cmbSO_KH()->rowCount(), 2);
    QCOMPARE(listed(), second + QStringLiteral("=7"));
    w->txtNGAY_AD()->setValue(QVariant());
    c.LoadData();
    QCOMPARE(listed(), first + QStringLiteral("=15 ") + second + QStringLiteral("=7"));

    // One plan by its number, whatever the dates; an emptied box shows every plan again.
    w->txtNGAY_AD()->setDate(QDate(2024, 1, 1));
    c.LoadDanhMuc();
    QVERIFY(w->cmbSO_KH()->setText(first));
    w->cmdLoc()->click();
    QCOMPARE(listed(), first + QStringLiteral("=15"));
    w->cmbSO_KH()->setText(QString());
    w->cmdLoc()->click();
    QCOMPARE(listed(), first + QStringLiteral("=15 ") + second + QStringLiteral("=7"));

    // No current plan: the editor does not open.
    s.exec(QStringLiteral("DELETE FROM DKEHOACHSP"));
    c.LoadData();
    dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 K\u00d5 ho\u00b9ch n\u00b5o"), MsgResult::Ok);
    w->cmbDetail()->click();
    QVERIFY(!Forms::instance<frmKehoachSanphamDetail>()->isLoaded());
    closeAll(dialogs);
}

void PlanWindowTest::importRows_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("domestic");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("imported");
    const QString done = QStringLiteral("\u00a7\u00b7 nh\u00cbp xong");
    QTest::newRow("a blank first code imports nothing")
        << QStringList{QString(), QStringLiteral("P1")}
        << QStringList{QStringLiteral("1"), QStringLiteral("2")} << QStringLiteral("2") << done << QString();
    QTest::newRow("a code of spaces ends the rows")
        << QStringList{QStringLiteral("P1"), QStringLiteral("   "), QStringLiteral("P2")}
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << QStringLiteral("2")
        << done << QStringLiteral("P1=1");
    QTest::newRow("empty quantities give 0") << QStringList{QStringLiteral("P1")} << QStringList{QString()}
                                             << QStringLiteral("2") << done << QStringLiteral("P1=0");
    QTest::newRow("a word for a quantity stops; the rows above stay")
        << QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P1")}
        << QStringList{QStringLiteral("1"), QStringLiteral("many"), QStringLiteral("3")}
        << QStringLiteral("2") << QString() << QStringLiteral("P1=1");
    QTest::newRow("a first row that is no number")
        << QStringList{QStringLiteral("P1")} << QStringList{QStringLiteral("1")} << QStringLiteral("x")
        << QStringLiteral("ph¶i lµ sè") << QString();
}

void PlanWindowTest::importRows()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, domestic);
    QFETCH(QString, firstRow);
    QFETCH(QString, message);
    QFETCH(QString, imported);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanWindowSandbox s(db);
    const QString book = s.path(QStringLiteral("rows.xlsx"));
    {
        WorkbookApplication excel;
        Workbook &workbook = excel.Workbooks().Add();
        WorkbookSheet &sheet = workbook.Worksheets(1);
        sheet.setName(QStringLiteral("sheet1"));
        for (int k = 0; k < codes.size(); ++k) {
            const int row = k + 2;
            if (!codes.at(k).isEmpty()) {
                sheet.Range(QStringLiteral("A%1").arg(row)).setValue(codes.at(k));
            }
            bool isNumber = false;
            const double number = domestic.at(k).toDouble(&isNumber);
            if (!domestic.at(k).isEmpty()) {
                sheet.Range(QStringLiteral("E%1").arg(row))
                    .setValue(isNumber ? QVariant(number) : QVariant(domestic.at(k)));
            }
        }
        workbook.SaveAs(book);
        workbook.Close(false);
    }
    ScriptedDialogs dialogs;
    frmKehoachSanphamDetail *editor = Forms::instance<frmKehoachSanphamDetail>();
    clsKehoachSanphamDetailForm &c = editor->objForm.get();
    c.openPlan(0);
    frmKehoachSanphamDetailExcel *import = Forms::instance<frmKehoachSanphamDetailExcel>();
    import->showForm();
    import->txtFileName()->setText(book);
    import->txtHangDau()->setText(firstRow);
    import->txtCotMaSP()->setText(QStringLiteral("A"));
    if (message.isEmpty()) {
        expectErrorWindow(dialogs);
    } else {
        dialogs.expectMessage(message, MsgResult::Ok);
    }
    import->cmdGhi_Click();
    QStringList lines;
    const RecordsetPtr walk = c.oRsKHSPList->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        lines.append(walk->value(QStringLiteral("MA_SP")).toString() + QLatin1Char('=')
                     + (walk->isNull(QStringLiteral("SL_NOI"))
                            ? QStringLiteral("null")
                            : QString::number(walk->value(QStringLiteral("SL_NOI")).toDouble())));
    }
    QCOMPARE(lines.join(QLatin1Char(' ')), imported);
    // The editor's grid shows the lines that came in.
    QCOMPARE(editor->grdData()->recordset(), c.oRsKHSPList);
    closeAll(dialogs);
}

void PlanWindowTest::failedSave()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PlanWindowSandbox s(db);
    ScriptedDialogs dialogs;
    frmKehoachSanphamDetail *editor = Forms::instance<frmKehoachSanphamDetail>();
    clsKehoachSanphamDetailForm &c = editor->objForm.get();
    c.openPlan(0);
    QVERIFY(!editor->cmdAdd()->isEnabled());
    editor->txtNGAY_AD()->setDate(QDate(2024, 3, 1));
    editor->txtNGAY_HH()->setDate(QDate(2024, 6, 30));
    c.AddOneSP(QStringLiteral("P1"), {}, QStringLiteral("C\u00b8i U01"), 10, 5, 15, {});
    // The lines cannot be written: the header goes with them, the edits stay to be saved again,
    // and the plan that passed its checks may be left for a new one.
    s.exec(QStringLiteral("DROP TABLE DKEHOACHSP"));
    expectErrorWindow(dialogs);
    QVERIFY(!c.SaveForm());
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP_TT")).toInt(), 0);
    QCOMPARE(c.Key_KHID, 0);
    QVERIFY(c.isDataChanged());
    QVERIFY(editor->cmdSave()->isEnabled());
    QVERIFY(editor->cmdAdd()->isEnabled());
    closeAll(dialogs);
}

PARV_TEST(PlanWindowTest)
#include "tst_planwindows.moc"
