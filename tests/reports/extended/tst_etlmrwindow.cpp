#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "reports/extended/frmBaoCaoTLMR.h"
#include "settlement/dossier/DossierCommands.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the reports: records the calls; the built hooks come back afterwards.
class FakeReports
{
public:
    FakeReports()
    {
        for (const TlmrButton &b : frmBaoCaoTLMR::buttons()) {
            m_saved.append({b.writer, DossierHooks::get(b.writer)});
            DossierHooks::set(b.writer, [this, name = b.writer](const DossierKey &dossier,
                                                                const DossierReportOptions &) {
                // The window hands its reports no options.
                calls << QStringLiteral("%1 %2 ").arg(name).arg(dossier.number);
                dossiers
                    << QStringLiteral("%1 %2 %3").arg(dossier.enterprise, dossier.office).arg(dossier.number);
                openDuring = Forms::instance<frmBaoCaoTLMR>()->isVisible();
                return written;
            });
        }
    }
    ~FakeReports()
    {
        for (const auto &[name, hook] : m_saved) {
            DossierHooks::set(name, hook);
        }
    }
    QStringList calls;
    QStringList dossiers; // enterprise, office and number of each call
    bool openDuring = false;
    bool written = true;

private:
    QList<std::pair<QString, DossierHooks::Hook>> m_saved;
};

frmBaoCaoTLMR *created(int lanTL)
{
    auto *w = qobject_cast<frmBaoCaoTLMR *>(WindowCatalog::create(QStringLiteral("frmBaoCaoTLMR")));
    if (w) {
        w->setProperty("Key_LAN_TL", lanTL);
    }
    return w;
}

frmBaoCaoTLMR *opened(int lanTL)
{
    frmBaoCaoTLMR *w = created(lanTL);
    w->show();
    return w;
}

} // namespace

/// The second engine's extended report menu: one report per button with the batch, buttons of
/// reports not built disabled, the window open until it is closed.
class ETlmrWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void eachButtonRunsItsReport_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("written");
        const auto L = [](const char *text) { return QString::fromLatin1(text); };
        QTest::newRow("import sheet") << L("cmdBC01") << L("Label1") << L("InPDXTKN 12 ") << true;
        QTest::newRow("export sheet") << L("cmdBCMR02") << L("Label2") << L("InPDXTKX 12 ") << true;
        QTest::newRow("imported materials")
            << L("cmdBCMR03") << L("Label5") << L("InBCNPLNHAP_TL_V2 12 ") << true;
        QTest::newRow("exported products")
            << L("cmdBCMR04") << L("Label4") << L("InBCSPXUAT_TL_V2 12 ") << true;
        QTest::newRow("tax summary 2")
            << L("CmdBC_THU_HKT2") << L("Label94") << L("InBC_THU_HKT3 12 ") << true;
        QTest::newRow("bonded stock") << L("Command1") << L("Label3") << L("InBC929_04B_KBT_V2 12 ") << true;
        QTest::newRow("BK09") << L("cmdBC92909") << L("Label46") << L("InBC929_09 12 ") << true;
        QTest::newRow("nothing written")
            << L("Command1") << L("Label3") << L("InBC929_04B_KBT_V2 12 ") << false;
    }
    // A press writes its report with the batch and the window stays open; a second press writes
    // it again.
    void eachButtonRunsItsReport()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(QString, call);
        QFETCH(bool, written);
        Sandbox sandbox;
        FakeReports reports;
        reports.written = written;
        frmBaoCaoTLMR *w = opened(12);
        QPushButton *button = w->button(control);
        QVERIFY(button && button->isEnabled());
        QVERIFY(w->label(label));
        button->click();
        QCOMPARE(reports.calls, QStringList{call});
        QVERIFY(reports.openDuring);
        QVERIFY(w->isVisible());
        button->click();
        QCOMPARE(reports.calls, QStringList({call, call}));
        w->close();
    }

    // The window makes its dossier once, of the enterprise and office it is opened at: a report
    // pressed later is of that dossier wherever the session has gone since.
    void reportsOfTheDossierOpened()
    {
        Sandbox sandbox;
        FakeReports reports;
        GlobalState &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1 ");
        state.MaHQ = QStringLiteral("HQ1");
        frmBaoCaoTLMR *w = opened(12);
        state.Key_MADNCurr = QStringLiteral("DN2");
        state.MaHQ = QStringLiteral("HQ2");
        w->button(QStringLiteral("cmdBC01"))->click();
        QCOMPARE(reports.dossiers, QStringList{QStringLiteral("DN1 HQ1 12")});
        w->close();
    }

    // Opened modally as the dossier opens it, the window works on the batch set just before, and
    // both the close button and the close box end the modal showing.
    void shownModally_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cmDDong") << false;
        QTest::newRow("close box") << true;
    }
    void shownModally()
    {
        QFETCH(bool, closeBox);
        Sandbox sandbox;
        FakeReports reports;
        ScriptedDialogs dialogs;
        for (const int lanTL : {5, 6}) {
            dialogs.expectModal(
                [closeBox](QWidget *window) {
                    auto *w = qobject_cast<frmBaoCaoTLMR *>(window);
                    w->button(QStringLiteral("Command1"))->click();
                    if (closeBox) {
                        w->close();
                    } else {
                        w->cmDDong()->click();
                    }
                    return 0;
                },
                QStringLiteral("frmBaoCaoTLMR"));
            created(lanTL)->showModal();
            QVERIFY(!Forms::instance<frmBaoCaoTLMR>()->isVisible());
        }
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(reports.calls, QStringList({QStringLiteral("InBC929_04B_KBT_V2 5 "),
                                             QStringLiteral("InBC929_04B_KBT_V2 6 ")}));
    }

    // A report not built yet waits, disabled, as the dossier's buttons do.
    void reportsNotBuiltWait()
    {
        Sandbox sandbox;
        FakeReports reports;
        DossierHooks::set(QStringLiteral("InPDXTKX"), {});
        frmBaoCaoTLMR *w = opened(3);
        QVERIFY(!w->button(QStringLiteral("cmdBCMR02"))->isEnabled());
        QVERIFY(w->button(QStringLiteral("cmdBC01"))->isEnabled());
        w->close();
    }

    // The layout of the twips: the window, the frame, the buttons and the close button where the
    // form has them, every title whole beside its button. The picture goes to the temporary folder.
    void laidOut()
    {
        Sandbox sandbox;
        FakeReports reports;
        frmBaoCaoTLMR *w = opened(3);
        QCOMPARE(VnText::windowTitle(w), QStringLiteral("B\u00b8o c\u00b8o thanh l\u00fd m\u00eb r\u00e9ng"));
        QCOMPARE(w->size(), QSize(454, 290));
        QCOMPARE(w->Frame1()->geometry(), QRect(4, 2, 445, 255));
        QCOMPARE(w->cmDDong()->geometry(), QRect(366, 260, 83, 25));
        QCOMPARE(VnText::text(w->cmDDong()), QStringLiteral("\u00a7\u00e3ng"));
        const QList<int> tops{16, 44, 74, 102, 134, 166, 196};
        for (int i = 0; i < frmBaoCaoTLMR::buttons().size(); ++i) {
            const TlmrButton &b = frmBaoCaoTLMR::buttons().at(i);
            QPushButton *button = w->button(b.control);
            QLabel *label = w->label(b.labelName);
            QCOMPARE(button->geometry(), QRect(16, tops.at(i), 39, 25));
            QCOMPARE(label->x(), 62);
            QCOMPARE(label->y(), button->y());
            const int needed
                = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QVERIFY2(label->wordWrap() || label->sizeHint().width() <= label->width(),
                     qPrintable(b.labelName));
            QVERIFY2(needed <= label->height(), qPrintable(b.labelName));
            QVERIFY2(label->geometry().right() < w->Frame1()->width(), qPrintable(b.labelName));
            QVERIFY2(label->geometry().bottom() < w->Frame1()->height(), qPrintable(b.labelName));
            if (i + 1 < tops.size()) {
                QVERIFY2(label->geometry().bottom() < tops.at(i + 1), qPrintable(b.labelName));
            }
            QCOMPARE(VnText::text(label), b.label);
        }
        QVERIFY(w->grab().save(QDir::temp().filePath(QStringLiteral("frmBaoCaoTLMR.png"))));
        w->close();
    }
};

PARV_TEST(ETlmrWindowTest)
#include "tst_etlmrwindow.moc"
