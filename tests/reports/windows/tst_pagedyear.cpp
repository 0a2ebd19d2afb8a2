#include "../settlement/tst_settlementfixture.h"
#include "DossierWindowRun.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/windows/frmInBCTKPgToPg.h"
#include "settlement/dossier/clsThanhLyForm.h"
#include "settlement/dossier/frmThanhly.h"
#include "tst_printedpages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

frmInBCTKPgToPg *rangeDialog(QWidget *window)
{
    auto *dialog = qobject_cast<frmInBCTKPgToPg *>(window);
    if (!dialog) {
        qWarning("the report range dialog was not shown");
    }
    return dialog;
}

void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

int usedRows(const QString &path)
{
    WorkbookApplication app;
    WorkbookSheet &sheet = app.Workbooks().Open(path, 0, true).Worksheets(1);
    int last = 0;
    for (int row = 1; row <= 5000; ++row) {
        if (!sheet.Cells(row, 1).Text().isEmpty() || !sheet.Cells(row, 2).Text().isEmpty()) {
            last = row;
        }
    }
    return last;
}

} // namespace

/// The paged reports of the small year's first-engine batch as a clerk makes them from the
/// dossier: the range dialog refusing a range and then writing groups 2 to 3 of form 05, the
/// paged stock report left with "§ãng", and the whole stock report.
class PagedYearTest : public QObject
{
    Q_OBJECT

private slots:
    void pagedReportsOfTheBatch_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void pagedReportsOfTheBatch()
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

        // Form 05 by groups: 3 to 2 is refused with the focus on the to box, 2 to 3 is written.
        QString total;
        bool refusedInPlace = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                frmInBCTKPgToPg *dialog = rangeDialog(window);
                if (!dialog) {
                    return 0;
                }
                total = dialog->txtTongSoTo()->text();
                type(dialog->txtFromPage(), QStringLiteral("3"));
                type(dialog->txtToPage(), QStringLiteral("2"));
                QTest::mouseClick(dialog->cmdIn(), Qt::LeftButton);
                refusedInPlace = dialog->isVisible() && dialog->focusWidget() == dialog->txtToPage();
                type(dialog->txtToPage(), QStringLiteral("3"));
                QTest::mouseClick(dialog->cmdIn(), Qt::LeftButton);
                return 0;
            },
            QStringLiteral("frmInBCTKPgToPg"));
        dialogs.expectMessage(
            QStringLiteral("Ph\u00b6i nh\u00cbp \u00ae\u00d5n t\u00ea s\u00e8 l\u00edn h\u00acn "
                           "t\u00f5 t\u00ea s\u00e8"),
            MsgResult::Ok);
        QPushButton *paged05 = dossier->button(QStringLiteral("cmdBC59_05_PhanTrang"));
        QVERIFY(paged05->isEnabled());
        qsizetype opened = dialogs.openedDocuments().size();
        paged05->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(refusedInPlace);
        QVERIFY2(total.toInt() >= 3, qPrintable(total));
        QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
        QVERIFY(!QApplication::overrideCursor());
        const int partRows = usedRows(dialogs.openedDocuments().constLast());

        // The whole of form 05 on one sheet holds more than those two groups.
        opened = dialogs.openedDocuments().size();
        dossier->button(QStringLiteral("cmdBC59_05"))->click();
        QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
        QVERIFY2(usedRows(dialogs.openedDocuments().constLast()) > partRows,
                 qPrintable(QString::number(partRows)));

        // The paged stock report left with "§ãng": nothing written, nothing said.
        dialogs.expectModal(
            [](QWidget *window) {
                if (frmInBCTKPgToPg *dialog = rangeDialog(window)) {
                    QTest::mouseClick(dialog->cmDDong(), Qt::LeftButton);
                }
                return 0;
            },
            QStringLiteral("frmInBCTKPgToPg"));
        QPushButton *pagedStock = dossier->button(QStringLiteral("cmdBCNPLTON_TL_PhanTrang"));
        QVERIFY(pagedStock->isEnabled());
        opened = dialogs.openedDocuments().size();
        const qsizetype said = dialogs.messages().size();
        pagedStock->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.openedDocuments().size(), opened);
        QCOMPARE(dialogs.messages().size(), said);
        QVERIFY(!QApplication::overrideCursor());

        // The whole stock report.
        QPushButton *stock = dossier->button(QStringLiteral("cmdBCNPLTON_TL"));
        QVERIFY(stock->isEnabled());
        stock->click();
        QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
        QVERIFY(usedRows(dialogs.openedDocuments().constLast()) > 8);
        QCOMPARE(dialogs.messages().size(), said);
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(PagedYearTest)
#include "tst_pagedyear.moc"
