#include "../declarations/tst_customsfixture.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "cataloguelists/CatalogueListController.h"
#include "cataloguelists/CatalogueListExchange.h"
#include "cataloguelists/frmKBDM.h"
#include "cataloguelists/frmKhaiBaoNPL.h"
#include "cataloguelists/frmKhaiBaoSP.h"
#include "cataloguelists/frmQuaTrinhKBDM.h"
#include "cataloguelists/frmSuaDoiTrangThaiBK.h"
#include "catalogues/CatalogueListPicker.h"
#include "catalogues/GoodsHooks.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "catalogues/frmSPXuatKhau.h"
#include "common/GetDetailByKeyPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/DeclarationReplies.h"
#include "declarations/management/ClsQuanLyToKhaiForm.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "exchange/TransportPolling.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDocument.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/widgets/VnText.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString ConfirmSend = QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i");
const QString Saved = QStringLiteral("§· ghi xong");
const QString Declared = QStringLiteral("§· khai b¸o");
const QString Approved = QStringLiteral("§· duyÖt");

/// A clock that never waits; it counts the pauses.
class NoWaitClock : public WaitClock
{
public:
    bool pause(int, const std::function<bool()> &stopRequested) override
    {
        ++pauses;
        return !stopRequested();
    }
    int pauses = 0;
};

/// DN1 at office C34C with its units and the customs doubles listening; the lists' reply
/// cycle and the management window's passes on a clock that does not wait. Catalogue rows are
/// added by each road.
class RoadSandbox : public Sandbox, public CustomsSetup
{
public:
    explicit RoadSandbox(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDN = g.Key_TenDNCurr = QStringLiteral("C«ng ty May");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi côc H¶i quan A");
        CatalogueListExchange::setWaitClock(&clock);
        ClsQuanLyToKhaiForm::clockOverride() = &clock;
        queue.setAutomaticReplies(true);
        customs.setAutomaticReplies(true);
        queue.shareBusiness(customs.sharedBusiness()); // one customs office behind both models
        customs.business().setNextReceiptNumber(31);
        customs.business().setNextNormNumber(500);
        m_ready
            = exec(QStringLiteral("DELETE FROM SHAIQUAN"))
              && exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C34C', ?, -1)"),
                      {g.TenHQ})
              && exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('CAI', 'KG')"))
              && exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('CAI', ?), ('KG', ?)"),
                      {QStringLiteral("C¸i"), QStringLiteral("Kil«gam")});
    }
    ~RoadSandbox()
    {
        CatalogueListExchange::setWaitClock(nullptr);
        ClsQuanLyToKhaiForm::clockOverride() = nullptr;
    }
    bool ready() const { return m_ready && isReady(); }

    bool material(const QString &code, int state = 0, const QVariant &list = {})
    {
        return exec(
            QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_HS, MA_DVT, KBNPLID, "
                           "TrangThai, NPLIDTempt) VALUES ('DN1', 'C34C', ?, ?, '5208', 'KG', ?, ?, '-1')"),
            {code, QString(QStringLiteral("V¶i ") + code),
             list.isValid() ? list : QVariant(QMetaType::fromType<int>()), state});
    }
    /// A product with two norm lines and its norm header.
    bool product(const QString &code)
    {
        return exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_HS, MA_DVT, TrangThai, "
                                   "TrangThaiKBDM) VALUES ('DN1', 'C34C', ?, ?, '6203', 'CAI', 0, 0)"),
                    {code, QString(QStringLiteral("¸o ") + code)})
               && exec(
                   QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, MA_DVT, DM_SD, TL_HH) "
                                  "VALUES ('DN1', 'C34C', ?, 'A', 'KG', 1.5, 2), "
                                  "('DN1', 'C34C', ?, 'B', 'KG', 0.25, 0)"),
                   {code, code})
               && exec(
                   QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES ('DN1', 'C34C', ?)"),
                   {code});
    }
    /// "TrangThai|SoTN|KDT_WAITING" of a list row, and whether its day of receipt is today.
    QString listRow(const QString &table, const QString &keyColumn, qint32 key)
    {
        return rows(table, QStringLiteral("TrangThai, SoTN, KDT_WAITING"), keyColumn + QStringLiteral(" = ?"),
                    {key})
               + (scalar(QStringLiteral("SELECT NgayTN FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                             + QStringLiteral(" = ?"),
                         {key})
                              .toDate()
                          == QDate::currentDate()
                      ? QStringLiteral("|today")
                      : QStringLiteral("|not today"));
    }

    NoWaitClock clock;

private:
    bool m_ready = false;
};

QStringList codes(const RecordsetPtr &rows, const QString &field)
{
    QStringList found;
    if (!rows) {
        return found;
    }
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        found << walk->value(field).toString();
    }
    return found;
}

/// Whether a grid's rows hold a row whose field has that value.
bool holds(DataGrid *grid, const QString &field, const QVariant &value)
{
    const QStringList found = codes(grid->recordset(), field);
    return found.contains(value.toString());
}

/// The picker answered as the clerk does: `move` on its window, then OK.
std::function<int(QWidget *)> pick(std::function<void(CatalogueListPickerWindow *)> move)
{
    return [move](QWidget *window) {
        auto *picker = qobject_cast<CatalogueListPickerWindow *>(window);
        if (!picker) {
            return 0;
        }
        move(picker);
        picker->okButton()->click();
        return 1;
    };
}

QString pageOf(frmViewReport *viewer)
{
    const ReportPtr report = viewer->crViewer->reportSource();
    return report ? report->render().pageText(0) : QString();
}

/// From the raw-material catalogue: a new list of the undeclared raw materials, one dropped in
/// the picker, saved and registered. Answers the list window, left open on it.
frmKhaiBaoNPL *registerRawMaterials(ScriptedDialogs &dialogs, bool queueModel)
{
    frmNPLNhapKhau *catalogue = Forms::instance<frmNPLNhapKhau>();
    catalogue->showForm();
    catalogue->newListButton()->click();
    frmKhaiBaoNPL *list = Forms::instance<frmKhaiBaoNPL>();
    if (!list->isVisible()) {
        return nullptr;
    }
    // The first of the chosen goes back.
    dialogs.expectModal(pick([](CatalogueListPickerWindow *p) {
                            p->chosenGrid()->recordset()->moveFirst();
                            p->removeOneButton()->click();
                        }),
                        QStringLiteral("frmChonNPLKB"));
    list->chooseButton()->click();
    dialogs.expectMessage(Saved, MsgResult::Ok);
    list->cmdGhi()->click();
    // The catalogue's lists not yet declared show the saved one.
    if (!holds(catalogue->declarationGrid(), QStringLiteral("KBNPLID"), list->objForm->listKey())) {
        return nullptr;
    }
    if (queueModel) {
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
    }
    dialogs.expectMessage(QStringLiteral("Khai b¸o nguyªn phô liÖu thµnh c«ng!\rS« tiÕp nhËn lµ:31"),
                          MsgResult::Ok);
    list->cmdKhaiBao()->click();
    return list;
}

} // namespace

/// The lists' roads as a clerk walks them through the real windows, offscreen, against the
/// customs doubles: a raw-material list from its catalogue to the receipt, a norm list from the
/// history window to customs' norm numbers, and a registered list approved from the
/// management window's panel.
class ListRoadsTest : public QObject
{
    Q_OBJECT

private slots:
    void rawMaterialList_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("queueModel");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(": queue"))) << kind << true;
            QTest::newRow(qPrintable(name + QStringLiteral(": direct"))) << kind << false;
        }
    }
    void rawMaterialList()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, queueModel);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        RoadSandbox f(db);
        QVERIFY(f.ready());
        f.model(queueModel ? "Mode2" : "Mode1");
        QVERIFY(f.material(QStringLiteral("A")) && f.material(QStringLiteral("B")));
        QVERIFY(f.exec(QStringLiteral("INSERT INTO KBNPL (MA_DV, MA_HQ, TrangThai, SoTN, KDT_WAITING) "
                                      "VALUES ('DN1', 'C34C', 1, 7, 'No')")));
        const qint32 other = f.scalar(QStringLiteral("SELECT MAX(KBNPLID) FROM KBNPL")).toInt();
        QVERIFY(f.material(QStringLiteral("C"), 1, other));
        ScriptedDialogs dialogs;

        frmNPLNhapKhau *catalogue = Forms::instance<frmNPLNhapKhau>();
        catalogue->showForm();
        catalogue->newListButton()->click();
        frmKhaiBaoNPL *list = Forms::instance<frmKhaiBaoNPL>();
        QVERIFY(list->isVisible());
        QCOMPARE(codes(list->objForm->items(), QStringLiteral("MA_NPL")),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        list->cmDDong()->click();
        QVERIFY(!list->isLoaded());

        list = registerRawMaterials(dialogs, queueModel);
        QVERIFY(list);
        QCOMPARE(dialogs.pending(), 0);
        const qint32 key = list->objForm->listKey();
        QVERIFY(key > other);
        QCOMPARE(f.rows(QStringLiteral("SNPL"), QStringLiteral("MA_NPL, TrangThai, KBNPLID")),
                 QStringLiteral("A|0|NULL\nB|1|%1\nC|1|%2").arg(key).arg(other));
        QCOMPARE(f.listRow(QStringLiteral("KBNPL"), QStringLiteral("KBNPLID"), key),
                 queueModel ? QStringLiteral("1|31|No|today") : QStringLiteral("1|31|NULL|today"));
        QCOMPARE(list->txtSoTN()->text(), QStringLiteral("31"));
        QCOMPARE(list->txtNgayTN()->date(), QDate::currentDate());
        QCOMPARE(VnText::text(list->labTrangThai()), Declared);
        QVERIFY(list->cmdHuyKB()->isEnabled());
        QVERIFY(list->cmdInPTN()->isEnabled());
        QVERIFY(!list->cmdKhaiBao()->isEnabled());
        QVERIFY(!list->cmdGhi()->isEnabled());
        // The catalogue window's undeclared lists no longer hold it; the queue model also reads
        // its raw materials again (the direct one reloads them only for another state filter).
        QVERIFY(!holds(catalogue->declarationGrid(), QStringLiteral("KBNPLID"), key));
        QVERIFY(holds(catalogue->itemGrid(), QStringLiteral("MA_NPL"), QStringLiteral("A")));
        QCOMPARE(holds(catalogue->itemGrid(), QStringLiteral("MA_NPL"), QStringLiteral("B")), !queueModel);

        // The receipt.
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        viewer->close();
        list->cmdInPTN()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(viewer->isVisible());
        const QString page = pageOf(viewer);
        for (const QString &shown :
             QStringList{QStringLiteral("Phi\u1ebfu ti\u1ebfp nh\u1eadn khai b\u00e1o NPL"),
                         QStringLiteral("S\u1ed1 ti\u1ebfp nh\u1eadn: 31"),
                         QStringLiteral("Ng\u00e0y ti\u1ebfp nh\u1eadn: ")
                             + QDate::currentDate().toString(u"dd/MM/yyyy"),
                         QStringLiteral("C\u00f4ng ty May (DN1)")}) {
            QVERIFY2(page.contains(shown), qPrintable(page));
        }
        viewer->close();

        // Cancelled: back to not declared, its raw materials too, ready to be declared again.
        if (queueModel) {
            dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        }
        dialogs.expectMessage(DeclarationReplies::cancellationText(), MsgResult::Ok);
        list->cmdHuyKB()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.rows(QStringLiteral("SNPL"), QStringLiteral("MA_NPL, TrangThai, KBNPLID")),
                 QStringLiteral("A|0|NULL\nB|0|%1\nC|1|%2").arg(key).arg(other));
        QCOMPARE(f.rows(QStringLiteral("KBNPL"), QStringLiteral("TrangThai, SoTN, NgayTN"),
                        QStringLiteral("KBNPLID = ?"), {key}),
                 QStringLiteral("0|NULL|NULL"));
        QCOMPARE(VnText::text(list->labTrangThai()), QStringLiteral("Ch\u00ada khai b¸o"));
        QCOMPARE(list->txtSoTN()->text(), QString());
        QVERIFY(list->cmdKhaiBao()->isEnabled());
        QVERIFY(!list->cmdHuyKB()->isEnabled());
        QVERIFY(holds(catalogue->declarationGrid(), QStringLiteral("KBNPLID"), key));

        list->cmDDong()->click();
        QVERIFY(!list->isLoaded());
        QVERIFY(catalogue->newListButton()->isEnabled());
    }

    // From the norm history window, in both models: a new list of two products, registered, then
    // asked until customs approves it (at the second question): the norm headers get customs'
    // numbers.
    void normList_data() { rawMaterialList_data(); }
    void normList()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, queueModel);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        RoadSandbox f(db);
        QVERIFY(f.ready());
        f.model(queueModel ? "Mode2" : "Mode1");
        ScriptedDialogs dialogs;
        const auto asked = [&]() -> ScriptedDialogs & {
            return queueModel ? dialogs.expectMessage(ConfirmSend, MsgResult::Yes) : dialogs;
        };
        QVERIFY(f.product(QStringLiteral("P1")) && f.product(QStringLiteral("P2")));

        frmQuaTrinhKBDM *history = Forms::instance<frmQuaTrinhKBDM>();
        history->showForm();
        history->cmdKhaiBaoMoi()->click();
        frmKBDM *list = Forms::instance<frmKBDM>();
        QVERIFY(list->isVisible());
        QVERIFY(codes(list->objForm->items(), QStringLiteral("MA_SP")).isEmpty());
        dialogs.expectModal(pick([](CatalogueListPickerWindow *p) { p->addAllButton()->click(); }),
                            QStringLiteral("frmChonSP"));
        list->chooseButton()->click();
        QCOMPARE(codes(list->objForm->items(), QStringLiteral("MA_SP")),
                 (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        dialogs.expectMessage(Saved, MsgResult::Ok);
        list->cmdGhi()->click();
        const qint32 key = list->objForm->listKey();
        QVERIFY(key > 0);
        QCOMPARE(f.rows(QStringLiteral("SSP"), QStringLiteral("MA_SP, KBDMID")),
                 QStringLiteral("P1|%1\nP2|%1").arg(key));

        asked().expectMessage(QStringLiteral("Khai b¸o ®Þnh møc thµnh c«ng!\rS« tiÕp nhËn lµ:31"),
                              MsgResult::Ok);
        list->cmdKhaiBao()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(VnText::text(list->labTrangThai()), Declared);
        QCOMPARE(list->txtSoTN()->text(), QStringLiteral("31"));
        QVERIFY(list->cmdXNKB()->isEnabled());

        asked().expectMessage(QStringLiteral("B¶ng khai b¸o §M ch\u00ada ®\u00adîc duyÖt "), MsgResult::Ok);
        list->cmdXNKB()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(VnText::text(list->labTrangThai()), Declared);
        asked().expectMessage(QStringLiteral("B¶ng khai b¸o §M ®· ®\u00adîc duyÖt "), MsgResult::Ok);
        list->cmdXNKB()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(VnText::text(list->labTrangThai()), Approved);
        QVERIFY(!list->cmdHuyKB()->isEnabled());
        QCOMPARE(f.listRow(QStringLiteral("KBDM"), QStringLiteral("KBDMID"), key),
                 queueModel ? QStringLiteral("2|31|No|today") : QStringLiteral("2|31|NULL|today"));
        QCOMPARE(f.rows(QStringLiteral("SSP"), QStringLiteral("MA_SP, TrangThaiKBDM")),
                 QStringLiteral("P1|2\nP2|2"));
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(f.rows(QStringLiteral("DDINHMUC_TT"), QStringLiteral("MA_SP, SO_DM")),
                 QStringLiteral("P1|500\nP2|501"));
        QCOMPARE(
            f.scalar(QStringLiteral("SELECT COUNT(*) FROM DDINHMUC_TT WHERE NGAY_DK IS NOT NULL")).toInt(),
            2);
        QCOMPARE(
            f.scalar(QStringLiteral("SELECT MIN(NGAY_DK) FROM DDINHMUC_TT")).toDate().toString(Qt::ISODate),
            day);

        // Closing the list gives the history window back, showing the approved list.
        list->cmDDong()->click();
        QVERIFY(!list->isLoaded());
        QVERIFY(history->cmdKhaiBaoMoi()->isEnabled());
        history->Option4()->click();
        const RecordsetPtr lists = history->objForm->lists()->clone();
        lists->moveFirst();
        QVERIFY(lists->find(QStringLiteral("KBDMID=%1").arg(key)));
        QCOMPARE(lists->value(QStringLiteral("TrangThai")).toInt(), 2);
    }

    // From the product catalogue through the queue: a new list of the undeclared products,
    // saved, registered, the receipt number shown and printed.
    void productList_data() { TestDatabase::addKindRows(); }
    void productList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        RoadSandbox f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        QVERIFY(f.product(QStringLiteral("P1")) && f.product(QStringLiteral("P2")));
        ScriptedDialogs dialogs;
        frmSPXuatKhau *catalogue = Forms::instance<frmSPXuatKhau>();
        catalogue->showForm();
        catalogue->newListButton()->click();
        frmKhaiBaoSP *list = Forms::instance<frmKhaiBaoSP>();
        QVERIFY(list->isVisible());
        QCOMPARE(codes(list->objForm->items(), QStringLiteral("MA_SP")),
                 (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        dialogs.expectModal(pick([](CatalogueListPickerWindow *p) {
                                p->chosenGrid()->recordset()->moveLast();
                                p->removeOneButton()->click();
                            }),
                            QStringLiteral("frmChonSPKB"));
        list->chooseButton()->click();
        QCOMPARE(codes(list->objForm->items(), QStringLiteral("MA_SP")), QStringList{QStringLiteral("P1")});
        dialogs.expectMessage(Saved, MsgResult::Ok);
        list->cmdGhi()->click();
        const qint32 key = list->objForm->listKey();
        QVERIFY(key > 0);
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes)
            .expectMessage(QStringLiteral("Khai b¸o s¶n phÈm thµnh c«ng!\rS« tiÕp nhËn lµ:31"),
                           MsgResult::Ok);
        list->cmdKhaiBao()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.rows(QStringLiteral("SSP"), QStringLiteral("MA_SP, TrangThai, KBSPID, TrangThaiKBDM")),
                 QStringLiteral("P1|1|%1|0\nP2|0|NULL|0").arg(key));
        QCOMPARE(f.listRow(QStringLiteral("KBSP"), QStringLiteral("KBSPID"), key),
                 QStringLiteral("1|31|No|today"));
        QCOMPARE(VnText::text(list->labTrangThai()), Declared);
        QCOMPARE(list->txtSoTN()->text(), QStringLiteral("31"));
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        viewer->close();
        list->cmdInPTN()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(viewer->isVisible());
        QVERIFY2(pageOf(viewer).contains(QStringLiteral("S\u1ed1 ti\u1ebfp nh\u1eadn: 31")),
                 qPrintable(pageOf(viewer)));
        viewer->close();
    }

    // A registered raw-material list asked about from the management window's panel: approved
    // at customs' second answer; the list window and the catalogue show it; "Chi tiÕt" opens it.
    void approvedFromThePanel_data() { TestDatabase::addKindRows(); }
    void approvedFromThePanel()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        RoadSandbox f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        QVERIFY(f.material(QStringLiteral("A")) && f.material(QStringLiteral("B")));
        ScriptedDialogs dialogs;
        frmKhaiBaoNPL *list = registerRawMaterials(dialogs, true);
        QVERIFY(list);
        QCOMPARE(dialogs.pending(), 0);
        const qint32 key = list->objForm->listKey();
        frmNPLNhapKhau *catalogue = Forms::instance<frmNPLNhapKhau>();
        SetComboItemData(catalogue->declarationStateCombo(), 3); // lists in every state
        const auto stateInCatalogue = [&] {
            const RecordsetPtr lists = catalogue->declarationGrid()->recordset()->clone();
            lists->moveFirst();
            return lists->find(QStringLiteral("KBNPLID=%1").arg(key))
                       ? lists->value(QStringLiteral("TrangThai")).toInt()
                       : -1;
        };
        QCOMPARE(stateInCatalogue(), 1);

        GoodsHooks::of(true).openDeclarationManagement();
        frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>();
        QVERIFY(w);
        QVERIFY(w->clickNode(QStringLiteral("node_NPL_DaKhaiBao")));
        // On a screen 1024 pixels wide the panel's buttons show beside the tree, unscrolled.
        w->showNormal();
        w->resize(1024, 740);
        QApplication::processEvents();
        QAbstractButton *closing = w->button(QStringLiteral("cmdDong_NSD"));
        QVERIFY(closing->mapTo(w, QPoint(closing->width(), 0)).x() <= w->width());
        const auto markTheList = [&] {
            const RecordsetPtr rs = w->objForm->workingList();
            const QStringList keys = codes(rs, QStringLiteral("KBNPLID"));
            const int row = int(keys.indexOf(QString::number(key)));
            QVERIFY(row >= 0);
            QAbstractItemModel *grid = w->grdNSD()->model();
            QVERIFY(grid->setData(grid->index(row, 0), Qt::Checked, Qt::CheckStateRole));
            QCOMPARE(w->objForm->LayListBK(), QString::number(key));
        };
        markTheList();
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        w->button(QStringLiteral("cmdLayPhanHoi_NSD"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.rows(QStringLiteral("KBNPL"), QStringLiteral("TrangThai"), QStringLiteral("KBNPLID = ?"),
                        {key}),
                 QStringLiteral("1"));

        markTheList();
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        w->button(QStringLiteral("cmdLayPhanHoi_NSD"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.listRow(QStringLiteral("KBNPL"), QStringLiteral("KBNPLID"), key),
                 QStringLiteral("2|31|No|today"));
        QCOMPARE(f.rows(QStringLiteral("SNPL"), QStringLiteral("MA_NPL, TrangThai")),
                 QStringLiteral("A|0\nB|2"));
        QCOMPARE(w->objForm->LayListBK(), QString());

        // The open list window and the catalogue show what the panel wrote.
        QCOMPARE(VnText::text(list->labTrangThai()), Approved);
        QVERIFY(!list->cmdHuyKB()->isEnabled());
        QCOMPARE(list->objForm->rememberedState(), 2);
        QCOMPARE(stateInCatalogue(), 2);

        // "Chi tiÕt" on the list's row opens it in its window, as on its own.
        list->cmDDong()->click();
        QVERIFY(!list->isLoaded());
        const RecordsetPtr rs = w->objForm->workingList();
        rs->moveFirst();
        QVERIFY(rs->find(QStringLiteral("KBNPLID=%1").arg(key)));
        w->button(QStringLiteral("cmdChiTiet_NSD"))->click();
        QVERIFY(list->isVisible());
        QCOMPARE(list->objForm->Key_KBNPLID, key);
        QVERIFY(list->objForm->IsAlone);
        QCOMPARE(VnText::text(list->labTrangThai()), Approved);
        QCOMPARE(list->txtSoTN()->text(), QStringLiteral("31"));
        QCOMPARE(codes(list->objForm->items(), QStringLiteral("MA_NPL")), QStringList{QStringLiteral("B")});
        QCOMPARE(dialogs.pending(), 0);
    }

    // A registered norm list approved from the panel while its window is open; "Chi tiÕt" then
    // opens it over the history window, which it hides.
    void normListApprovedFromThePanel_data() { TestDatabase::addKindRows(); }
    void normListApprovedFromThePanel()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        RoadSandbox f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        f.customs.business().setListApprovalAt(1);
        QVERIFY(f.product(QStringLiteral("P1")));
        ScriptedDialogs dialogs;
        frmQuaTrinhKBDM *history = Forms::instance<frmQuaTrinhKBDM>();
        history->showForm();
        history->cmdKhaiBaoMoi()->click();
        frmKBDM *list = Forms::instance<frmKBDM>();
        dialogs.expectModal(pick([](CatalogueListPickerWindow *p) { p->addAllButton()->click(); }),
                            QStringLiteral("frmChonSP"));
        list->chooseButton()->click();
        dialogs.expectMessage(Saved, MsgResult::Ok);
        list->cmdGhi()->click();
        const qint32 key = list->objForm->listKey();
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes)
            .expectMessage(QStringLiteral("S« tiÕp nhËn lµ:31"), MsgResult::Ok);
        list->cmdKhaiBao()->click();
        QCOMPARE(dialogs.pending(), 0);

        history->Option4()->click(); // every list
        const auto stateInHistory = [&] {
            const RecordsetPtr lists = history->objForm->lists()->clone();
            lists->moveFirst();
            return lists->find(QStringLiteral("KBDMID=%1").arg(key))
                       ? lists->value(QStringLiteral("TrangThai")).toInt()
                       : -1;
        };
        QCOMPARE(stateInHistory(), 1);

        GoodsHooks::of(true).openDeclarationManagement();
        frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>();
        QVERIFY(w);
        QVERIFY(w->clickNode(QStringLiteral("node_DinhMuc_DaKhaiBao")));
        QAbstractItemModel *grid = w->grdNSD()->model();
        QVERIFY(grid->setData(grid->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(w->objForm->LayListBK(), QString::number(key));
        dialogs.expectMessage(QStringLiteral("Yªu cÇu sÏ"), MsgResult::Yes);
        w->button(QStringLiteral("cmdLayPhanHoi_NSD"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(
            f.rows(QStringLiteral("KBDM"), QStringLiteral("TrangThai"), QStringLiteral("KBDMID = ?"), {key}),
            QStringLiteral("2"));
        QCOMPARE(f.rows(QStringLiteral("SSP"), QStringLiteral("TrangThaiKBDM")), QStringLiteral("2"));
        QCOMPARE(VnText::text(list->labTrangThai()), Approved);
        QVERIFY(!list->cmdHuyKB()->isEnabled());
        QCOMPARE(stateInHistory(), 2);

        list->cmDDong()->click();
        QVERIFY(!list->isLoaded());
        const RecordsetPtr rs = w->objForm->workingList();
        rs->moveFirst();
        w->button(QStringLiteral("cmdChiTiet_NSD"))->click();
        QVERIFY(list->isVisible());
        QCOMPARE(list->objForm->Key_KBDMID, key);
        QCOMPARE(VnText::text(list->labTrangThai()), Approved);
        QVERIFY(!history->isVisible());
        QCOMPARE(dialogs.pending(), 0);
        w->close();
    }

    // The state set by hand from the panel shows in the list window left open on the list.
    void stateSetByHandShowsInTheOpenList_data() { TestDatabase::addKindRows(); }
    void stateSetByHandShowsInTheOpenList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        RoadSandbox f(db);
        QVERIFY(f.ready());
        f.model("Mode2");
        QVERIFY(f.material(QStringLiteral("A")) && f.material(QStringLiteral("B")));
        ScriptedDialogs dialogs;
        frmKhaiBaoNPL *list = registerRawMaterials(dialogs, true);
        QVERIFY(list);
        QCOMPARE(dialogs.pending(), 0);
        const qint32 key = list->objForm->listKey();

        GoodsHooks::of(true).openDeclarationManagement();
        frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>();
        QVERIFY(w);
        QVERIFY(w->clickNode(QStringLiteral("node_NPL_DaKhaiBao")));
        QAbstractItemModel *grid = w->grdNSD()->model();
        QVERIFY(grid->setData(grid->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(w->objForm->LayListBK(), QString::number(key));
        w->button(QStringLiteral("cmdChuyenTrangThai_NSD"))->click();
        frmSuaDoiTrangThaiBK *change = Forms::existing<frmSuaDoiTrangThaiBK>();
        QVERIFY(change && change->isVisible());
        change->chkChuaKhaibao()->click();
        dialogs.expectMessage(QStringLiteral("ChuyÓn tr¹ng th¸i thµnh c«ng"), MsgResult::Ok);
        change->cmdThucHien()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.rows(QStringLiteral("SNPL"), QStringLiteral("MA_NPL, TrangThai")),
                 QStringLiteral("A|0\nB|0"));

        QCOMPARE(VnText::text(list->labTrangThai()), QStringLiteral("Ch\u00ada khai b¸o"));
        QCOMPARE(list->objForm->rememberedState(), 0);
        QVERIFY(list->cmdKhaiBao()->isEnabled());
        QVERIFY(!list->cmdHuyKB()->isEnabled());
        w->close();
    }
};

PARV_TEST(ListRoadsTest)

#include "tst_listroads.moc"
