#include "../settlement/tst_settlementfixture.h"
#include "EngineRunner.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "reports/windows/frmInBCTKPgToPg.h"
#include "settlement/dossier/clsThanhLyForm.h"
#include "settlement/dossier/frmThanhly.h"
#include "tst_printedpages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The one-workbook reports of a second-engine batch as the dossier offers them: each button
// writes one workbook. The stock report with totals asks its raw materials first.
struct Button
{
    const char *control;
    bool asksRange = false;
};

const QList<Button> kButtons = {
    {"cmdBCTT79_NPLTON_v2"}, {"cmdBCTT79_NPLTON_v2_tong", true},
    {"cmdBCTT79_20_DT"},     {"cmdBCTT79_21_DT"},
    {"cmdBCTT79_22_DT"},     {"cmdBCTT79_THDM_DT"},
    {"CmdBC_THU_HKT"},       {"cmdBCE_CX01"},
    {"cmdBCE_CX02"},         {"cmdBCMR01"},
    {"cmdBCMRMAY01"},        {"cmdBCMR07"},
    {"cmdBCMR11"},           {"cmdBC92904_v2"},
};

// The menu's report buttons.
const QStringList kMenuButtons = {
    QStringLiteral("cmdBC01"),    QStringLiteral("cmdBCMR02"),      QStringLiteral("cmdBCMR03"),
    QStringLiteral("cmdBCMR04"),  QStringLiteral("CmdBC_THU_HKT2"), QStringLiteral("Command1"),
    QStringLiteral("cmdBC92909"),
};

void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

int mergesIn(const QString &dump)
{
    return int(dump.count(QStringLiteral("  merged ")));
}

} // namespace

/// The second engine's one-workbook reports of the small year as a clerk prints them: every
/// dossier button of them and every report of the extended menu writes its workbook.
class E2ReportsYearTest : public QObject
{
    Q_OBJECT

private slots:
    void everyReportFromTheDossier_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void everyReportFromTheDossier()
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
        // The small year's batch leaves nothing negative: one material's last use is made so,
        // for the negative balances list to have a row.
        box.exec(QStringLiteral("UPDATE ETLNPLSD SET TON = -1 WHERE LAN_TL = ? AND STT = (SELECT MAX(STT) "
                                "FROM ETLNPLSD WHERE LAN_TL = ? AND SOTKX IS NOT NULL)"),
                 {dossier->objForm->LAN_TL, dossier->objForm->LAN_TL});

        for (const Button &b : kButtons) {
            const QString control = QLatin1String(b.control);
            QPushButton *button = dossier->button(control);
            QVERIFY2(button && button->isEnabled(), b.control);
            QString total;
            if (b.asksRange) {
                dialogs.expectModal(
                    [&](QWidget *window) {
                        auto *range = qobject_cast<frmInBCTKPgToPg *>(window);
                        if (!range) {
                            return 0;
                        }
                        total = range->txtTongSoTo()->text();
                        type(range->txtFromPage(), QStringLiteral("1"));
                        type(range->txtToPage(), total);
                        QTest::mouseClick(range->cmdIn(), Qt::LeftButton);
                        return 0;
                    },
                    QStringLiteral("frmInBCTKPgToPg"));
            }
            const qsizetype opened = dialogs.openedDocuments().size();
            button->click();
            QCOMPARE(dialogs.pending(), 0);
            QVERIFY2(dialogs.openedDocuments().size() == opened + 1, b.control);
            QVERIFY2(!ShownWorkbook::dump(dialogs.openedDocuments().constLast()).isEmpty(), b.control);
            if (b.asksRange) {
                QVERIFY2(total.toInt() > 1, qPrintable(total));
            }
        }

        // BC 18 + 19 without and with merged blocks.
        QPushButton *combined = dossier->button(QStringLiteral("cmdBCTT79_18_v2_2"));
        auto *merge = dossier->findChild<QCheckBox *>(QStringLiteral("chkMerge1819"));
        QVERIFY(combined && combined->isEnabled() && merge);
        QList<int> merges;
        for (const bool merged : {false, true}) {
            merge->setChecked(merged);
            const qsizetype opened = dialogs.openedDocuments().size();
            combined->click();
            QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
            merges << mergesIn(ShownWorkbook::dump(dialogs.openedDocuments().constLast()));
        }
        QVERIFY2(merges[1] > merges[0], qPrintable(QStringLiteral("%1 %2").arg(merges[0]).arg(merges[1])));

        // The extended menu, each of its reports once.
        QPushButton *menu = dossier->button(QStringLiteral("CmdBC_THU_HKT2"));
        QVERIFY(menu && menu->isEnabled());
        QStringList written;
        QStringList refused;
        dialogs.expectModal(
            [&](QWidget *window) {
                for (const QString &name : kMenuButtons) {
                    auto *button = window->findChild<QPushButton *>(name);
                    if (!button || !button->isEnabled()) {
                        refused << name;
                        continue;
                    }
                    const qsizetype opened = dialogs.openedDocuments().size();
                    button->click();
                    (dialogs.openedDocuments().size() == opened + 1 ? written : refused) << name;
                }
                window->close();
                return 0;
            },
            QStringLiteral("frmBaoCaoTLMR"));
        menu->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(refused, QStringList());
        QCOMPARE(written, kMenuButtons);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(E2ReportsYearTest)
#include "tst_e2reportsyear.moc"
