#include "../settlement/tst_settlementfixture.h"
#include "DossierWindowRun.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "reports/windows/frmEInBC_TL_NPL.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"
#include "tst_pagedopening.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace PagedOpening;

/// The dossier's two BC17 buttons of the first engine on the small year's run: enabled, each
/// opening the paged window of its form, the notice done only after a written workbook.
class Form19DossierTest : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void buttons()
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
        frmThanhly *dossier = Forms::instance<frmThanhly>();
        QStringList files; // each form's workbook, by the name the clerk finds it under
        for (const char *control : {"cmdBCTT79_19", "cmdBC19A"}) {
            const DossierReport *report = reportOf(QLatin1String(control));
            QVERIFY(report);
            QPushButton *button = dossier->button(report->control);
            QVERIFY2(button->isEnabled(), control);
            auto *notice
                = qobject_cast<QLabel *>(dossier->control(DossierCommands::noticeLabel(report->tab)));
            QVERIFY(notice);
            const QString code = QLatin1String(control) == QLatin1String("cmdBC19A")
                                     ? QStringLiteral("BCTT79_19A_V2")
                                     : QStringLiteral("BCTT79_19_V2");

            // Closed without printing: no workbook, no done notice.
            const qsizetype opened = dialogs.openedDocuments().size();
            const int parts = openFromDossier(dialogs, button, {}, -1).parts;
            QCOMPARE(dialogs.pending(), 0);
            QVERIFY(parts >= 1);
            QCOMPARE(dialogs.openedDocuments().size(), opened);
            QVERIFY(VnText::text(notice) != report->done);

            // The whole report, then the first part, each a workbook and the done notice.
            openFromDossier(dialogs, button, {}, 0);
            QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
            QCOMPARE(VnText::text(notice), report->done);
            QVERIFY(ShownWorkbook::dump(dialogs.openedDocuments().constLast())
                        .contains(QStringLiteral("text \"T\u1ed5ng ti\u1ec1n thu\u1ebf kh\u00f4ng thu/")));
            openFromDossier(dialogs, button, {}, 1);
            QCOMPARE(dialogs.openedDocuments().size(), opened + 2);
            files << QFileInfo(dialogs.openedDocuments().constLast()).fileName();
            QCOMPARE(
                box.scalar(QStringLiteral("SELECT COUNT(*) FROM EINBC_TL_NPL WHERE MA_BC = ? AND LAN_TL = ? "
                                          "AND STT = 1 AND TRANG_THAI = 1"),
                           {code, batch})
                    .toInt(),
                1);
            QCOMPARE(dialogs.messages(), QStringList());
            QVERIFY(!QApplication::overrideCursor());
        }
        // One template, two reports: the second must not replace the first.
        QCOMPARE(files, (QStringList{QStringLiteral("BCTT194_17.xlsx"),
                                     QStringLiteral("BCTT194_17_KhongVAT.xlsx")}));
    }
};

PARV_TEST(Form19DossierTest)
#include "tst_form19dossier.moc"
