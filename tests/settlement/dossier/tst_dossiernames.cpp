#include "../tst_settlementfixture.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/text/Tcvn3.h"
#include "reports/exportprocessing/ThanhLyBC_CX.h"
#include "reports/fixed/RunPrints.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/schedules/SchedulePrints.h"

#include <QHash>
#include <QObject>
#include <QTest>

#include <functional>

namespace {

const QString kDossierCompany = QStringLiteral("C«ng ty May MÉu");
const QString kDossierAddress = QStringLiteral("Khu c«ng nghiÖp Hµ Kh¸nh");
const QString kDossierOffice = QStringLiteral("Chi côc H¶i quan KCN");

/// Dossier 7 of the sandbox's enterprise at its office, named in the log-on: one import in its
/// BK01 and one line of the first engine's results.
class NamesBox : public SettlementSandbox
{
public:
    explicit NamesBox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        copyTemplates();
        Global::state().DiaChiDNGCCurr = kDossierAddress;
        Global::state().TenHQ = kDossierOffice;
        key = batch(7, 2);
        bk01(key, declaration({.import = true, .number = 101}));
        exec(QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, MA_HQ, LAN_TL, MA_NPL, STT, SOTKN, MA_LHN, NAMDKN, "
                            "NHAP, TON) VALUES (?, ?, 7, 'M1', 1, 101, 'NSX01', 2024, 10, 10)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice)});
    }
    qint32 key = 0;
};

/// The log-on moves to another enterprise at another office.
void moveSession()
{
    GlobalState &g = Global::state();
    g.Key_MADNCurr = QStringLiteral("DN2");
    g.Key_TenDNCurr = QStringLiteral("C«ng ty Kh¸c");
    g.DiaChiDNGCCurr = QStringLiteral("Hµ Néi");
    g.MaHQ = QStringLiteral("HQ2");
    g.TenHQ = QStringLiteral("H¶i quan Kh¸c");
}

/// The named parameters of the report the report window shows, one "name=value" line each.
QString shownParameters(const QStringList &names)
{
    frmViewReport *viewer = Forms::existing<frmViewReport>();
    const ReportPtr report = viewer && viewer->isVisible() ? viewer->crViewer->reportSource() : nullptr;
    QStringList lines;
    for (const QString &name : names) {
        lines << name + QLatin1Char('=') + (report ? report->parameterValue(name).toString() : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

/// The last workbook shown, dumped.
QString shownWorkbook(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constLast());
}

using NamesWriter = std::function<QString(const DossierKey &, const ScriptedDialogs &)>;

/// What each writer prints of the names: the report's parameters or the workbook's cells.
const QHash<QString, NamesWriter> &writers()
{
    static const QHash<QString, NamesWriter> all{
        {QStringLiteral("receipt slip"),
         [](const DossierKey &d, const ScriptedDialogs &) {
             return RunPrints::InPTN(d) ? shownParameters({QStringLiteral("TENDV"), QStringLiteral("TENHQ")})
                                        : QString();
         }},
        {QStringLiteral("BC01"),
         [](const DossierKey &d, const ScriptedDialogs &) {
             return RunPrints::BCTL(QStringLiteral("BC01.RPT"), d, QString())
                        ? shownParameters({QStringLiteral("Company"), QStringLiteral("CHI_CUC")})
                        : QString();
         }},
        {QStringLiteral("BC929 01"),
         [](const DossierKey &d, const ScriptedDialogs &dialogs) {
             return DossierHooks::get(QStringLiteral("InBC929_01"))(d, {}) ? shownWorkbook(dialogs)
                                                                           : QString();
         }},
        {QStringLiteral("export processing 01"),
         [](const DossierKey &d, const ScriptedDialogs &dialogs) {
             return ThanhLyBC_CX::InBC_CX_01(d) ? shownWorkbook(dialogs) : QString();
         }},
        {QStringLiteral("BK01 print"),
         [](const DossierKey &d, const ScriptedDialogs &dialogs) {
             SchedulePrints::InBK01(d);
             return shownWorkbook(dialogs);
         }},
    };
    return all;
}

} // namespace

/// A dossier's reports and schedule prints name the dossier's enterprise and office, whatever
/// the log-on has moved to since the dossier was made.
class DossierNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void namesOfTheDossier_data()
    {
        // Each row is named after its writer.
        QTest::addColumn<QStringList>("printed");
        const QString company = Tcvn3::toUnicode(kDossierCompany);
        const QString office = Tcvn3::toUnicode(kDossierOffice);
        // The report layer's slip takes the stored text; BC01 takes it converted.
        QTest::newRow("receipt slip") << QStringList{QStringLiteral("TENDV=") + kDossierCompany,
                                                     QStringLiteral("TENHQ=") + kDossierOffice};
        QTest::newRow("BC01") << QStringList{QStringLiteral("Company=") + company,
                                             QStringLiteral("CHI_CUC=") + office};
        QTest::newRow("BC929 01") << QStringList{company, Tcvn3::toUnicode(kDossierAddress)};
        QTest::newRow("export processing 01") << QStringList{company};
        QTest::newRow("BK01 print") << QStringList{company};
    }
    void namesOfTheDossier()
    {
        QFETCH(QStringList, printed);
        const QString writer = QString::fromLatin1(QTest::currentDataTag());
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NamesBox box(db);
        const DossierKey dossier = DossierCommands::currentDossier(7, box.key);
        moveSession();
        ScriptedDialogs dialogs;
        QVERIFY2(writers().contains(writer), qPrintable(writer));
        const QString text = writers().value(writer)(dossier, dialogs);
        QVERIFY2(!text.isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        for (const QString &name : printed) {
            QVERIFY2(text.contains(name), qPrintable(name + QStringLiteral(" not in\n") + text));
        }
        for (const QString &other :
             {QStringLiteral("C«ng ty Kh¸c"), QStringLiteral("H¶i quan Kh¸c"), QStringLiteral("Hµ Néi")}) {
            QVERIFY2(!text.contains(other) && !text.contains(Tcvn3::toUnicode(other)), qPrintable(text));
        }
    }
};

PARV_TEST(DossierNamesTest)
#include "tst_dossiernames.moc"
