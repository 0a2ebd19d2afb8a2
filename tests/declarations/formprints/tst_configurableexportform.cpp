#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "declarations/formprints/ConfigurableExportForm.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace ConfigurableExportForm;

namespace {

/// An export declaration with a full header and its goods lines.
class ExportFormFixture : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    qint32 declaration()
    {
        // The receipt number's type name comes from the type's short name.
        if (!exec(QStringLiteral("UPDATE SLHINHMD SET Ten_VT = 'XKD' WHERE MA_LH = 'XKD01'"))) {
            return 0;
        }
        if (!exec(QStringLiteral(
                      "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, SoHSTK, "
                      "MA_MID, "
                      "_Ten_DV_L1, So_GP, DV_DT, So_HD, NUOC_NK, MA_CK, MA_GH, TENDKGH, MA_DVKT, Ma_NT, "
                      "TyGia_VND, Ma_PTTT, SO_KIEN, TR_LUONG, _TR_LUONG_Net, SO_CONTAINER, SO_CONTAINER40, "
                      "TrongLuong, CTKT, _CT_HDTM_BC, _SoTN) VALUES ('DN1', 'HQ1', 'XKD01', 2026, ?, 'X', ?, "
                      "'07', "
                      "'MID9', ?, 'GP1', ?, 'HD1', 'JP', 'C01', 'FOB', 'HAIPHONG', '0101', 'USD', 25000, "
                      "'TTR', 12, 340.5, 300, 2, NULL, 'TL/1250.5', '  ', 1, 456)"),
                  {++m_number, QDate(2026, 3, 5), QStringLiteral("C\u00abng ty 1\r\nH\u00b5 N\u00e9i"),
                   QStringLiteral("Buyer Co\r\nTokyo\r\nJapan")})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// n lines; every line whose index is in `dLines` has the code "D".
    bool lines(qint32 key, int n, const QList<int> &dLines = {})
    {
        for (int k = 1; k <= n; ++k) {
            const bool d = dLines.contains(k);
            const QVariant hts = k == 2 ? QVariant(QStringLiteral("6109")) : QVariant();
            if (!exec(QStringLiteral(
                          "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP, TEN_HANG, GHI_CHU, "
                          "MA_HANGKB, MA_HTS, LUONG, Luong_hts, MA_DVT, MA_DVT_HTS, DVT, DGIA_KB, "
                          "TRIGIA_KB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'KG', ?, 'kg', 2.5, ?)"),
                      {key, QStringLiteral("L%1").arg(k),
                       k % 2 ? QVariant(QStringLiteral("SP%1").arg(k)) : QVariant(),
                       QStringLiteral("\u00b8o s\u00ac mi %1").arg(k), QStringLiteral("m\u00b5u"),
                       d ? QStringLiteral("D") : QStringLiteral("0610%1").arg(k), hts, double(k),
                       k == 3 ? QVariant(4.0) : QVariant(0.0),
                       k == 3 ? QVariant(QStringLiteral("CAI")) : QVariant(),
                       k == 4 ? QVariant() : QVariant(2.5 * k)})) {
                return false;
            }
        }
        return true;
    }

private:
    int m_number = 122;
};

void setSettings(const QStringList &pairs)
{
    for (const char *name : {"SoDong", "MA_HANGKBxuat", "docaoPLTK", "Ten_HANGXuat", "laythemten",
                             "InorKhong", "TL", "MaDVMauRieng", "DVTL", "SHTPL"}) {
        SaveSettingHKLM(QStringLiteral("Hesk"), QStringLiteral("UserInfo"), QString::fromLatin1(name),
                        QString());
    }
    for (const QString &pair : pairs) {
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        SaveSettingHKLM(QStringLiteral("Hesk"), QStringLiteral("UserInfo"), pair.left(at), pair.mid(at + 1));
    }
}

QList<PagedLine> paged(int n, const QList<int> &dLines = {})
{
    QList<PagedLine> lines;
    for (int k = 1; k <= n; ++k) {
        lines.append({!dLines.contains(k), double(k), 10.0 * k});
    }
    return lines;
}

// "page:row[!]" for each footer, "!" for the last-page placement.
QString footerText(const QList<AnnexFooter> &footers)
{
    QStringList parts;
    for (const AnnexFooter &f : footers) {
        parts.append(
            QStringLiteral("%1:%2%3").arg(f.page).arg(f.row).arg(f.last ? QStringLiteral("!") : QString()));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

/// The configurable export declaration form: its annex paging in both layouts and its footer
/// placements as tables, the boxed codes, golden workbooks of both layouts from either database,
/// and its failures.
class ConfigurableExportFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { setToday(QDate(2026, 3, 5)); }
    void cleanup() { setToday({}); }

    void firstLayoutPaging_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("dLines");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("lastSlot"); // page:row:number of the last line
        QTest::addColumn<QString>("footers");
        QTest::addColumn<double>("lastValue");
        QTest::newRow("0") << 0 << QList<int>{} << 0 << QString() << QString() << 0.0;
        QTest::newRow("9") << 9 << QList<int>{} << 0 << QString() << QString() << 0.0;
        QTest::newRow("10") << 10 << QList<int>{} << 1 << QStringLiteral("1:17:10") << QStringLiteral("1:18!")
                            << 550.0;
        QTest::newRow("26") << 26 << QList<int>{} << 1 << QStringLiteral("1:33:26") << QStringLiteral("1:33!")
                            << 3510.0;
        QTest::newRow("27") << 27 << QList<int>{} << 2 << QStringLiteral("2:8:27")
                            << QStringLiteral("1:33 2:9!") << 270.0;
        QTest::newRow("52") << 52 << QList<int>{} << 2 << QStringLiteral("2:33:52")
                            << QStringLiteral("1:33 2:33!") << 10270.0;
        // D lines take a row and count for the pages, but get no number and stay out of totals.
        QTest::newRow("27 with D lines")
            << 27 << QList<int>{1, 27} << 2 << QStringLiteral("2:8:0") << QStringLiteral("1:33 2:9!") << 0.0;
    }
    void firstLayoutPaging()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, dLines);
        QFETCH(int, pages);
        QFETCH(QString, lastSlot);
        QFETCH(QString, footers);
        QFETCH(double, lastValue);
        const AnnexPlan plan = planFirstLayout(paged(n, dLines));
        QCOMPARE(plan.pages, pages);
        const QString last = plan.placed.isEmpty() ? QString()
                                                   : QStringLiteral("%1:%2:%3")
                                                         .arg(plan.placed.constLast().page)
                                                         .arg(plan.placed.constLast().row)
                                                         .arg(plan.placed.constLast().number);
        QCOMPARE(last, lastSlot);
        QCOMPARE(footerText(plan.footers), footers);
        if (!plan.footers.isEmpty()) {
            QCOMPARE(plan.footers.constLast().value, lastValue);
        }
        if (!dLines.isEmpty()) {
            QCOMPARE(plan.placed.at(1).number, 1);
            QCOMPARE(plan.placed.at(25).number, 25);
        }
    }

    void secondLayoutPaging_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("pageTotal");
        QTest::addColumn<int>("made");
        QTest::addColumn<QString>("rows"); // rows of a few lines, by number
        QTest::addColumn<QString>("footers");
        QTest::newRow("S5 P20 23") << 5 << 20 << 23 << 2 << 3 << 2
                                   << QStringLiteral("1:9 5:13 6:15 20:31 21:9 23:11")
                                   << QStringLiteral("1:31 2:12!");
        QTest::newRow("S5 P20 20") << 5 << 20 << 20 << 2 << 3 << 2 << QStringLiteral("20:31")
                                   << QStringLiteral("1:31 2:9!");
        QTest::newRow("S13 P26 26") << 13 << 26 << 26 << 2 << 2 << 2 << QStringLiteral("13:21 14:23 26:35")
                                    << QStringLiteral("1:35");
        QTest::newRow("S1 P26 1") << 1 << 26 << 1 << 2 << 2 << 1 << QStringLiteral("1:9")
                                  << QStringLiteral("1:11!");
        // The last page's lines reach the fixed footer rows: the footer goes under them.
        QTest::newRow("S5 P20 37") << 5 << 20 << 37 << 3 << 4 << 2 << QStringLiteral("37:28")
                                   << QStringLiteral("1:31 2:28");
    }
    void secondLayoutPaging()
    {
        QFETCH(int, s);
        QFETCH(int, p);
        QFETCH(int, n);
        QFETCH(int, sheets);
        QFETCH(int, pageTotal);
        QFETCH(int, made);
        QFETCH(QString, rows);
        QFETCH(QString, footers);
        const SecondPlan plan = planSecondLayout(paged(n), s, p);
        QCOMPARE(plan.sheets, sheets);
        QCOMPARE(plan.pageTotal, pageTotal);
        QCOMPARE(plan.pagesMade, made);
        for (const QString &pair : rows.split(QLatin1Char(' '))) {
            const int number = pair.section(QLatin1Char(':'), 0, 0).toInt();
            QCOMPARE(plan.placed.at(number - 1).row, pair.section(QLatin1Char(':'), 1, 1).toInt());
            QCOMPARE(plan.placed.at(number - 1).number, number);
        }
        QCOMPARE(footerText(plan.footers), footers);
    }

    void footerPlacement_data()
    {
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<bool>("isRoot");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("signature");
        QTest::newRow("under the lines") << 20 << false << 21 << 22 << 27;
        QTest::newRow("fixed rows") << 13 << true << 34 << 35 << 40;
    }
    void footerPlacement()
    {
        QFETCH(int, currentRow);
        QFETCH(bool, isRoot);
        QFETCH(int, total);
        QFETCH(int, statement);
        QFETCH(int, signature);
        const FooterRows rows = footerRows(currentRow, isRoot, 41, 26);
        QCOMPARE(rows.total, total);
        QCOMPARE(rows.statement, statement);
        QCOMPARE(rows.signature, signature);

        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &ws = book.Worksheets(1);
        ws.Activate();
        ModifyFootPageTKX(excel, ws, currentRow, 3, 99.0, 0.0, isRoot, 41, 26);
        QCOMPARE(ws.Range(QStringLiteral("B%1").arg(total)).Value().toString(),
                 QStringLiteral("C\u1ed9ng PL s\u1ed1: 3"));
        QCOMPARE(ws.Range(QStringLiteral("I%1").arg(total)).Value().toDouble(), 0.0);
        QVERIFY(!ws.Range(QStringLiteral("I%1").arg(total)).Value().isNull());
        QVERIFY(ws.Range(QStringLiteral("B%1").arg(statement)).MergeCells());
        QVERIFY(ws.Range(QStringLiteral("E%1").arg(signature)).MergeCells());
        QVERIFY(ws.Range(QStringLiteral("D%1").arg(signature))
                    .Value()
                    .toString()
                    .startsWith(QStringLiteral("Ng\u01b0\u1eddi khai")));
        QCOMPARE(ws.Range(QStringLiteral("B%1").arg(statement)).Font().Size(),
                 isRoot ? 10.0 : ws.Range(QStringLiteral("A1")).Font().Size());
        QCOMPARE(ws.Range(QStringLiteral("A%1").arg(statement)).Borders(xl::EdgeLeft).LineStyle(),
                 int(xl::Continuous));
        QCOMPARE(ws.Range(QStringLiteral("A%1").arg(statement)).Borders(xl::EdgeBottom).LineStyle(),
                 int(xl::LineStyleNone));
        book.Close(false);
    }

    void boxedCodes_data()
    {
        QTest::addColumn<QString>("begin"); // FillMDN2's first letter, empty for FillMDN
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cells"); // "address=value ..." ; "error" when it fails
        QTest::newRow("tax code from G") << QString() << QStringLiteral("G") << QStringLiteral("0101234567")
                                         << QStringLiteral("G6=0 H6=1 P6=7 Q6=");
        QTest::newRow("country from AG") << QString() << QStringLiteral("AG") << QStringLiteral("JP")
                                         << QStringLiteral("AG6=J AH6=P AI6=");
        QTest::newRow("trailing spaces")
            << QString() << QStringLiteral("X") << QStringLiteral("US  ") << QStringLiteral("X6=U Y6=S Z6=");
        QTest::newRow("empty") << QString() << QStringLiteral("G") << QString() << QStringLiteral("G6=");
        QTest::newRow("past Z") << QString() << QStringLiteral("X") << QStringLiteral("ABCD")
                                << QStringLiteral("error");
        QTest::newRow("two parts") << QStringLiteral("A") << QStringLiteral("G") << QStringLiteral("JP")
                                   << QStringLiteral("AG6=J AH6=P");
    }
    void boxedCodes()
    {
        QFETCH(QString, begin);
        QFETCH(QString, from);
        QFETCH(QString, code);
        QFETCH(QString, cells);
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &ws = book.Worksheets(2); // the sheet given, not the active one
        bool failed = false;
        try {
            if (begin.isEmpty()) {
                FillMDN(from, 6, code, ws);
            } else {
                FillMDN2(begin, from, 6, code, ws);
            }
        } catch (const Error &) {
            failed = true;
        }
        QCOMPARE(failed, cells == QLatin1String("error"));
        if (!failed) {
            for (const QString &pair : cells.split(QLatin1Char(' '))) {
                const QString address = pair.section(QLatin1Char('='), 0, 0);
                QCOMPARE(ws.Range(address).Text(), pair.section(QLatin1Char('='), 1));
            }
            QCOMPARE(ws.Range(QStringLiteral("G6")).Value().typeId() == QMetaType::Double,
                     code.startsWith(QLatin1Char('0')));
        }
        book.Close(false);
    }

    void goldenForms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("dLines");
        QTest::addColumn<QStringList>("settings");
        const struct
        {
            const char *name;
            int n;
            QList<int> dLines;
            QStringList settings;
        } cases[] = {
            {"first-0", 0, {}, {}},
            {"first-3", 3, {}, {}},
            {"first-10", 10, {2}, {QStringLiteral("SoDong=00"), QStringLiteral("docaoPLTK=20")}},
            {"first-27", 27, {27}, {QStringLiteral("MA_HANGKBxuat= - "), QStringLiteral("docaoPLTK=20")}},
            {"second-23",
             23,
             {4},
             {QStringLiteral("SoDong=5"), QStringLiteral("SHTPL=20"),
              QStringLiteral("Ten_HANGXuat= Hang may "), QStringLiteral("laythemten=1"),
              QStringLiteral("InorKhong=1"), QStringLiteral("DVTL=KGS"), QStringLiteral("docaoPLTK=20")}},
            {"second-20",
             20,
             {3},
             {QStringLiteral("SoDong=5"), QStringLiteral("SHTPL=20"), QStringLiteral("InorKhong=1"),
              QStringLiteral("MaDVMauRieng=DN1")}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.name) << c.n << c.dLines << c.settings;
            }
        }
    }
    void goldenForms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(QList<int>, dLines);
        QFETCH(QStringList, settings);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExportFormFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 other = fx.declaration();
        QVERIFY(other > 0 && fx.lines(other, 2));
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, n, dLines));
        setSettings(settings);
        ScriptedDialogs dialogs;
        clsToKhaiXuatForm form;
        form.key_ToKhaiID = key;
        form.InTKXKKDasExcel();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("configTKKDXExcel.xlsx"));
        {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Open(path, 0, true);
            QCOMPARE(book.Worksheets(QStringLiteral("Sheet3")).Visible(), int(xl::SheetHidden));
            QCOMPARE(book.Worksheets(1).Range(QStringLiteral("A44")).Value().toInt(), key);
        }
        const QString dump = ShownWorkbook::dump(path);
        const QString golden = QStringLiteral("declarations/formprints/exportform-%1.txt").arg(name);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void failures_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name, const char *failure, const QStringList &settings,
                                 const QString &message, int style) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(name)))
                    << kind << QString::fromLatin1(failure) << settings << message << style;
            };
            row("no row", "key", {},
                QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
                MsgStyle::Exclamation);
            row("SoDong not a number", "", {QStringLiteral("SoDong=abc")}, QStringLiteral("SoDong"),
                MsgStyle::Critical);
            row("SHTPL empty", "", {QStringLiteral("SoDong=5")}, QStringLiteral("SHTPL"), MsgStyle::Critical);
            row("SHTPL zero", "", {QStringLiteral("SoDong=5"), QStringLiteral("SHTPL=0")},
                QStringLiteral("SHTPL"), MsgStyle::Critical);
            row("SoDong negative", "", {QStringLiteral("SoDong=-1"), QStringLiteral("SHTPL=20")},
                QStringLiteral("SoDong"), MsgStyle::Critical);
            row("docaoPLTK not a number", "", {QStringLiteral("docaoPLTK=cao")}, QStringLiteral("docaoPLTK"),
                MsgStyle::Critical);
            row("template missing", "missing", {}, QString(), MsgStyle::Critical);
            row("copy in use", "held", {},
                QStringLiteral("H\u00b7y \u00ae\u00e3ng c\u00b8"
                               "c file Excel \u00aeang m\u00eb"),
                MsgStyle::Exclamation);
            row("second layout without lines", "nolines",
                {QStringLiteral("SoDong=5"), QStringLiteral("SHTPL=20")},
                QStringLiteral("T\u00ea khai ch\u00ada c\u00e3 h\u00b5ng"), MsgStyle::Critical);
            row("template unreadable", "unreadable", {},
                QStringLiteral("B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00cau h\u00d7nh Excel "
                               "configTKKDXExcel.xls"),
                MsgStyle::Exclamation);
        }
    }
    void failures()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, failure);
        QFETCH(QStringList, settings);
        QFETCH(QString, message);
        QFETCH(int, style);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExportFormFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, failure == QLatin1String("nolines") ? 0 : 12));
        setSettings(settings);
        const QString templatePath = QDir(AppPaths::folder(AppPaths::Folder::Template))
                                         .filePath(QStringLiteral("configTKKDXExcel.xlsx"));
        if (failure == QLatin1String("missing")) {
            QVERIFY(QFile::remove(templatePath));
        } else if (failure == QLatin1String("unreadable")) {
            QFile file(templatePath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a workbook");
        }
        if (failure == QLatin1String("held")) {
            // The last form still open in the spreadsheet program leaves its lock file beside it.
            const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
            QVERIFY(QDir().mkpath(tempts.path()));
            for (const QString &name :
                 {QStringLiteral("configTKKDXExcel.xlsx"), QStringLiteral(".~lock.configTKKDXExcel.xlsx#")}) {
                QFile file(tempts.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        QVERIFY(!print(failure == QLatin1String("key") ? key + 100 : key));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().constLast().style & 0xF0, style);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void theControllerHasTheMember()
    {
        QVERIFY(ExportDeclarationLinks::has(QStringLiteral("InTKXKKDasExcel")));
    }
};

PARV_TEST(ConfigurableExportFormTest)

#include "tst_configurableexportform.moc"
