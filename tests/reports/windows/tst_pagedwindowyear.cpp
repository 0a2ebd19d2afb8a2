#include "../settlement/tst_settlementfixture.h"
#include "DossierWindowRun.h"
#include "EngineRunner.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "reports/windows/PagedReports.h"
#include "reports/windows/frmEInBC_TL_NPL.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/clsThanhLyForm.h"
#include "settlement/dossier/frmThanhly.h"
#include "tst_pagedopening.h"
#include "tst_printedpages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace PagedOpening;

namespace {

const QString kPrinted = QStringLiteral("\u00a7\u00b7 in");
const QString kNotPrinted = QStringLiteral("Ch\u00ada in");

} // namespace

/// The paged reports of the small year through the paged report window as a clerk prints them
/// from the dossier: a part printed and found marked at the next opening, then the whole report.
class PagedWindowYearTest : public QObject
{
    Q_OBJECT

private slots:
    void form18FromTheDossier_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void form18FromTheDossier()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run from the dossier window left it, run once for every
        // test program that reads it; the dossier is opened again.
        PARV_TEST_DATABASE(db, kind, DossierWindowRun::database());
        SettlementSandbox box(db);
        box.copyTemplates();
        SmallYear::logOn();
        ScriptedDialogs dialogs;
        const int batch = DossierWindowRun::openDossier(box.connection());
        QVERIFY(batch > 0);
        QCOMPARE(dialogs.messages(), QStringList());
        for (const PagedReports::Report &r : PagedReports::reports()) {
            QVERIFY2(DossierHooks::has(r.opener), qPrintable(r.opener));
        }
        frmThanhly *dossier = Forms::instance<frmThanhly>();
        const DossierReport *form18 = reportOf(QStringLiteral("cmdBCTT79_18"));
        QVERIFY(form18);
        QPushButton *open = dossier->button(form18->control);
        QVERIFY(open->isEnabled());
        auto *notice = qobject_cast<QLabel *>(dossier->control(DossierCommands::noticeLabel(form18->tab)));
        QVERIFY(notice);

        // First opening: 20 pages a part (about two raw materials of the year), part 2 written and
        // marked.
        int parts = 0;
        QStringList firstMarks;
        qsizetype opened = dialogs.openedDocuments().size();
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmEInBC_TL_NPL *>(window);
                if (!w) {
                    return 0;
                }
                w->txtSO_TRANG_IN()->setText(QStringLiteral("20"));
                w->cmdSetTRANG_IN()->click();
                parts = w->grdLAN_IN()->model()->rowCount();
                if (parts >= 2) {
                    w->grdLAN_IN()->recordset()->setAbsolutePosition(2);
                    w->cmdINCUR()->click();
                }
                firstMarks = marks(w);
                w->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmEInBC_TL_NPL"));
        open->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(parts >= 2, qPrintable(QString::number(parts)));
        QStringList expected(parts, kNotPrinted);
        expected[1] = kPrinted;
        QCOMPARE(firstMarks, expected);
        QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
        QCOMPARE(VnText::text(notice), form18->done);
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM EINBC_TL_NPL WHERE MA_BC = 'BCTT79_18_V2' "
                                           "AND LAN_TL = ? AND SO_TRANG = 20 AND TRANG_THAI = 1 AND STT = 2"),
                            {batch})
                     .toInt(),
                 1);

        // Second opening: the plan as it was, part 2 still marked; the whole report marks nothing.
        QStringList secondMarks;
        QString pages;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmEInBC_TL_NPL *>(window);
                if (!w) {
                    return 0;
                }
                pages = w->txtSO_TRANG_IN()->text();
                w->cmdINALL()->click();
                secondMarks = marks(w);
                w->close();
                return 0;
            },
            QStringLiteral("frmEInBC_TL_NPL"));
        opened = dialogs.openedDocuments().size();
        open->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(pages, QStringLiteral("20"));
        QCOMPARE(secondMarks, expected);
        QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
    void secondEngineFromTheDossier_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    // After a second-engine run: BC18 at 10 pages, part 2 printed and found marked, then the
    // whole; BC19 of the set for offices without machine settlement, part 1 and the whole; form
    // 04/HSTK-CX whole.
    void secondEngineFromTheDossier()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(11, true), 2));
        SettlementSandbox box(db);
        box.copyTemplates();
        SmallYear::logOn();
        ScriptedDialogs dialogs;
        const qint32 key = EngineRunner::lastDossier(box.connection());
        SmallYear::logOn();
        OpenThanhLyDossier(key);
        frmThanhly *dossier = Forms::instance<frmThanhly>();
        QVERIFY(dossier);
        const int batch = dossier->objForm->LAN_TL;
        for (const PagedReports::Report &r : PagedReports::reports()) {
            if (r.code.endsWith(QLatin1String("_V2"))) {
                continue;
            }
            const DossierReport *entry = nullptr;
            for (const DossierReport &d : DossierCommands::reports()) {
                if (d.writer == r.opener) {
                    entry = &d;
                }
            }
            QVERIFY2(entry && dossier->button(entry->control)->isEnabled(), qPrintable(r.opener));
        }

        QPushButton *bc18 = dossier->button(QStringLiteral("cmdBCTT79_18_v2"));
        qsizetype opened = dialogs.openedDocuments().size();
        const Opening first = openFromDossier(dialogs, bc18, QStringLiteral("10"), 2);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(first.parts >= 2, qPrintable(QString::number(first.parts)));
        QStringList expected(first.parts, kNotPrinted);
        expected[1] = kPrinted;
        QCOMPARE(first.marks, expected);
        QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
        const Opening again = openFromDossier(dialogs, bc18, {}, 0);
        QCOMPARE(again.pages, QStringLiteral("10"));
        QCOMPARE(again.marks, expected);
        QCOMPARE(dialogs.openedDocuments().size(), opened + 2);
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM EINBC_TL_NPL WHERE MA_BC = 'BCTT79_18_E1' "
                                           "AND LAN_TL = ? AND TRANG_THAI = 1"),
                            {batch})
                     .toInt(),
                 1);

        QPushButton *bc19 = dossier->button(QStringLiteral("cmdBCTT79_19_DT"));
        const Opening dt = openFromDossier(dialogs, bc19, {}, 1);
        QVERIFY(dt.parts >= 1);
        QCOMPARE(dt.marks.value(0), kPrinted);
        QCOMPARE(openFromDossier(dialogs, bc19, {}, 0).marks, dt.marks);
        QCOMPARE(dialogs.openedDocuments().size(), opened + 4);
        // Form 04/HSTK-CX whole: norms of eight decimals among the widest numbers of its page.
        QPushButton *cx04 = dossier->button(QStringLiteral("cmdBCE_CX03"));
        QVERIFY(cx04 && cx04->isEnabled());
        openFromDossier(dialogs, cx04, {}, 0);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.openedDocuments().size(), opened + 5);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(PagedWindowYearTest)
#include "tst_pagedwindowyear.moc"
