#include "../settlement/tst_settlementfixture.h"
#include "DossierWindowRun.h"
#include "EngineRunner.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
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
#include <QTabWidget>
#include <QTest>

namespace {

// The extended window's buttons, the letter's last.
const QStringList kExtended = {
    QStringLiteral("cmdBCMR01"),    QStringLiteral("cmdBCMR02"), QStringLiteral("cmdBCMR03"),
    QStringLiteral("cmdBCMR04"),    QStringLiteral("cmdBCMR05"), QStringLiteral("cmdBCMR06"),
    QStringLiteral("cmdBCMR06_EX"), QStringLiteral("cmdBCMR07"), QStringLiteral("cmdBCMR08"),
    QStringLiteral("cmdBCMR09"),    QStringLiteral("cmdBCMR10"), QStringLiteral("cmdBCMR11"),
    QStringLiteral("cmdBCMR12"),    QStringLiteral("cmdCVDL1"),
};

} // namespace

/// The first engine's forms 19, 19A and 04/HSTK-CX and its extended reports of the small year as
/// a clerk prints them from the dossier.
class E1ReportsYearTest : public QObject
{
    Q_OBJECT

private slots:
    void fromTheDossier_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void fromTheDossier()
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
        frmThanhly *dossier = Forms::instance<frmThanhly>();

        // BC17 with VAT and without, the second part of ten pages and then the whole.
        for (const char *control : {"cmdBCTT79_19", "cmdBC19A"}) {
            QPushButton *open = dossier->button(QLatin1String(control));
            QVERIFY2(open && open->isEnabled(), control);
            for (const int part : {2, 0}) {
                const qsizetype opened = dialogs.openedDocuments().size();
                const int parts
                    = PagedOpening::openFromDossier(dialogs, open, QStringLiteral("10"), part).parts;
                QCOMPARE(dialogs.pending(), 0);
                QVERIFY2(parts >= 2, qPrintable(QString::number(parts)));
                QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
                QVERIFY(!ShownWorkbook::dump(dialogs.openedDocuments().constLast()).isEmpty());
            }
        }
        // Form 04/HSTK-CX whole: norms of eight decimals among the widest numbers of its page.
        QPushButton *cx04 = dossier->button(QStringLiteral("cmdBC04CX"));
        QVERIFY(cx04 && cx04->isEnabled());
        const qsizetype beforeCx04 = dialogs.openedDocuments().size();
        PagedOpening::openFromDossier(dialogs, cx04, {}, 0);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.openedDocuments().size(), beforeCx04 + 1);

        // The small year's batch leaves nothing negative and refunds nothing: one material's last
        // use is made negative and the first declaration with exports refunded, for the lists of
        // them to have rows.
        box.exec(QStringLiteral("UPDATE DTLNPLSD SET TON = -1 WHERE LAN_TL = ? AND STT = (SELECT MAX(STT) "
                                "FROM DTLNPLSD WHERE LAN_TL = ? AND SOTKX IS NOT NULL)"),
                 {batch, batch});
        box.exec(QStringLiteral("UPDATE DTLNPLTH_TH SET THUE_XNK_HOAN = 1000 WHERE LAN_TL = ? AND SOTK = "
                                "(SELECT MIN(SOTKN) FROM DTLNPLSD WHERE LAN_TL = ? AND SOTKX IS NOT NULL)"),
                 {batch, batch});

        // "16" opens the extended window; each of its buttons writes its workbook.
        QPushButton *extended = dossier->button(QStringLiteral("cmdBK16"));
        QVERIFY(extended && extended->isEnabled());
        QStringList written;
        QStringList refused;
        QString caption;
        dialogs.expectModal(
            [&](QWidget *window) {
                caption = VnText::fromScreen(window->windowTitle());
                for (const QString &name : kExtended) {
                    auto *button = window->findChild<QPushButton *>(name);
                    if (!button || !button->isEnabled()) {
                        refused << name;
                        continue;
                    }
                    const qsizetype opened = dialogs.openedDocuments().size();
                    button->click();
                    (dialogs.openedDocuments().size() == opened + 1 ? written : refused) << name;
                }
                window->findChild<QPushButton *>(QStringLiteral("cmDDong"))->click();
                return 0;
            },
            QStringLiteral("frmThanhLyBCMoRong"));
        extended->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(
            caption.endsWith(QStringLiteral(": L\u00c7n thanh l\u00fd th\u00f8 ") + QString::number(batch)),
            qPrintable(caption));
        QCOMPARE(refused, QStringList());
        QCOMPARE(written, kExtended);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(E1ReportsYearTest)
#include "tst_e1reportsyear.moc"
