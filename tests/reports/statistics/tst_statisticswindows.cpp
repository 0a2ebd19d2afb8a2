#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "catalogues/GoodsHooks.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "reports/statistics/ClsStatisticsForm.h"
#include "reports/statistics/ItemHistory.h"
#include "reports/statistics/StatisticsWindow.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"
#include "tst_statisticsfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

// The clerk's world of the fixture: enterprise DN1 at office HQ1, an administrator.
void logOn()
{
    GlobalState &g = Global::state();
    g.Key_MADNCurr = QStringLiteral("DN1");
    g.MaHQ = QStringLiteral("HQ1");
    g.TenHQ = QStringLiteral("Chi côc H¶i quan");
    g.gsUserName = QStringLiteral("admin");
    g.gsUserLevel = QStringLiteral("C0");
}

void march(StatisticsWindow *w)
{
    w->txtDateFrom()->setDate(QDate(2024, 3, 1));
    w->txtDateTo()->setDate(QDate(2024, 3, 31));
}

QStringList column(const StatisticsWindow *w, int column)
{
    QStringList shown;
    const RecordsetPtr rows = const_cast<StatisticsWindow *>(w)->objForm().rows();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        shown << w->grdData()->cellText(row, column);
    }
    return shown;
}

QString printed(ScriptedDialogs &dialogs, const QString &golden)
{
    if (dialogs.openedDocuments().size() != 1) {
        return QStringLiteral("shown: ") + dialogs.openedDocuments().join(QLatin1Char(' '))
               + dialogs.messages().join(QLatin1Char('\n'));
    }
    const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
    return dump == GoldenFile::expected(golden, dump) ? QString() : dump;
}

} // namespace

/// The statistics windows and the item histories as a clerk drives them, offscreen on both
/// databases: listings, totals, opening a declaration and the prints against their references.
class StatisticsWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Forms::reset();
        DeclarationOpeners::set(QChar(u'N'), {});
        DeclarationOpeners::set(QChar(u'X'), {});
    }

    // The menu entries, the toolbar buttons and the catalogue buttons find their windows.
    void commandsEnabledAtStart()
    {
        for (const char *window : {"frmBaoCaoNhap", "frmBaoCaoNhapHangChiTiet", "frmBaoCaoNhapHang",
                                   "frmBaoCaoNhapHangChiTiet_MH", "frmTheoDoiNPLNhap", "frmTheoDoiSPXuat"}) {
            QVERIFY2(WindowCatalog::contains(QString::fromLatin1(window)), window);
        }
        QVERIFY(GoodsHooks::of(true).openHistory);
        QVERIFY(GoodsHooks::of(false).openHistory);
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        Global::state().LoggedOn = true;
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        for (const char *entry : {"mnuThongKeToKhai", "mnuThongKeHangHoaXuatNhap",
                                  "mnuThongKeHangHoaXuatNhapChiTiet", "mnuTraCuuHangHoa"}) {
            QVERIFY2(main->entryAvailable(QString::fromLatin1(entry)), entry);
            QVERIFY2(main->menuEntry(QString::fromLatin1(entry))->isEnabled(), entry);
        }
        for (const char *button : {"tbrBaoCaoToKhai", "tbrBaoCaoHang"}) {
            QVERIFY2(main->toolbarButton(QString::fromLatin1(button))->isEnabled(), button);
        }
    }

    // A year's totals show every digit, even with the window at its smallest.
    void totalsShowEveryDigit_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"frmBaoCaoNhap", "frmBaoCaoNhapHangChiTiet", "frmBaoCaoNhapHang",
                                   "frmBaoCaoNhapHangChiTiet_MH"}) {
            QTest::newRow(window) << QString::fromLatin1(window);
        }
    }
    void totalsShowEveryDigit()
    {
        QFETCH(QString, window);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        auto *w = qobject_cast<StatisticsWindow *>(WindowCatalog::create(window));
        QVERIFY(w);
        w->showForm();
        w->resize(w->minimumSizeHint());
        QTest::qWait(0);
        for (NumberInput *box : {w->txtTongSoToKhai(), w->txtTongTriGia(), w->txtTongThue()}) {
            QVERIFY(box->setValue(1046675461628.0));
            QCOMPARE(box->text(), QStringLiteral("1,046,675,461,628"));
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            const QMargins margins = box->textMargins();
            // The line edit keeps two pixels clear on either side of its text.
            const int room = box->contentsRect().width() - 2 * frame - 4 - margins.left() - margins.right();
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room,
                     qPrintable(box->objectName()
                                + QStringLiteral(" %1 of %2")
                                      .arg(box->fontMetrics().horizontalAdvance(box->text()))
                                      .arg(room)));
        }
        w->close();
    }

    // From the menu: two HS codes, the declaration of a row opened, the list printed.
    void declarationReport_data() { TestDatabase::addKindRows(); }
    void declarationReport()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'N'), [&opened](qint32 key) { opened << key; });
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        Global::state().LoggedOn = true;
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        QVERIFY(main->entryReachable(QStringLiteral("mnuThongKeToKhai")));
        main->runEntry(QStringLiteral("mnuThongKeToKhai"));
        auto *w = Forms::existing<frmBaoCaoNhap>();
        QVERIFY(w && w->isLoaded());
        QCOMPARE(w->txtMaDN()->text(), QStringLiteral("DN1"));
        QCOMPARE(w->txtDateFrom()->date(), QDate(QDate::currentDate().year(), 1, 1));
        QCOMPARE(w->grdData()->fixedColumns(), 3);
        w->txtMaDN()->clear();
        march(w);
        QTest::keyClicks(w->txtHS(), QStringLiteral("8471,8473"));
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        QCOMPARE(column(w, 1), QStringList({QStringLiteral("101"), QStringLiteral("103"),
                                            QStringLiteral("108"), QStringLiteral("112")}));
        QCOMPARE(column(w, 0), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("4")}));
        QCOMPARE(w->txtTongSoToKhai()->number(), 4.0);
        QVERIFY(w->cmdIn()->isEnabled() && w->cmDDetail()->isEnabled());
        // The split keys: Right on the last frozen column goes on, Left comes back.
        w->grdData()->setFocus();
        w->grdData()->setCurrentColumn(2);
        QTest::keyClick(w->grdData(), Qt::Key_Right);
        QCOMPARE(w->grdData()->currentColumn(), 3);
        QTest::keyClick(w->grdData(), Qt::Key_Left);
        QCOMPARE(w->grdData()->currentColumn(), 2);
        w->objForm().rows()->moveNext();
        const qint32 second = w->objForm().rows()->value(QStringLiteral("_DToKhaiMDID")).toInt();
        QTest::mouseClick(w->cmDDetail(), Qt::LeftButton);
        QCOMPARE(opened, QList<qint32>{second});
        QTest::mouseClick(w->cmdIn(), Qt::LeftButton);
        const QString failed = printed(dialogs, QStringLiteral("reports/statistics-declarations.txt"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(!QApplication::overrideCursor());
    }

    // Typing lists at every keystroke; keys typed before the listing ran make one listing.
    void lookUpFollowsTyping_data() { TestDatabase::addKindRows(); }
    void lookUpFollowsTyping()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        auto *w = qobject_cast<StatisticsWindow *>(
            WindowCatalog::create(QStringLiteral("frmBaoCaoNhapHangChiTiet_MH")));
        QVERIFY(w);
        w->showForm();
        QVERIFY(w->txtDateFrom()->isEmpty());
        QCOMPARE(w->grdData()->fixedColumns(), 0);
        march(w);
        PARV_TRY_COMPARE(column(w, 4).size(), 9);
        QTest::keyClicks(w->goodsCodeBox(), QStringLiteral("NPL"));
        const QString sqlBefore = w->objForm().lastSql();
        QTest::keyClicks(w->goodsCodeBox(), QStringLiteral("5"));
        QCOMPARE(w->objForm().lastSql(), sqlBefore);
        PARV_TRY_COMPARE(column(w, 4), QStringList{QStringLiteral("NPL5")});
        QCOMPARE(w->txtTongTriGia()->number(), 30.0);
        QTest::keyClick(w->goodsCodeBox(), Qt::Key_Backspace);
        PARV_TRY_COMPARE(column(w, 4).size(), 9);
        // The template print no control runs, with its 21 columns.
        w->objForm().InAsEXCEL();
        const QString failed = printed(dialogs, QStringLiteral("reports/statistics-lines.txt"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // A print describes what it prints; an empty list is refused with the window's message.
    void goodsPrints_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: detail", qPrintable(kindName))
                << kind << QStringLiteral("frmBaoCaoNhapHangChiTiet") << QStringLiteral("statistics-detail");
            QTest::addRow("%s: summary", qPrintable(kindName))
                << kind << QStringLiteral("frmBaoCaoNhapHang") << QStringLiteral("statistics-summary");
        }
    }
    void goodsPrints()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, window);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        auto *w = qobject_cast<StatisticsWindow *>(WindowCatalog::create(window));
        QVERIFY(w);
        w->showForm();
        w->txtMaDN()->clear();
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        QCOMPARE(w->txtTongSoToKhai()->number(), 0.0);
        QVERIFY(!w->cmdIn()->isEnabled());
        dialogs.expectMessage(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã tê khai nµo!!!"), MsgResult::Ok);
        w->objForm().InAsEXCEL();
        QVERIFY(dialogs.openedDocuments().isEmpty());
        march(w);
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        QVERIFY(w->cmdIn()->isEnabled());
        // Changing the boxes after the listing does not change what the print says of it.
        w->txtDateTo()->setDate(QDate(2024, 12, 31));
        QTest::mouseClick(w->cmdIn(), Qt::LeftButton);
        const QString failed = printed(dialogs, QStringLiteral("reports/%1.txt").arg(golden));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // A statement that fails is reported, and the last good listing stays on screen and behind the
    // print and the row numbers.
    void failedListingKeepsTheLastGood_data() { TestDatabase::addKindRows(); }
    void failedListingKeepsTheLastGood()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        auto *w
            = qobject_cast<StatisticsWindow *>(WindowCatalog::create(QStringLiteral("frmBaoCaoNhapHang")));
        QVERIFY(w);
        w->showForm();
        w->txtMaDN()->clear();
        march(w);
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        const RecordsetPtr listed = w->objForm().rows();
        QVERIFY(listed && listed->recordCount() == 7);
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE SDVT RENAME TO SDVT_AWAY")));
        // OpenRs shows the error window, then the error log's notice.
        expectErrorWindow(dialogs);
        dialogs.expectMessage({}, MsgResult::Ok);
        QTest::keyClicks(w->txtHS(), QStringLiteral("85"));
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->objForm().rows(), listed);
        QCOMPARE(w->grdData()->recordset(), listed);
        QCOMPARE(w->txtTongSoToKhai()->number(), 7.0);
        QCOMPARE(w->grdData()->cellText(6, 0), QStringLiteral("7"));
        QVERIFY(w->cmdIn()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE SDVT_AWAY RENAME TO SDVT")));
    }

    // The kind renames the country column at once and lists nothing until the filter button; the
    // detail button answers an empty list with its message.
    void goodsDetailKindAndEmptyDetail_data() { TestDatabase::addKindRows(); }
    void goodsDetailKindAndEmptyDetail()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        auto *w = qobject_cast<StatisticsWindow *>(
            WindowCatalog::create(QStringLiteral("frmBaoCaoNhapHangChiTiet")));
        QVERIFY(w);
        w->showForm();
        QCOMPARE(w->grdData()->fixedColumns(), 4);
        QCOMPARE(w->grdData()->column(6).caption, QStringLiteral("XuÊt xø"));
        march(w);
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        const RecordsetPtr imports = w->objForm().rows();
        w->cmbXorN()->setCurrentIndex(1);
        emit w->cmbXorN()->activated(1);
        QCoreApplication::processEvents(); // a listing it wrongly asked for would run now
        QCOMPARE(w->grdData()->column(6).caption, QStringLiteral("N\u00adíc nhËp"));
        QCOMPARE(w->objForm().rows(), imports);
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        QCOMPARE(column(w, 3), QStringList{QStringLiteral("SP1")});
        QCOMPARE(column(w, 6), QStringList{QStringLiteral("Nuoc 1")});
        VnText::setText(w->txtMaDN(), QStringLiteral("DN9"));
        QTest::mouseClick(w->cmdLoc(), Qt::LeftButton);
        QVERIFY(!w->cmdIn()->isEnabled());
        QVERIFY(w->cmDDetail()->isEnabled());
        dialogs.expectMessage(QStringLiteral("Kh«ng cã tê khai ®\u00adîc chän"), MsgResult::Ok);
        QTest::mouseClick(w->cmDDetail(), Qt::LeftButton);
        QCOMPARE(dialogs.pending(), 0);
    }

    void lastRuledRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("last");
        QTest::newRow("none") << 0 << 42;
        QTest::newRow("three") << 3 << 42;
        QTest::newRow("35 fill the block") << 35 << 42;
        QTest::newRow("36") << 36 << 43;
        QTest::newRow("40") << 40 << 47;
    }
    void lastRuledRow()
    {
        QFETCH(int, rows);
        QFETCH(int, last);
        QCOMPARE(ItemHistory::lastRuledRow(rows), last);
    }

    // From the catalogue's button: the item's declarations at this office, lines added up, printed;
    // shown again for another item, the window follows it.
    void importHistory_data() { TestDatabase::addKindRows(); }
    void importHistory()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'N'), [&opened](qint32 key) { opened << key; });
        GoodsHooks::of(true).openHistory(QStringLiteral("NPL1"), QStringLiteral("V¶i b«ng"));
        auto *w = Forms::existing<frmTheoDoiNPLNhap>();
        QVERIFY(w && w->isVisible());
        const RecordsetPtr rows = w->objForm().rows();
        QVERIFY(rows);
        QCOMPARE(rows->recordCount(), 2);
        QCOMPARE(w->grid()->cellText(0, 1), QStringLiteral("101"));
        QCOMPARE(w->grid()->cellText(0, 5), QStringLiteral("5.5"));
        QCOMPARE(w->grid()->cellText(1, 1), QStringLiteral("105"));
        QCOMPARE(w->totalBox()->number(), 9.5);
        emit w->grid()->rowActivated(1);
        QCOMPARE(opened.size(), 1);
        QTest::mouseClick(w->cmdIN(), Qt::LeftButton);
        const QString failed = printed(dialogs, QStringLiteral("reports/history-imports.txt"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        GoodsHooks::of(true).openHistory(QStringLiteral("NPL2"), QStringLiteral("ChØ"));
        QCOMPARE(w->objForm().rows()->recordCount(), 1);
        QCOMPARE(w->totalBox()->number(), 7.0);
    }

    // Products exported as products only, printed into their own template.
    void exportHistory_data() { TestDatabase::addKindRows(); }
    void exportHistory()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        logOn();
        ScriptedDialogs dialogs;
        GoodsHooks::of(false).openHistory(QStringLiteral("SP1"), QStringLiteral("¸o"));
        auto *w = Forms::existing<frmTheoDoiSPXuat>();
        QVERIFY(w);
        QCOMPARE(w->objForm().rows()->recordCount(), 1);
        QCOMPARE(w->grid()->cellText(0, 1), QStringLiteral("107"));
        QCOMPARE(w->grid()->cellText(0, 4), QStringLiteral("09/03/2024"));
        QTest::mouseClick(w->cmdIN(), Qt::LeftButton);
        const QString failed = printed(dialogs, QStringLiteral("reports/history-exports.txt"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
};

PARV_TEST(StatisticsWindowsTest)
#include "tst_statisticswindows.moc"
