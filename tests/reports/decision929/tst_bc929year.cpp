#include "../settlement/tst_settlementfixture.h"
#include "DossierWindowRun.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/decision929/frmBaoCaoTL_929.h"
#include "settlement/dossier/clsThanhLyForm.h"
#include "settlement/dossier/frmThanhly.h"
#include "tst_printedpages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QString firstSheetCell(const QString &path, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(1).Range(address).Text();
}

} // namespace

/// The decision-929 reports of the small year's batch as a clerk makes them: every button of the
/// report window, and form 05B from the dossier in both layouts.
class Bc929YearTest : public QObject
{
    Q_OBJECT

private slots:
    void everyReportOfTheBatch_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void everyReportOfTheBatch()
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
        // Every rate is there: form 05' goes straight to its report.
        box.exec(QStringLiteral("UPDATE DTOKHAIMD SET TyGia_USD = 23000 WHERE TyGia_USD IS NULL"));

        auto *w = qobject_cast<frmBaoCaoTL_929 *>(WindowCatalog::create(QStringLiteral("frmBaoCaoTL_929")));
        QVERIFY(w);
        w->setProperty("Key_LAN_TL", batch);
        w->show();
        for (const Bc929Button &b : frmBaoCaoTL_929::buttons()) {
            QPushButton *button = w->button(b.control);
            QVERIFY2(button->isEnabled(), qPrintable(b.control));
            const qsizetype opened = dialogs.openedDocuments().size();
            button->click();
            QVERIFY2(!QApplication::overrideCursor(), qPrintable(b.control));
            QCOMPARE(dialogs.pending(), 0);
            QVERIFY2(dialogs.messages().isEmpty(),
                     qPrintable(b.control + dialogs.messages().join(QLatin1Char('|'))));
            QCOMPARE(VnText::text(w->LabThongBao()), b.done);
            QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
        }
        w->close();

        // Form 05B from the dossier, in the program's layout and in the enterprise's.
        frmThanhly *dossier = Forms::instance<frmThanhly>();
        auto *enterpriseLayout = dossier->findChild<QCheckBox *>(QStringLiteral("chkBC92905TheoMauDN"));
        QVERIFY(enterpriseLayout);
        QStringList layouts;
        for (const bool ticked : {false, true}) {
            enterpriseLayout->setChecked(ticked);
            const qsizetype opened = dialogs.openedDocuments().size();
            dossier->button(QStringLiteral("cmdBC92905B"))->click();
            QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
            layouts << dialogs.openedDocuments().constLast();
        }
        QVERIFY(layouts.at(0) != layouts.at(1));
        QVERIFY(!firstSheetCell(layouts.at(0), QStringLiteral("A10")).isEmpty());
        QVERIFY(!firstSheetCell(layouts.at(1), QStringLiteral("A10")).isEmpty());
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(Bc929YearTest)
#include "tst_bc929year.moc"
