#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/exportprocessing/ThanhLyBC_CX.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int kDossier = 3;

/// The sandbox with the templates, the office in the catalogue with its department (the place
/// of the footer) and a declaration type without a short name.
class ListBox : public SettlementSandbox
{
public:
    explicit ListBox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        copyTemplates();
        displayedOffice(QString::fromLatin1(kOffice), QStringLiteral("Chi côc H¶i quan KCN"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("T\u00d8nh \u00a7\u00b5 N\u00bdng")});
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT, Ten_LH) VALUES ('NZZ01', NULL, 'Kh\u00b8c')"));
    }
    /// A dossier's schedules: imports 101 (no completion date), 102 (a type without a short
    /// name) and 103 registered first; exports 201, 202 (no export date) and 203. Another
    /// enterprise's declaration of number 101 and a declaration of another dossier stay out.
    qint32 dossier()
    {
        const qint32 key = batch(kDossier, 1);
        const qint32 other = batch(kDossier + 1, 0);
        const qint32 i101 = declaration({.import = true, .number = 101, .registered = QDate(2024, 3, 5)});
        exec(QStringLiteral("UPDATE DTOKHAIMD SET NGAY_THN_THX = NULL WHERE _DToKhaiMDID = ?"), {i101});
        const qint32 i102 = declaration({.import = true,
                                         .number = 102,
                                         .type = QStringLiteral("NZZ01"),
                                         .registered = QDate(2024, 3, 5),
                                         .goods = QDate(2024, 3, 9)});
        const qint32 i103 = declaration({.import = true, .number = 103, .registered = QDate(2024, 2, 1)});
        declaration({.import = true,
                     .number = 101,
                     .registered = QDate(2024, 3, 5),
                     .enterprise = QStringLiteral("0300300300")});
        for (const qint32 d : {i101, i102, i103}) {
            bk01(key, d);
        }
        bk01(other, declaration({.import = true, .number = 104}));
        const qint32 e202 = exportDeclaration(202, QDate(2024, 6, 2));
        for (const qint32 d :
             {exportDeclaration(201, QDate(2024, 6, 9)), e202, exportDeclaration(203, QDate(2024, 6, 1))}) {
            bk02(key, d);
        }
        exec(QStringLiteral("UPDATE DDSTKXFIFO SET NGAY_THX = NULL WHERE _DToKhaiMDID = ?"), {e202});
        bk02(other, exportDeclaration(204));
        return key;
    }
    /// `n` import declarations in the dossier's BK01.
    void imports(int n)
    {
        const qint32 key = batch(kDossier, 1);
        for (int i = 1; i <= n; ++i) {
            bk01(key, declaration(
                          {.import = true, .number = 500 + i, .registered = QDate(2024, 1, 1).addDays(i)}));
        }
    }
};

using Writer = bool (*)(const DossierKey &);

Writer writerOf(int form)
{
    return form == 1 ? &ThanhLyBC_CX::InBC_CX_01 : &ThanhLyBC_CX::InBC_CX_02;
}

/// The dump of the one workbook shown, with today's date put back as placeholders.
QString shownDump(const ScriptedDialogs &dialogs)
{
    if (dialogs.openedDocuments().size() != 1) {
        return {};
    }
    QString text = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
    const QDate d = QDate::currentDate();
    return text.replace(
        QStringLiteral("ng\u00e0y %1 th\u00e1ng %2 n\u0103m %3").arg(d.day()).arg(d.month()).arg(d.year()),
        QStringLiteral("ng\u00e0y (d) th\u00e1ng (m) n\u0103m (y)"));
}

class Shown
{
public:
    explicit Shown(const QString &path)
        : m_book(&m_excel.Workbooks().Open(path, 0, true))
    {}
    WorkbookSheet &sheet() { return m_book->Worksheets(1); }
    QString cell(const QString &address) { return sheet().Range(address).Text(); }
    int line(const QString &address, int border)
    {
        return sheet().Range(address).Borders(border).LineStyle();
    }

private:
    WorkbookApplication m_excel;
    Workbook *m_book;
};

} // namespace

// The two export-processing declaration lists of a dossier.
class ExportProcessingListsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void blockAndFooterRows_data();
    void blockAndFooterRows();
    void golden_data();
    void golden();
    void longList_data() { TestDatabase::addKindRows(); }
    void longList();
    void emptyDossierShowsNothing_data();
    void emptyDossierShowsNothing();
    void missingTemplate_data() { TestDatabase::addKindRows(); }
    void missingTemplate();
    void dossierButtons_data();
    void dossierButtons();
};

void ExportProcessingListsTest::blockAndFooterRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("blockEnd");
    QTest::addColumn<int>("footerRow");
    QTest::newRow("one declaration") << 1 << 47 << 49;
    QTest::newRow("38 declarations") << 38 << 47 << 49;
    QTest::newRow("39 declarations") << 39 << 48 << 50;
    QTest::newRow("100 declarations") << 100 << 109 << 111;
}

void ExportProcessingListsTest::blockAndFooterRows()
{
    QFETCH(int, rows);
    QFETCH(int, blockEnd);
    QFETCH(int, footerRow);
    const ThanhLyBC_CX::Layout layout = ThanhLyBC_CX::layoutFor(rows);
    QCOMPARE(layout.blockEnd, blockEnd);
    QCOMPARE(layout.footerRow, footerRow);
}

void ExportProcessingListsTest::golden_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("form");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s form 01", qPrintable(name)) << kind << 1;
        QTest::addRow("%s form 02", qPrintable(name)) << kind << 2;
    }
}

// The whole workbook as the clerk gets it, against the kept one.
void ExportProcessingListsTest::golden()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, form);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ListBox box(db);
    box.dossier();
    ScriptedDialogs dialogs;
    QVERIFY(writerOf(form)(DossierCommands::currentDossier(kDossier)));
    QCOMPARE(dialogs.pending(), 0);
    const QString actual = shownDump(dialogs);
    QVERIFY(!actual.isEmpty());
    const QString name
        = QStringLiteral("settlement/dossier/cxlists/hstk_cx_%1.txt").arg(form, 2, 10, QLatin1Char('0'));
    QCOMPARE(actual, GoldenFile::expected(name, actual));
    // The template itself is never written.
    const QString kept = QDir(AppPaths::folder(AppPaths::Folder::Template))
                             .filePath(QStringLiteral("BCTT6690_0%1.xlsx").arg(form));
    WorkbookApplication excel;
    QCOMPARE(excel.Workbooks().Open(kept, 0, true).Worksheets(1).Range(QStringLiteral("B3")).Text(),
             QStringLiteral("T\u00ean doanh nghi\u1ec7p: (TenDN)"));
}

// 39 declarations fill the rows to 47; the block reaches 48 and the footer starts at 50.
void ExportProcessingListsTest::longList()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ListBox box(db);
    box.imports(39);
    ScriptedDialogs dialogs;
    QVERIFY(ThanhLyBC_CX::InBC_CX_01(DossierCommands::currentDossier(kDossier)));
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    Shown shown(dialogs.openedDocuments().constFirst());
    QCOMPARE(shown.cell(QStringLiteral("A47")), QStringLiteral("39"));
    QVERIFY(shown.cell(QStringLiteral("B47")).startsWith(QStringLiteral("539/")));
    QCOMPARE(shown.line(QStringLiteral("F48"), xl::EdgeBottom), int(xl::Continuous));
    QCOMPARE(shown.line(QStringLiteral("F49"), xl::EdgeBottom), int(xl::LineStyleNone));
    QVERIFY(shown.cell(QStringLiteral("A49")).isEmpty());
    QVERIFY(shown.cell(QStringLiteral("A50")).contains(QStringLiteral(", ng\u00e0y .......")));
    QCOMPARE(shown.cell(QStringLiteral("E52")),
             QStringLiteral("   (K\u00fd, \u0111\u00f3ng d\u1ea5u, ghi r\u00f5 h\u1ecd, t\u00ean)"));
}

void ExportProcessingListsTest::emptyDossierShowsNothing_data()
{
    golden_data();
}

// No schedule rows, or none whose declaration is found: no workbook, no message, and done.
void ExportProcessingListsTest::emptyDossierShowsNothing()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, form);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ListBox box(db);
    const qint32 key = box.batch(kDossier, 1);
    // A schedule row whose declaration is gone.
    box.exec(
        QStringLiteral("INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, SOTK, MA_LH, NAMDK) "
                       "VALUES (?, ?, ?, ?, 999, 'NSX01', 2024)"),
        {key, kDossier, QString::fromLatin1(SettlementSandbox::kEnterprise),
         QString::fromLatin1(SettlementSandbox::kOffice)});
    ScriptedDialogs dialogs;
    QVERIFY(writerOf(form)(DossierCommands::currentDossier(kDossier)));
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(dialogs.openedDocuments().isEmpty());
}

// A template that cannot be opened is reported; nothing is shown and the list says it failed.
void ExportProcessingListsTest::missingTemplate()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ListBox box(db);
    box.dossier();
    const QDir templates(AppPaths::folder(AppPaths::Folder::Template));
    QVERIFY(QFile::remove(templates.filePath(QStringLiteral("BCTT6690_02.xlsx"))));
    ScriptedDialogs dialogs;
    QString shownText;
    expectErrorWindow(dialogs, &shownText);
    QVERIFY(!ThanhLyBC_CX::InBC_CX_02(DossierCommands::currentDossier(kDossier)));
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY2(shownText.contains(QStringLiteral("InBC_CX_02()")), qPrintable(shownText));
    QVERIFY(dialogs.openedDocuments().isEmpty());
}

void ExportProcessingListsTest::dossierButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QString>("notice");
    QTest::newRow("01") << QStringLiteral("cmdBC01CX") << false
                        << QStringLiteral("§· thùc hiÖn xong b¸o c¸o 01");
    QTest::newRow("02") << QStringLiteral("cmdBC02CX") << false
                        << QStringLiteral("§· thùc hiÖn xong b¸o c¸o 02");
    QTest::newRow("02 failing") << QStringLiteral("cmdBC02CX") << true << QStringLiteral("Th«ng b¸o:");
}

// The dossier window's two buttons print the list of the dossier it shows; "done" only when made.
void ExportProcessingListsTest::dossierButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, failing);
    QFETCH(QString, notice);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    ListBox box(db);
    const qint32 key = box.dossier();
    if (failing) {
        QVERIFY(QFile::remove(
            QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(QStringLiteral("BCTT6690_02.xlsx"))));
    }
    ScriptedDialogs dialogs;
    if (failing) {
        expectErrorWindow(dialogs);
    }
    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();
    QPushButton *b = w->button(button);
    QVERIFY(b->isEnabled());
    b->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.openedDocuments().size(), failing ? 0 : 1);
    auto *label = qobject_cast<QLabel *>(w->findChild<QWidget *>(DossierCommands::noticeLabel(3)));
    QVERIFY(label);
    QCOMPARE(VnText::text(label), notice);
}

PARV_TEST(ExportProcessingListsTest)
#include "tst_cxlists.moc"
