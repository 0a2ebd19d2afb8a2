#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "common/ConnectionPro.h"
#include "common/GetDetailByKeyPro.h"
#include "common/GlobalState.h"
#include "common/TablePro.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "reports/statistics/ClsStatisticsForm.h"
#include "reports/statistics/ItemHistory.h"
#include "reports/statistics/StatisticsWindow.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// An administrator of the year's enterprise at its office.
void logOn()
{
    SmallYear::logOn();
    GlobalState &g = Global::state();
    g.gsUserName = QStringLiteral("admin");
    g.gsUserLevel = QStringLiteral("C0");
    g.LoggedOn = true;
}

QVariant scalar(const QString &sql, const QVariantList &params = {})
{
    const RecordsetPtr rs = OpenRs(sql, params);
    return rs && rs->recordCount() > 0 ? rs->value(0) : QVariant();
}

void wholeYear(StatisticsWindow *w)
{
    w->txtDateFrom()->setDate(scalar(QStringLiteral("SELECT MIN(NGAY_DK) FROM DTOKHAIMD")).toDate());
    w->txtDateTo()->setDate(scalar(QStringLiteral("SELECT MAX(NGAY_DK) FROM DTOKHAIMD")).toDate());
}

// The import goods code with the most lines, and two HS beginnings of imported goods.
QString busiestImportCode()
{
    return scalar(QStringLiteral("SELECT e.MA_NPL_SP FROM DHANGMDDK e JOIN DTOKHAIMD a ON a._DToKhaiMDID = "
                                 "e._DToKhaiMDID WHERE a._XorN = 'N' GROUP BY e.MA_NPL_SP "
                                 "ORDER BY COUNT(*) DESC, e.MA_NPL_SP"))
        .toString();
}

} // namespace

/// The statistics windows and the import history driven as a clerk would, offscreen on the small
/// synthetic year on both databases: what they list agrees with the year's own rows.
class StatisticsYearTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Forms::reset();
        DeclarationOpeners::set(QChar(u'N'), {});
    }

    // From the menu: two HS codes, a double click opens the row's declaration, the list printed.
    void declarationsOfTwoHsCodes_data() { TestDatabase::addKindRows(); }
    void declarationsOfTwoHsCodes()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(36)));
        Sandbox box(db, {.templates = true});
        logOn();
        ScriptedDialogs dialogs;
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'N'), [&opened](qint32 key) { opened << key; });
        const RecordsetPtr hs = OpenRs(QStringLiteral(
            "SELECT DISTINCT SUBSTR(e.MA_HANGKB, 1, 4) AS h FROM DHANGMDDK e JOIN DTOKHAIMD a ON "
            "a._DToKhaiMDID = e._DToKhaiMDID WHERE a._XorN = 'N' AND e.MA_HANGKB IS NOT NULL ORDER BY h"));
        QVERIFY(hs && hs->recordCount() >= 3);
        const QString first = hs->value(0).toString();
        hs->moveNext();
        const QString second = hs->value(0).toString();
        const int expected
            = scalar(
                  QStringLiteral("SELECT COUNT(DISTINCT a._DToKhaiMDID) FROM DTOKHAIMD a JOIN DHANGMDDK e ON "
                                 "e._DToKhaiMDID = a._DToKhaiMDID WHERE a._XorN = 'N' AND a.TTTK <> 'N' "
                                 "AND (e.MA_HANGKB LIKE ? OR e.MA_HANGKB LIKE ?)"),
                  {QString(first + QLatin1Char('%')), QString(second + QLatin1Char('%'))})
                  .toInt();
        QVERIFY(expected > 1);

        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        main->runEntry(QStringLiteral("mnuThongKeToKhai"));
        auto *w = Forms::existing<frmBaoCaoNhap>();
        QVERIFY(w && w->isLoaded());
        wholeYear(w);
        QTest::keyClicks(w->txtHS(), first + QLatin1Char(',') + second);
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        QCOMPARE(w->txtTongSoToKhai()->number(), double(expected));
        QCOMPARE(w->objForm().rows()->recordCount(), expected);

        DataGrid *grid = w->grdData();
        const QModelIndex cell = grid->model()->index(1, 5);
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        const RecordsetPtr rows = w->objForm().rows();
        rows->moveFirst();
        rows->moveNext();
        QCOMPARE(opened, QList<qint32>{rows->value(QStringLiteral("_DToKhaiMDID")).toInt()});

        QTest::mouseClick(w->cmdIn(), Qt::LeftButton);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        rows->moveFirst();
        QVERIFY2(
            dump.contains(QStringLiteral(" number %1 ").arg(rows->value(QStringLiteral("SoTK")).toInt())),
            qPrintable(dump.left(3000)));
    }

    // Typing a goods code lists that item's lines of the year.
    void goodsLinesOfATypedCode_data() { TestDatabase::addKindRows(); }
    void goodsLinesOfATypedCode()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(36)));
        Sandbox box(db, {.templates = true});
        logOn();
        ScriptedDialogs dialogs;
        const QString code = busiestImportCode();
        QVERIFY(!code.isEmpty());
        const int expected
            = scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK e JOIN DTOKHAIMD a ON a._DToKhaiMDID = "
                                    "e._DToKhaiMDID WHERE a._XorN = 'N' AND a.SOTK > 0 AND (a.PhienBan_TK = "
                                    "'CT' OR a.PhienBan_TK IS NULL) AND e.MA_NPL_SP LIKE ?"),
                     {QString(code + QLatin1Char('%'))})
                  .toInt();
        QVERIFY(expected > 0);
        auto *w = qobject_cast<StatisticsWindow *>(
            WindowCatalog::create(QStringLiteral("frmBaoCaoNhapHangChiTiet_MH")));
        QVERIFY(w);
        w->showForm();
        wholeYear(w);
        QTest::keyClicks(w->goodsCodeBox(), code);
        PARV_TRY_COMPARE(w->objForm().rows() ? w->objForm().rows()->recordCount() : -1, expected);
        for (int row = 0; row < expected; ++row) {
            QVERIFY2(w->grdData()->cellText(row, 4).startsWith(code),
                     qPrintable(w->grdData()->cellText(row, 4)));
        }
    }

    // From the raw-material catalogue: the busiest item's imports, their total, printed.
    void importHistoryFromTheCatalogue_data() { TestDatabase::addKindRows(); }
    void importHistoryFromTheCatalogue()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(36)));
        Sandbox box(db, {.templates = true});
        logOn();
        ScriptedDialogs dialogs;
        const QString code = busiestImportCode();
        const GlobalState &g = Global::state();
        const double expected
            = scalar(
                  QStringLiteral("SELECT SUM(h.LUONG) FROM DHANGMDKH h JOIN DTOKHAIMD a ON a._DToKhaiMDID = "
                                 "h._DToKhaiMDID WHERE a._XorN = 'N' AND a.MA_DV = ? AND a.MA_HQ = ? AND "
                                 "h.MA_NPL_SP = ?"),
                  {g.Key_MADNCurr, g.MaHQ, code})
                  .toDouble();
        QVERIFY(expected > 0);
        frmNPLNhapKhau *catalogue = Forms::instance<frmNPLNhapKhau>();
        catalogue->showForm();
        // The year's items are registered ones; the catalogue opens on another state.
        SetComboItemData(catalogue->stateCombo(), 3);
        emit catalogue->stateCombo()->clicked();
        const RecordsetPtr items = catalogue->objForm->items();
        QVERIFY2(items, "no items");
        QVERIFY2(items->find(QStringLiteral("MA_NPL='%1'").arg(code)),
                 qPrintable(QString::number(items->recordCount())));
        QTest::mouseClick(catalogue->historyButton(), Qt::LeftButton);
        auto *w = Forms::existing<frmTheoDoiNPLNhap>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->codeBox()->text(), code);
        QVERIFY(w->objForm().rows()->recordCount() > 0);
        QVERIFY(qAbs(w->totalBox()->number() - expected) < 1e-6 * qMax(1.0, expected));
        QTest::mouseClick(w->cmdIN(), Qt::LeftButton);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(ShownWorkbook::dump(dialogs.openedDocuments().constFirst()).contains(code));
    }
};

PARV_TEST(StatisticsYearTest)
#include "tst_statisticsyear.moc"
