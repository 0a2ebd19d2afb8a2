#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "TestRegistry.h"
#include "platform/settings/AppPaths.h"

#include "common/core/GlobalState.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiHost.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportRows.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/text/Tcvn3.h"
#include "program/ProgramWiring.h"
#include "reports/fixed/RunPrints.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

const QString kCompany = QStringLiteral("C«ng ty May MÉu");
const QString kOfficeName = QStringLiteral("Chi côc H¶i quan KCN");

/// The sandbox with the office's name and the names of the two raw materials.
class PrintBox : public SettlementSandbox
{
public:
    explicit PrintBox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        Global::state().TenHQ = kOfficeName;
        material(QStringLiteral("M1"), QStringLiteral("V¶i mÉu"));
        material(QStringLiteral("M2"), QStringLiteral("ChØ may"));
    }
};

/// The report the report window shows; null when none.
ReportPtr shownReport()
{
    frmViewReport *viewer = Forms::existing<frmViewReport>();
    return viewer && viewer->isVisible() ? viewer->crViewer->reportSource() : nullptr;
}

/// Every page's texts, a "-- page n --" line before each.
QString pagesText(const ReportDocument &document)
{
    QString text;
    for (int p = 0; p < document.pageCount(); ++p) {
        text += QStringLiteral("-- page %1 --\n").arg(p + 1) + document.pageText(p);
        if (!text.endsWith(QLatin1Char('\n'))) {
            text += QLatin1Char('\n');
        }
    }
    return text;
}

/// The texts of the first page's row whose import declaration reads `declaration`, by the heading
/// of the column each stands under.
QHash<QString, QString> printedRow(const ReportDocument &document, const QString &declaration)
{
    QHash<QString, QString> row;
    if (document.pageCount() == 0) {
        return row;
    }
    QStringList headings;
    for (const RunPrints::Column &c : RunPrints::fixedReport(QStringLiteral("BC01.RPT"))->columns) {
        headings << c.heading;
    }
    QList<ReportOp> texts;
    for (const ReportOp &op : document.pages.at(0).ops) {
        if (op.kind == ReportOp::Kind::Text) {
            texts.append(op);
        }
    }
    const auto first = std::find_if(texts.cbegin(), texts.cend(),
                                    [&](const ReportOp &op) { return op.text == declaration; });
    if (first == texts.cend()) {
        return row;
    }
    for (const ReportOp &cell : texts) {
        if (std::abs(cell.rect.top() - first->rect.top()) > 0.05) {
            continue;
        }
        for (const ReportOp &heading : texts) {
            if (headings.contains(heading.text)
                && std::abs(heading.rect.center().x() - cell.rect.center().x()) < 0.5
                && heading.rect.top() < first->rect.top()) {
                row.insert(heading.text, cell.text);
            }
        }
    }
    return row;
}

/// Every page's texts with the boxes they are drawn in, a "-- page n --" line before each.
QString pagesDrawn(const ReportDocument &document)
{
    QString text;
    for (int p = 0; p < document.pageCount(); ++p) {
        text += QStringLiteral("-- page %1 --\n").arg(p + 1);
        for (const ReportOp &op : document.pages.at(p).ops) {
            if (op.kind == ReportOp::Kind::Text) {
                text += QStringLiteral("%1 @ %2 %3 %4 %5 %6pt\n")
                            .arg(op.text)
                            .arg(op.rect.x(), 0, 'f', 2)
                            .arg(op.rect.y(), 0, 'f', 2)
                            .arg(op.rect.width(), 0, 'f', 2)
                            .arg(op.rect.height(), 0, 'f', 2)
                            .arg(op.font.size);
            }
        }
    }
    return text;
}

void checkGolden(const QString &name, const QString &actual)
{
    QVERIFY(!actual.isEmpty());
    QCOMPARE(actual, GoldenFile::expected(QStringLiteral("settlement/dossier/run/") + name, actual));
}

} // namespace

class RunPrintsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void fixedReport_data();
    void fixedReport();
    void emptyDossier_data();
    void emptyDossier();
    void reportButtons_data() { TestDatabase::addKindRows(); }
    void reportButtons();
    void windowsOpenOverTheDossier_data() { TestDatabase::addKindRows(); }
    void windowsOpenOverTheDossier();
    void receiptSlip_data();
    void receiptSlip();
    void missingDossier_data() { TestDatabase::addKindRows(); }
    void missingDossier();
    void failures_data();
    void failures();
    void longDossierPages_data() { TestDatabase::addKindRows(); }
    void longDossierPages();
    void stoppedPrintShowsNothing_data() { TestDatabase::addKindRows(); }
    void stoppedPrintShowsNothing();
    void printedRowsKeepTheirOrder_data();
    void printedRowsKeepTheirOrder();
    void wideValuesPrintWhole_data();
    void wideValuesPrintWhole();
    void figuresTakeTheRoomTheyNeed_data();
    void figuresTakeTheRoomTheyNeed();
    void widestFigureOnTheLastPage_data();
    void widestFigureOnTheLastPage();
    void asideReaderWritesNothing();
    void figureLengths_data();
    void figureLengths();
    void usersLayoutPrintsAnyColumn_data() { TestDatabase::addKindRows(); }
    void usersLayoutPrintsAnyColumn();
    void allocationLines_data();
    void allocationLines();
};

void RunPrintsTest::fixedReport_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("file");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const RunPrints::FixedReport &report : RunPrints::fixedReports()) {
            QTest::addRow("%s %s", qPrintable(name), qPrintable(report.file))
                << kind << report.file + QStringLiteral(".RPT");
        }
        // The dossier window's names, found without regard to case.
        QTest::addRow("%s lower case", qPrintable(name)) << kind << QStringLiteral("bc07.rpt");
    }
}

// Each report from the fixture dossier: its parameters, its rows through the working connection
// and only this dossier's, its text as kept.
void RunPrintsTest::fixedReport()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, file);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(1);
    const qint32 key = box.batch(7, 2);
    QVERIFY(key != 7);
    firstEngineResults(box, 7);
    // Another dossier and another enterprise's same dossier number must not show.
    firstEngineResults(box, 8, 3);
    firstEngineResults(box, 7, 5, QStringLiteral("0200200200"));
    ScriptedDialogs dialogs;

    QVERIFY(RunPrints::BCTL(file, DossierCommands::currentDossier(7), QStringLiteral("125")));
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    const ReportPtr report = shownReport();
    QVERIFY(report);
    QCOMPARE(report->parameterValue(QStringLiteral("Company")).toString(), Tcvn3::toUnicode(kCompany));
    QCOMPARE(report->parameterValue(QStringLiteral("CUC_HQ")).toString(), QString());
    QCOMPARE(report->parameterValue(QStringLiteral("SO_HS_TL")).toString(), QStringLiteral("125"));
    QCOMPARE(report->parameterValue(QStringLiteral("CHI_CUC")).toString(), Tcvn3::toUnicode(kOfficeName));
    QCOMPARE(report->parameterValue(QStringLiteral("@MADV")).toString(),
             QString::fromLatin1(SettlementSandbox::kEnterprise));
    QCOMPARE(report->parameterValue(QStringLiteral("@LANTL")).toInt(), 7);
    QCOMPARE(report->parameterValue(QStringLiteral("@MAHQ")).toString(),
             QString::fromLatin1(SettlementSandbox::kOffice));
    for (int t = 0; t < report->tableCount(); ++t) {
        QVERIFY(!report->table(t).logOnInfo().has_value());
    }
    checkGolden(file.left(4).toLower() + QStringLiteral(".txt"), pagesText(report->render()));
}

void RunPrintsTest::emptyDossier_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ends"); // the last texts of the page
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s grouped", qPrintable(name))
            << kind << QStringLiteral("BC01.RPT") << QStringLiteral("Ghi chú\nTrang 1/1");
        QTest::addRow("%s with totals", qPrintable(name))
            << kind << QStringLiteral("BC15.RPT")
            << QStringLiteral("Thuế tồn\nTổng cộng\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\nTrang 1/1");
    }
}

// A dossier without results (not run, or run on nothing) prints its headings and nothing else.
void RunPrintsTest::emptyDossier()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, file);
    QFETCH(QString, ends);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    firstEngineResults(box, 8);
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(file, DossierCommands::currentDossier(7), QString()));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    const ReportDocument &document = report->render();
    QCOMPARE(document.pageCount(), 1);
    QVERIFY2(document.pageText(0).trimmed().endsWith(ends), qPrintable(document.pageText(0)));
}

// The buttons of the dossier window reach the prints with the dossier's number and key.
void RunPrintsTest::reportButtons()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.displayedOffice(QString::fromLatin1(SettlementSandbox::kOffice), kOfficeName);
    box.batch(1);
    const qint32 key = box.batch(7, 2);
    box.exec(
        QStringLiteral("UPDATE DLANTHANHLY SET SO_HS_TL = '88', _SoTNBK03 = 'TN-3' WHERE _DLanThanhLyID = ?"),
        {key});
    firstEngineResults(box, 7);
    ScriptedDialogs dialogs;
    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();

    QPushButton *bc07 = w->button(QStringLiteral("cmdBC07"));
    QVERIFY(bc07 && bc07->isEnabled());
    bc07->click();
    ReportPtr report = shownReport();
    QVERIFY(report);
    QCOMPARE(report->name(), QStringLiteral("BC07"));
    QCOMPARE(report->parameterValue(QStringLiteral("@LANTL")).toInt(), 7);
    QCOMPARE(report->parameterValue(QStringLiteral("SO_HS_TL")).toString(), QStringLiteral("88"));

    QPushButton *slip = w->button(QStringLiteral("cmdInPTN"));
    QVERIFY(slip && slip->isEnabled());
    slip->click();
    report = shownReport();
    QVERIFY(report);
    QCOMPARE(report->parameterValue(QStringLiteral("LANTL")).toString(), QStringLiteral("7"));
    QCOMPARE(report->parameterValue(QStringLiteral("SoTNBK03")).toString(), QStringLiteral("TN-3"));
    QVERIFY(dialogs.shown().isEmpty());

    // The raw-material analysis: its window is told while the program has none, else shown
    // beside the dossier window with the dossier's row key.
    QPushButton *analysis = w->button(QStringLiteral("cmdBCTT79_TP_v1"));
    QVERIFY(analysis && analysis->isEnabled());
    WindowCatalog::remove(QStringLiteral("frmTheoDoiTLNPLSD"));
    dialogs.expectMessage(QStringLiteral("Chøc n¨ng nµy ch\u00ada cã trong phiªn b¶n nµy"), MsgResult::Ok);
    analysis->click();
    QCOMPARE(dialogs.pending(), 0);
    QWidget analysisWindow;
    WindowCatalog::add(QStringLiteral("frmTheoDoiTLNPLSD"), [&analysisWindow] { return &analysisWindow; });
    analysis->click();
    WindowCatalog::remove(QStringLiteral("frmTheoDoiTLNPLSD"));
    ProgramWiring::install(); // the program's own window again
    QVERIFY(analysisWindow.isVisible());
    QVERIFY(!analysisWindow.isModal());
    QCOMPARE(analysisWindow.property("Key_LanTL").toInt(), key);
}

// The dossier window is a window of its own: the report window and the analysis it opens come
// in front of it as windows of their own (the analysis centred over it), not into the main
// window behind it nor at the screen's corner.
void RunPrintsTest::windowsOpenOverTheDossier()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(1);
    const qint32 key = box.batch(7, 2);
    firstEngineResults(box, 7);
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(0, 0, 1200, 900);
    main.show();
    MdiHost::setArea(area);
    const auto noArea = qScopeGuard([] { MdiHost::setArea(nullptr); });
    ScriptedDialogs dialogs;
    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();
    QVERIFY(w->isWindow() && !MdiHost::frameOf(w));
    w->move(500, 300);
    const QPoint middle = w->frameGeometry().center();
    const auto over = [&](QWidget *window) {
        QVERIFY(window && window->isVisible());
        QVERIFY2(window->isWindow() && !MdiHost::frameOf(window), window->metaObject()->className());
        // The report window fills the screen as it always has, now in front.
        QVERIFY2(window->isMaximized() || (window->frameGeometry().center() - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1 at %2,%3, the dossier's middle %4,%5")
                                .arg(QLatin1String(window->metaObject()->className()))
                                .arg(window->frameGeometry().center().x())
                                .arg(window->frameGeometry().center().y())
                                .arg(middle.x())
                                .arg(middle.y())));
    };

    w->button(QStringLiteral("cmdInPTN"))->click();
    over(Forms::existing<frmViewReport>());
    QVERIFY(shownReport());

    QPointer<QWidget> analysis;
    WindowCatalog::add(QStringLiteral("frmTheoDoiTLNPLSD"), [&analysis] {
        auto *form = new FormBase;
        form->setMdiChild(true);
        form->resize(300, 200);
        analysis = form;
        return form;
    });
    w->button(QStringLiteral("cmdBCTT79_TP_v1"))->click();
    WindowCatalog::remove(QStringLiteral("frmTheoDoiTLNPLSD"));
    ProgramWiring::install();
    over(analysis);
    QVERIFY(dialogs.shown().isEmpty());
    delete analysis.data();
}

void RunPrintsTest::receiptSlip_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("golden");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s empty receipt numbers", qPrintable(name))
            << kind << false << QStringLiteral("slip_empty.txt");
        QTest::addRow("%s receipt numbers", qPrintable(name)) << kind << true << QStringLiteral("slip.txt");
    }
}

void RunPrintsTest::receiptSlip()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, numbered);
    QFETCH(QString, golden);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(1);
    const qint32 key = box.batch(7, 2);
    box.startDate(key, QDate(2024, 12, 31));
    if (numbered) {
        box.exec(
            QStringLiteral("UPDATE DLANTHANHLY SET _SoTNBK01 = 'A-01', _SoTNBK05 = '', _SoTNBK09 = ' 909 ' "
                           "WHERE _DLanThanhLyID = ?"),
            {key});
    }
    ScriptedDialogs dialogs;

    QVERIFY(RunPrints::InPTN(DossierCommands::currentDossier(0, key)));
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    const ReportPtr report = shownReport();
    QVERIFY(report);
    // Names as stored (TCVN3): the slip writes them out as Unicode itself.
    QCOMPARE(report->parameterValue(QStringLiteral("TENDV")).toString(), kCompany);
    QCOMPARE(report->parameterValue(QStringLiteral("TENHQ")).toString(), kOfficeName);
    QCOMPARE(report->parameterValue(QStringLiteral("TENPTN")).toString(),
             QStringLiteral("PhiÕu tiÕp nhËn khai b¸o b¶ng kª thanh lý"));
    QCOMPARE(report->parameterValue(QStringLiteral("LANTL")).toString(), QStringLiteral("7"));
    QCOMPARE(report->parameterValue(QStringLiteral("NGAYBDTL")).toString(), QStringLiteral("31/12/2024"));
    QCOMPARE(report->parameterValue(QStringLiteral("MADV")).toString(),
             QString::fromLatin1(SettlementSandbox::kEnterprise));
    for (int n = 1; n <= 9; ++n) {
        const QString value = report->parameterValue(QStringLiteral("SoTNBK0%1").arg(n)).toString();
        QCOMPARE(value, numbered && n == 1   ? QStringLiteral("A-01")
                        : numbered && n == 9 ? QStringLiteral("909")
                                             : QString());
    }
    checkGolden(golden, pagesText(report->render()));
}

// A dossier gone since the window loaded it, or another enterprise's: the message, no slip.
void RunPrintsTest::missingDossier()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    const qint32 gone = box.batch(7, 2);
    box.exec(QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {gone});
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES ('0200200200', ?, 7)"),
             {QString::fromLatin1(SettlementSandbox::kOffice)});
    const qint32 foreign = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    for (const qint32 key : {gone, foreign}) {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Hå s¬ thanh lý kh«ng tån t¹i"), MsgResult::Ok);
        QVERIFY(!RunPrints::InPTN(DossierCommands::currentDossier(0, key)));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Hå s¬ thanh lý kh«ng tån t¹i")});
        QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::Information);
        QVERIFY(!shownReport());
        QVERIFY(!QApplication::overrideCursor());
    }
}

void RunPrintsTest::failures_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("layout"); // put in the "Reports" folder under the file's name
    QTest::addColumn<QString>("shown");     // part of what the error window says
    const QByteArray noOffice = R"(<report><parameter name="Company"/><parameter name="CUC_HQ"/>
        <parameter name="SO_HS_TL"/><parameter name="CHI_CUC"/><parameter name="@MADV"/>
        <parameter name="@LANTL" type="integer"/><details height="5"><text w="50" h="5">{?@LANTL}</text></details>
        </report>)";
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s no such report", qPrintable(name))
            << kind << QStringLiteral("BC16.RPT") << QByteArray() << QStringLiteral("does not exist");
        QTest::addRow("%s outside the folder", qPrintable(name))
            << kind << QStringLiteral("..\\BC01.RPT") << QByteArray() << QStringLiteral("..\\BC01.RPT");
        QTest::addRow("%s layout without a parameter", qPrintable(name))
            << kind << QStringLiteral("BC02.RPT") << noOffice << QStringLiteral("@MAHQ");
        QTest::addRow("%s unreadable layout", qPrintable(name))
            << kind << QStringLiteral("BC03.RPT") << QByteArray("<report>") << QStringLiteral("BC03.xml");
    }
}

// A report that cannot be made: the error window, no report window, the pointer back.
void RunPrintsTest::failures()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, file);
    QFETCH(QByteArray, layout);
    QFETCH(QString, shown);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    firstEngineResults(box, 7);
    if (!layout.isEmpty()) {
        const QDir reports(AppPaths::folder(AppPaths::Folder::Reports));
        QVERIFY(QDir().mkpath(reports.path()));
        QFile out(reports.filePath(file.left(4) + QStringLiteral(".xml")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(layout);
    }
    ScriptedDialogs dialogs;
    QString text;
    expectErrorWindow(dialogs, &text);
    QVERIFY(!RunPrints::BCTL(file, DossierCommands::currentDossier(7), QString()));
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY2(text.contains(shown), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("clsThanhLyForm")), qPrintable(text));
    QVERIFY(!shownReport());
    QVERIFY(!QApplication::overrideCursor());
}

// A long dossier goes on over pages, each with the column headings and the raw material's
// heading, and ends with the material's total.
// The stop of the reading's window, through the dialog seam: no preview, nothing else shown,
// the pointer back; unstopped, the same print is shown.
void RunPrintsTest::stoppedPrintShowsNothing()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    // Past the rows read between two asks.
    QVERIFY(box.exec(
        QStringLiteral(
            "INSERT INTO DTLNPLSD (MA_DV, MA_HQ, LAN_TL, MA_NPL, STT, SOTKN, MA_LHN, NAMDKN, NHAP, "
            "SOTKX, MA_LHX, NAMDKX, MA_SP, LUONG_SP, DM_CHUNG, LUONG_SD, XUAT_TR275, XUAT_NG275, TON) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
            "SELECT ?, ?, 7, 'M1', i, 101, 'NSX01', 2024, 100000, 200 + i, 'XSX01', 2024, 'SP1', 1, "
            "1.5, 1.5, 1.5, 0, 100000 - 1.5 * i FROM n"),
        {QString::fromLatin1(SettlementSandbox::kEnterprise),
         QString::fromLatin1(SettlementSandbox::kOffice)}));
    ScriptedDialogs dialogs;
    dialogs.stopProgressAfter(1, QStringLiteral("dlgReadingRows"));
    QVERIFY(!RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    QVERIFY(dialogs.progresses().constFirst().stopped);
    QVERIFY(!shownReport());
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(!QApplication::overrideCursor());

    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    QVERIFY(shownReport());
    QVERIFY(!dialogs.progresses().constLast().stopped);
}

void RunPrintsTest::longDossierPages()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    constexpr int rows = 6000;
    QVERIFY(box.exec(
        QStringLiteral(
            "INSERT INTO DTLNPLSD (MA_DV, MA_HQ, LAN_TL, MA_NPL, STT, SOTKN, MA_LHN, NAMDKN, NHAP, "
            "SOTKX, MA_LHX, NAMDKX, MA_SP, LUONG_SP, DM_CHUNG, LUONG_SD, XUAT_TR275, XUAT_NG275, TON) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT ?, ?, 7, 'M1', i, 101, 'NSX01', 2024, 100000, 200 + i, 'XSX01', 2024, 'SP1', 1, "
            "1.5, 1.5, 1.5, 0, 100000 - 1.5 * i FROM n"),
        {rows, QString::fromLatin1(SettlementSandbox::kEnterprise),
         QString::fromLatin1(SettlementSandbox::kOffice)}));
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    const ReportDocument &document = report->render();
    QVERIFY(document.pageCount() > 50);
    int detailRows = 0;
    for (int p = 0; p < document.pageCount(); ++p) {
        const QStringList texts = document.pageText(p).split(QLatin1Char('\n'));
        QVERIFY2(texts.contains(QStringLiteral("Lượng NPL sử dụng")), qPrintable(QString::number(p)));
        QVERIFY(texts.contains(QStringLiteral("Nguyên phụ liệu: M1 - ")
                               + Tcvn3::toUnicode(QStringLiteral("V¶i mÉu"))));
        QVERIFY(texts.contains(QStringLiteral("Trang %1/%2").arg(p + 1).arg(document.pageCount())));
        for (const QString &t : texts) {
            detailRows += t.startsWith(QStringLiteral("101/NSXXK/2024")) ? 1 : 0;
        }
    }
    QCOMPARE(detailRows, rows);
    // The material's total (9,000 used, all within the term) closes the last page.
    const QStringList last = document.pageText(document.pageCount() - 1).split(QLatin1Char('\n'));
    QVERIFY(last.contains(QStringLiteral("6000")));
    const qsizetype total = last.indexOf(QStringLiteral("Cộng"));
    QVERIFY(total > 0);
    QCOMPARE(last.mid(total + 1, 3),
             (QStringList{QStringLiteral("9.000"), QStringLiteral("9.000"), QStringLiteral("0")}));
}

void RunPrintsTest::printedRowsKeepTheirOrder_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("someNumbersMissing");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s ties", qPrintable(name)) << kind << false;
        QTest::addRow("%s rows without STT", qPrintable(name)) << kind << true;
    }
}

// A long BC01 prints each row once, in its query's order: rows of one raw material and STT (ties
// across the pages' ends) by their row key, which does not follow that order; a row without STT
// where the database orders such rows.
void RunPrintsTest::printedRowsKeepTheirOrder()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, someNumbersMissing);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    constexpr int rows = 5000;
    QVERIFY(box.exec(
        QStringLiteral(
            "INSERT INTO DTLNPLSD (MA_DV, MA_HQ, LAN_TL, MA_NPL, STT, SOTKN, MA_LHN, NAMDKN, NHAP, "
            "SOTKX, MA_LHX, NAMDKX, MA_SP, LUONG_SP, DM_CHUNG, LUONG_SD, XUAT_TR275, XUAT_NG275, TON) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT ?, ?, 7, CASE WHEN i % 3 = 0 THEN 'M1' ELSE 'M2' END, "
            "CASE WHEN CAST(? AS INTEGER) = 1 AND i % 997 = 0 THEN NULL ELSE (CAST(? AS INTEGER) - i) / 40 "
            "END, 1000 + i, 'NSX01', 2024, "
            "100000, 200, 'XSX01', 2024, 'SP1', 1, 1.5, 1.5, 1.5, 0, 10 FROM n"),
        {rows, QString::fromLatin1(SettlementSandbox::kEnterprise),
         QString::fromLatin1(SettlementSandbox::kOffice), someNumbersMissing ? 1 : 0, rows}));
    const auto expected
        = ReportRows::fromQuery(db.connection(),
                                QStringLiteral("SELECT SOTKN FROM DTLNPLSD WHERE MA_DV = ? AND LAN_TL = 7 "
                                               "ORDER BY MA_NPL, STT, DTLNPLSDID"),
                                {QString::fromLatin1(SettlementSandbox::kEnterprise)});
    QCOMPARE(expected->rowCount(), rows);
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    const ReportDocument &document = report->render();
    static const QRegularExpression declaration(QStringLiteral("^(\\d+)/NSXXK/2024$"));
    int row = 0;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const QString &t : document.pageText(p).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = declaration.match(t);
            if (!m.hasMatch()) {
                continue;
            }
            QVERIFY2(row < rows, qPrintable(t));
            QCOMPARE(m.captured(1).toInt(), expected->value(row, 0).toInt());
            ++row;
        }
    }
    QCOMPARE(row, rows);
}

void RunPrintsTest::wideValuesPrintWhole_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("file");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const RunPrints::FixedReport &report : RunPrints::fixedReports()) {
            QTest::addRow("%s %s", qPrintable(name), qPrintable(report.file)) << kind << report.file;
        }
    }
}

// A year's quantities and amounts, with their decimals, and a note naming the declaration a
// shortfall moved to: every text drawn stays whole inside its box.
void RunPrintsTest::wideValuesPrintWhole()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, file);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    firstEngineResults(box, 7, 4321.12345678);
    for (const char *table : {"DTLNPLSD", "DTLNPLSD_TH", "DTLNPLXH", "DTLNPLTX", "DTLNPLNT"}) {
        QVERIFY(
            box.exec(QStringLiteral("UPDATE %1 SET GHI_CHU = ? WHERE LAN_TL = 7").arg(QLatin1String(table)),
                     {QStringLiteral("NPL ©m chuyÓn sang tê khai 10022 19/03/2024")}));
    }
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(file + QStringLiteral(".RPT"), DossierCommands::currentDossier(7),
                            QStringLiteral("125")));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    const ReportDocument &document = report->render();
    // Measured at the resolution the renderer lays out at, in millimetres.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(28346);
    device.setDotsPerMeterY(28346);
    const double dotsPerMm = 28346 / 1000.0;
    QStringList cut;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const ReportOp &op : document.pages.at(p).ops) {
            if (op.kind != ReportOp::Kind::Text || op.text.isEmpty()) {
                continue;
            }
            const QFontMetricsF metrics(op.font.toFont(), &device);
            const QRectF needed
                = metrics.boundingRect(QRectF(0, 0, op.rect.width() * dotsPerMm, 1e6), op.flags, op.text);
            if (needed.width() > op.rect.width() * dotsPerMm + 0.5
                || needed.height() > op.rect.height() * dotsPerMm + 0.5) {
                cut << QStringLiteral("page %1: \"%2\" in %3 x %4 mm")
                           .arg(p + 1)
                           .arg(op.text)
                           .arg(op.rect.width(), 0, 'f', 1)
                           .arg(op.rect.height(), 0, 'f', 1);
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 10).join(QLatin1Char('\n'))));
}

PARV_TEST(RunPrintsTest)
void RunPrintsTest::figuresTakeTheRoomTheyNeed_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("file");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        // Two of the longest prints, with the figures of a year: tens of thousands with their
        // eight places. (BC01's fifteen columns leave no room to give on a sans face as wide
        // as the one the tests draw with; its figures shrink.)
        for (const char *file : {"BC05", "BC06"}) {
            QTest::addRow("%s %s", qPrintable(name), file) << kind << QString::fromLatin1(file);
        }
    }
}

// A figure column narrower than its widest figure takes room from the columns whose figures
// leave some: no figure has to be drawn in a smaller font.
void RunPrintsTest::figuresTakeTheRoomTheyNeed()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, file);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    firstEngineResults(box, 7, 108.45142698517);
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(file + QStringLiteral(".RPT"), DossierCommands::currentDossier(7),
                            QStringLiteral("125")));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    const ReportDocument &document = report->render();
    QStringList shrunk;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const ReportOp &op : document.pages.at(p).ops) {
            if (op.kind == ReportOp::Kind::Text && op.font.size < report->definition().font.size) {
                shrunk << QStringLiteral("page %1: \"%2\" at %3 points")
                              .arg(p + 1)
                              .arg(op.text)
                              .arg(op.font.size);
            }
        }
    }
    QVERIFY2(shrunk.isEmpty(), qPrintable(shrunk.mid(0, 10).join(QLatin1Char('\n'))));
}

void RunPrintsTest::widestFigureOnTheLastPage_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("inTransaction");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s", qPrintable(name)) << kind << false;
        // Another connection would not see what the transaction holds: all is read first.
        QTest::addRow("%s in a transaction", qPrintable(name)) << kind << true;
    }
}

// A long BC01 whose widest figures and largest total come on its last page: its pages are those
// of the layout sized by every row, though its first page shows before all are read.
void RunPrintsTest::widestFigureOnTheLastPage()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, inTransaction);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    constexpr int rows = 3000;
    QVERIFY(box.exec(
        QStringLiteral(
            "INSERT INTO DTLNPLSD (MA_DV, MA_HQ, LAN_TL, MA_NPL, STT, SOTKN, MA_LHN, NAMDKN, NHAP, "
            "SOTKX, MA_LHX, NAMDKX, MA_SP, LUONG_SP, DM_CHUNG, LUONG_SD, XUAT_TR275, XUAT_NG275, TON) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT ?, ?, 7, 'M1', i, 1000 + i, 'NSX01', 2024, "
            "CASE WHEN i = ? THEN 987654321.12345678 ELSE 100 END, 200, 'XSX01', 2024, 'SP1', 1, 1.5, "
            "CASE WHEN i = ? THEN 876543210.98765432 ELSE 1.5 END, 1.5, 0, 10 FROM n"),
        {rows, QString::fromLatin1(SettlementSandbox::kEnterprise),
         QString::fromLatin1(SettlementSandbox::kOffice), rows, rows}));
    const RunPrints::FixedReport &fixed = *RunPrints::fixedReport(QStringLiteral("BC01.RPT"));
    QVariantList params = fixed.columnParameters;
    params << QString::fromLatin1(SettlementSandbox::kEnterprise)
           << QString::fromLatin1(SettlementSandbox::kOffice) << 7;
    params += fixed.extraParameters;
    const auto all = ReportRows::fromQuery(db.connection(), fixed.query, params);
    QCOMPARE(all->rowCount(), rows);
    const QByteArray sized = RunPrints::layoutOf(fixed, RunPrints::figureRoom(fixed, *all));
    // The fixture's point: the first rows alone size the columns otherwise.
    auto first = std::make_shared<ReportRows>();
    first->columns = all->columns;
    for (int r = 0; r < rows - 1; ++r) {
        QVariantList values;
        for (int c = 0; c < all->columns.size(); ++c) {
            values << all->value(r, c);
        }
        first->appendRow(values);
    }
    QVERIFY(RunPrints::layoutOf(fixed, RunPrints::figureRoom(fixed, *first)) != sized);

    // The pages of that layout, read whole, through a layout of the same name beside the program.
    const QDir reports(AppPaths::folder(AppPaths::Folder::Reports));
    QVERIFY(QDir().mkpath(reports.path()));
    QFile out(reports.filePath(QStringLiteral("BC01.xml")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(sized);
    out.close();
    auto removeLayout = qScopeGuard([&] { QFile::remove(out.fileName()); });
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    QVERIFY(shownReport());
    const QString expected = pagesDrawn(shownReport()->render());
    QVERIFY(expected.contains(QStringLiteral("987.654.321,")));
    Forms::reset();
    QVERIFY(QFile::remove(out.fileName()));

    std::optional<Transaction> transaction;
    if (inTransaction) {
        transaction.emplace(db.connection());
    }
    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    QCOMPARE(pagesDrawn(report->render()), expected);
    QVERIFY(dialogs.shown().isEmpty());
}

// The print's figures read on a connection of their own leave the file as they found it: a write
// there (SQLite's statistics refreshed as that connection closes) makes the working connection
// drop every page it holds and read the year again, with as much memory again for it.
void RunPrintsTest::asideReaderWritesNothing()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    firstEngineResults(box, 7);
    const auto version
        = [&] { return db.connection().scalar(QStringLiteral("PRAGMA data_version")).toInt(); };
    const int before = version();
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    QVERIFY(report->render().pageCount() > 0);
    Forms::reset();
    QCOMPARE(version(), before);
    QVERIFY(dialogs.shown().isEmpty());
}

void RunPrintsTest::figureLengths_data()
{
    using Kind = RunPrints::Column::Kind;
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    const auto row = [](const char *name, double value, Kind kind, int length) {
        QTest::newRow(name) << value << int(kind) << length;
    };
    row("zero", 0, Kind::Quantity, 1);                                     // 0
    row("whole", 100000, Kind::Quantity, 7);                               // 100.000
    row("negative", -1234.5, Kind::Quantity, 8);                           // -1.234,5
    row("eight places", 4321.12345678, Kind::Quantity, 14);                // 4.321,12345678
    row("a ninth place carries", 999.999999996, Kind::Quantity, 5);        // 1.000
    row("just short of a carry", 99999.999999995, Kind::Quantity, 15);     // 99.999,99999999
    row("a tenth in binary", 0.1, Kind::Quantity, 3);                      // 0,1
    row("under half the last place", 4e-9, Kind::Quantity, 1);             // 0
    row("over half the last place", 6e-9, Kind::Quantity, 10);             // 0,00000001
    row("halfway at the last place", 0.001953125, Kind::Quantity, 10);     // 0,00195312
    row("money halfway", 999.5, Kind::Money, 5);                           // 1.000
    row("money", 1234567.4, Kind::Money, 9);                               // 1.234.567
    row("rate a little over half", 12.345, Kind::Rate, 5);                 // 12,35
    row("rate a little under half", 1.005, Kind::Rate, 1);                 // 1
    row("price", 0.00005, Kind::Price, 6);                                 // 0,0001
    row("too many digits to count", 12345678901234.5, Kind::Quantity, 20); // 12.345.678.901.234,5
    row("past every place", 1e20, Kind::Quantity, 27);                     // 100.000.000.000.000.000.000
}

// The widest figures of a column are chosen by the characters they show, rounded at their
// kind's places as the print rounds them, carries and halves among them; the bound that passes
// over the shorter ones is never below them.
void RunPrintsTest::figureLengths()
{
    QFETCH(double, value);
    QFETCH(int, kind);
    QFETCH(int, length);
    QCOMPARE(RunPrints::shownLength(value, RunPrints::Column::Kind(kind)), length);
    if (const std::optional<int> most = RunPrints::longestLength(value, RunPrints::Column::Kind(kind))) {
        QVERIFY2(*most >= length, qPrintable(QString::number(*most)));
    }
}

// A layout of the user's beside the program may print any column of the report's query, not
// only those the program's own layout prints.
void RunPrintsTest::usersLayoutPrintsAnyColumn()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    firstEngineResults(box, 7);
    const QDir reports(AppPaths::folder(AppPaths::Folder::Reports));
    QVERIFY(QDir().mkpath(reports.path()));
    QFile out(reports.filePath(QStringLiteral("BC01.xml")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(R"(<report source="DATA"><parameter name="Company"/><parameter name="CUC_HQ"/>
        <parameter name="SO_HS_TL"/><parameter name="CHI_CUC"/><parameter name="@MADV"/>
        <parameter name="@LANTL" type="integer"/><parameter name="@MAHQ"/><table name="DATA"/>
        <details height="5"><text w="80" h="5">{MA_HQ}/{LAN_TL}/{MA_NPL}</text></details></report>)");
    out.close();
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    QVERIFY(dialogs.shown().isEmpty());
    const ReportPtr report = shownReport();
    QVERIFY(report);
    QVERIFY2(report->render().pageText(0).startsWith(QString::fromLatin1(SettlementSandbox::kOffice)
                                                     + QStringLiteral("/7/M")),
             qPrintable(report->render().pageText(0)));
    QVERIFY(QFile::remove(reports.filePath(QStringLiteral("BC01.xml"))));
}

void RunPrintsTest::allocationLines_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("importType");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("declaration"); // the row's import declaration as printed
    QTest::addColumn<QString>("exported");    // its export declaration
    QTest::addColumn<QString>("stock");       // its "Tồn"
    const QString unused = QStringLiteral("Kh«ng trõ cho tê khai xuÊt nµo");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        // The stock line no export used keeps the raw material's running stock in TON.
        QTest::addRow("%s unused line", qPrintable(name))
            << kind << QStringLiteral("NSX01") << unused << QStringLiteral("103/NSXXK/2024")
            << QStringLiteral("//") << QStringLiteral("19.312,129");
        QTest::addRow("%s used line", qPrintable(name))
            << kind << QStringLiteral("NSX01") << QString() << QStringLiteral("103/NSXXK/2024")
            << QStringLiteral("203/XSXXK/2024") << QStringLiteral("328.195,4876");
        QTest::addRow("%s type the catalogue lacks", qPrintable(name))
            << kind << QStringLiteral("NZZ99") << unused << QStringLiteral("103/NZZ99/2024")
            << QStringLiteral("//") << QStringLiteral("19.312,129");
    }
}

// A row of the allocation prints its declarations by their types' short names, as the workbooks do,
// and the stock its own import line has left.
void RunPrintsTest::allocationLines()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, importType);
    QFETCH(QString, note);
    QFETCH(QString, declaration);
    QFETCH(QString, exported);
    QFETCH(QString, stock);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintBox box(db);
    box.batch(7, 2);
    firstEngineResults(box, 7);
    QVariantMap line{{QStringLiteral("MA_NPL"), QStringLiteral("M1")},
                     {QStringLiteral("STT"), 9},
                     {QStringLiteral("SOTKN"), 103},
                     {QStringLiteral("MA_LHN"), importType},
                     {QStringLiteral("NAMDKN"), 2024},
                     {QStringLiteral("NHAP"), 19312.129},
                     {QStringLiteral("XUAT_TR275"), 0},
                     {QStringLiteral("TON"), 328195.4876},
                     {QStringLiteral("GHI_CHU"), note}};
    if (note.isEmpty()) {
        line.insert({{QStringLiteral("SOTKX"), 203},
                     {QStringLiteral("MA_LHX"), QStringLiteral("XSX01")},
                     {QStringLiteral("NAMDKX"), 2024},
                     {QStringLiteral("LUONG_SD"), 0}});
    }
    firstEngineRow(box, "DTLNPLSD", 7, line);
    ScriptedDialogs dialogs;
    QVERIFY(RunPrints::BCTL(QStringLiteral("BC01.RPT"), DossierCommands::currentDossier(7), QString()));
    const ReportPtr report = shownReport();
    QVERIFY(report);
    const ReportDocument &document = report->render();
    const QHash<QString, QString> row = printedRow(document, declaration);
    QVERIFY2(!row.isEmpty(), qPrintable(document.pageText(0)));
    QCOMPARE(row.value(QStringLiteral("Tờ khai xuất")), exported);
    QCOMPARE(row.value(QStringLiteral("Tồn")), stock);
    // The fixture's own rows by their short names too.
    QCOMPARE(printedRow(document, QStringLiteral("101/NSXXK/2024")).value(QStringLiteral("Tờ khai xuất")),
             QStringLiteral("201/XSXXK/2024"));
}

#include "tst_runprints.moc"
