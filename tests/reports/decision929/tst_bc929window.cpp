#include "Sandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "reports/decision929/frmBaoCaoTL_929.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the reports: records the calls and answers as told; the built hooks come back
// afterwards.
class FakeReports
{
public:
    FakeReports()
    {
        for (const Bc929Button &b : frmBaoCaoTL_929::buttons()) {
            m_saved.append({b.writer, DossierHooks::get(b.writer)});
            DossierHooks::set(b.writer, [this, name = b.writer](const DossierKey &dossier,
                                                                const DossierReportOptions &options) {
                calls << QStringLiteral("%1 %2 %3")
                             .arg(name)
                             .arg(dossier.number)
                             .arg(options.bySoldQuantity ? QLatin1Char('1') : QLatin1Char('0'));
                noticeDuring = VnText::text(Forms::instance<frmBaoCaoTL_929>()->LabThongBao());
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
    QString noticeDuring;
    bool written = true;

private:
    QList<std::pair<QString, DossierHooks::Hook>> m_saved;
};

frmBaoCaoTL_929 *opened(int lanTL)
{
    auto *w = qobject_cast<frmBaoCaoTL_929 *>(WindowCatalog::create(QStringLiteral("frmBaoCaoTL_929")));
    w->setProperty("Key_LAN_TL", lanTL);
    w->show();
    return w;
}

} // namespace

/// The decision-929 report window: its caption per batch, one report per button with its notices,
/// the open dossier's quantity box passed on.
class Bc929WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void captionCarriesOneBatch()
    {
        Sandbox sandbox;
        frmBaoCaoTL_929 *w = opened(12);
        QVERIFY(w);
        const QString title
            = QStringLiteral("C¸c BC thanh lý theo quyÕt ®Þnh sè: 929/Q§-TCHQ. LÇn thanh lý thø:");
        QCOMPARE(VnText::windowTitle(w), title + QStringLiteral("12"));
        w->close();
        w = opened(7);
        QCOMPARE(VnText::windowTitle(w), title + QStringLiteral("7"));
        QCOMPARE(VnText::text(w->LabThongBao()), QStringLiteral("Th«ng b¸o:"));
        w->close();
    }

    void eachButtonRunsItsReport_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("wait");
        QTest::addColumn<QString>("done");
        const QString shortWait = QStringLiteral("§îi trong vßng 1 - > 2 phót ...");
        const QString longWait = QStringLiteral("§îi trong vßng 5 - > 15 phót ...");
        const QString done = QStringLiteral("§· thùc hiÖn xong b¸o c¸o ");
        const auto L = [](const char *text) { return QString::fromLatin1(text); };
        QTest::newRow("01") << L("cmdBC92901") << true << L("InBC929_01 12 0") << shortWait
                            << QString(done + L("01"));
        QTest::newRow("03") << L("cmdBC92903") << true << L("InBC929_03 12 0") << longWait
                            << QString(done + L("03"));
        QTest::newRow("03 with totals")
            << L("cmdBC92903B") << true << L("InBC929_03B 12 0") << longWait << QString(done + L("03"));
        QTest::newRow("04 with totals")
            << L("cmdBC92904B") << true << L("InBC929_04B 12 0") << longWait << QString(done + L("04"));
        QTest::newRow("05 with totals")
            << L("cmdBC92905B") << true << L("InBC929_05B 12 0") << longWait << QString(done + L("05"));
        QTest::newRow("05 in dollars")
            << L("cmdBC92905A") << true << L("InBC929_05A 12 0") << longWait << QString(done + L("05 (USD)"));
        QTest::newRow("06 of no batch")
            << L("cmdBC92906") << true << L("InBC929_06 0 0") << shortWait << QString(done + L("06"));
        QTest::newRow("07 of no batch")
            << L("cmdBC92907") << true << L("InBC929_07 0 0") << shortWait << QString(done + L("07"));
        QTest::newRow("09") << L("cmdBC92909") << true << L("InBC929_09 12 0") << shortWait
                            << QString(done + L("09"));
        QTest::newRow("nothing written")
            << L("cmdBC92902") << false << L("InBC929_02 12 0") << shortWait << QStringLiteral("Th«ng b¸o:");
    }
    void eachButtonRunsItsReport()
    {
        QFETCH(QString, control);
        QFETCH(bool, written);
        QFETCH(QString, call);
        QFETCH(QString, wait);
        QFETCH(QString, done);
        Sandbox sandbox;
        FakeReports reports;
        reports.written = written;
        frmBaoCaoTL_929 *w = opened(12);
        QPushButton *button = w->button(control);
        QVERIFY(button && button->isEnabled());
        button->click();
        QCOMPARE(reports.calls, QStringList{call});
        QCOMPARE(reports.noticeDuring, wait);
        QCOMPARE(VnText::text(w->LabThongBao()), done);
        w->close();
    }

    void reportsNotBuiltWait()
    {
        Sandbox sandbox;
        const QString writer = QStringLiteral("InBC929_09");
        const DossierHooks::Hook saved = DossierHooks::get(writer);
        DossierHooks::set(writer, {});
        frmBaoCaoTL_929 *w = opened(3);
        QVERIFY(!w->button(QStringLiteral("cmdBC92909"))->isEnabled());
        w->close();
        DossierHooks::set(writer, saved);
    }

    void theOpenDossiersBoxIsPassedOn()
    {
        Sandbox sandbox;
        FakeReports reports;
        auto *dossier = Forms::instance<frmThanhly>();
        QCheckBox *box = dossier->chkSLSPX();
        QVERIFY(box);
        box->setChecked(true);
        frmBaoCaoTL_929 *w = opened(4);
        w->button(QStringLiteral("cmdBC92903B"))->click();
        QCOMPARE(reports.calls, QStringList{QStringLiteral("InBC929_03B 4 1")});
        w->close();
    }
};

PARV_TEST(Bc929WindowTest)
#include "tst_bc929window.moc"
