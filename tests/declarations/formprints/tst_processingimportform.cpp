#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/WorkbookPrint.h"
#include "common/core/constants.h"
#include "declarations/formprints/ProcessingImportForm.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using ProcessingImportForm::AnnexPage;

namespace {

const QString kTemplate = QStringLiteral("TKSXXK_NCX.xlsx");

/// A registered export-processing import declaration and its goods lines, straight into the tables.
class ProcessingFixture : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    qint32 declaration(bool nulls = false)
    {
        const QVariant null;
        const QDate day(2026, 3, 5);
        if (!exec(QStringLiteral("UPDATE SLHINHMD SET Ten_VT = ? WHERE MA_LH = ?"),
                  {QStringLiteral("NSXXK"), QStringLiteral("NSX01")})
            // "Chi cục Hải quan 1", whose "Chi cục" the form leaves out.
            || !exec(QStringLiteral("UPDATE SHAIQUAN SET Ten_HQ = ? WHERE MA_HQ = ?"),
                     {QStringLiteral("Chi c\u00f4c H\u00b6i quan 1"), QStringLiteral("HQ1")})) {
            return 0;
        }
        // "Công ty May 1" and its address in TCVN3, over two lines.
        const QVariantList values{
            QStringLiteral("DN1"),
            QStringLiteral("HQ1"),
            QStringLiteral("NSX01"),
            2026,
            ++m_number,
            QStringLiteral("N"),
            QStringLiteral("C\u00abng ty May 1\r\nH\u00b5 N\u00e9i"),
            QStringLiteral("Partner Co.\r\nTokyo"),
            QStringLiteral("GP1"),
            day,
            QStringLiteral("HD01"),
            day,
            QStringLiteral("INV1"),
            day,
            QStringLiteral("SHIP"),
            day,
            QStringLiteral("VD1"),
            day,
            nulls ? null : QVariant(QStringLiteral("JP")),
            QStringLiteral("Osaka"),
            nulls ? null : QVariant(QStringLiteral("C01")),
            nulls ? null : QVariant(QStringLiteral("USD")),
            23000.0,
            QStringLiteral("FOB"),
            QStringLiteral("TTR"),
            nulls ? null : QVariant(5.0),
            100.0,
            90.0,
            nulls ? null : QVariant(QStringLiteral("2")),
            null,
            1.0,
            2.0,
            10.0,
            20.0,
        };
        if (!exec(QStringLiteral(
                      "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, _Ten_DV_L1, "
                      "DV_DT, So_GP, Ngay_GP, So_HD, Ngay_HD, SO_HDTM, NGAY_HDTM, TEN_PTVT, "
                      "NGAYDEN, VAN_DON, NGAY_VANDON, NUOC_XK, CANGNN, MA_CK, MA_NT, TYGIA_VND, "
                      "MA_GH, MA_PTTT, SO_KIEN, TR_LUONG, _TR_LUONG_Net, SO_CONTAINER, "
                      "SO_CONTAINER40, _CT_HDTM_BC, _CT_HDTM_BS, PHI_BH, PHI_VC) VALUES (?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?)"),
                  values)) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    bool line(qint32 key, const QVariantList &values)
    {
        QVariantList params{key, QStringLiteral("L%1").arg(++m_line)};
        params += values;
        return exec(
            QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP, TEN_HANG, TEN_HANG_E, "
                           "GHI_CHU, LUONG_Y, KHO_Y, MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, "
                           "TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_VAT, THUE_VAT, TS_TTDB, "
                           "THUE_TTDB, TYLE_THUKHAC, TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            params);
    }

    /// Lines 1 to n: fabrics with a measure on every third, a remark, VAT or excise in turn.
    bool lines(qint32 key, int n)
    {
        const QVariant null;
        for (int k = 1; k <= n; ++k) {
            const bool fabric = k % 3 == 0;
            const bool vat = k % 2 == 1;
            // " Vải bông k " in TCVN3, with blanks at its ends.
            if (!line(key, {QStringLiteral("A%1").arg(k),
                            QStringLiteral(" V\u00b6i b\u00abng %1 ").arg(k),
                            k % 4 == 0 ? null : QVariant(QStringLiteral("Fabric")),
                            QStringLiteral("ghi chu"),
                            fabric ? QVariant(12.5) : null,
                            fabric ? QVariant(1.5) : null,
                            QStringLiteral("0101210%1").arg(k % 10),
                            k % 5 == 0 ? QStringLiteral("CN") : QStringLiteral("JP"),
                            double(k),
                            QStringLiteral("KG"),
                            2.5,
                            2.5 * k,
                            1000.0 * k,
                            5.0,
                            10.5,
                            vat ? 10.0 : 0.0,
                            vat ? 100.25 * k : 0.0,
                            vat ? 0.0 : 20.0,
                            vat ? 0.0 : 200.0,
                            1.0,
                            k % 2 == 0 ? QVariant(0.0) : QVariant(10.4)})) {
                return false;
            }
        }
        return true;
    }

    /// Missing amounts and codes: they count as nothing and leave their cells empty.
    bool lineWithNulls(qint32 key)
    {
        const QVariant null;
        return line(key, {null, QStringLiteral("Ch\u00ada"),
                          null, null,
                          null, null,
                          null, null,
                          null, null,
                          null, null,
                          null, null,
                          null, null,
                          null, null,
                          null, null,
                          null});
    }

private:
    int m_number = 0;
    int m_line = 0;
};

struct Shown
{
    WorkbookApplication excel;
    Workbook *book = nullptr;
    explicit Shown(const QString &path) { book = &excel.Workbooks().Open(path, 0, true); }
    WorkbookSheet &sheet(int index) { return book->Worksheets(index); }
    QString text(int index, const QString &address) { return sheet(index).Range(address).Text(); }
    QVariant value(int index, const QString &address) { return sheet(index).Range(address).Value(); }
};

QString templatePath()
{
    return Workbook::filePath(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(kTemplate));
}

QString copyPath()
{
    WorkbookPrintFrame frame;
    frame.templateName = QStringLiteral("TKSXXK_NCX.xls");
    return Workbook::filePath(WorkbookPrint::copyPath(frame));
}

} // namespace

Q_DECLARE_METATYPE(QList<AnnexPage>)
Q_DECLARE_METATYPE(QList<qint32>)

/// The export-processing import form: how the goods lie on annex pages, the package and delivery
/// texts, the forms of 3 to 62 lines as golden workbooks from both databases, missing values and
/// how a failed print is told.
class ProcessingImportFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { ProcessingImportForm::setToday(QDate(2026, 3, 5)); }
    void cleanup() { ProcessingImportForm::setToday(QDate()); }

    void annexPaging_data()
    {
        QTest::addColumn<qint32>("lines");
        QTest::addColumn<QList<AnnexPage>>("pages");
        QTest::addColumn<QList<qint32>>("breaks");
        QTest::newRow("3 lines: page 1 only") << 3 << QList<AnnexPage>{} << QList<qint32>{};
        QTest::newRow("4 lines") << 4 << QList<AnnexPage>{{1, 4, 1, 4}} << QList<qint32>{};
        QTest::newRow("31 lines") << 31 << QList<AnnexPage>{{1, 4, 1, 31}} << QList<qint32>{43};
        QTest::newRow("32 lines") << 32 << QList<AnnexPage>{{1, 4, 1, 31}, {2, 46, 32, 1}}
                                  << QList<qint32>{43};
        QTest::newRow("62 lines") << 62 << QList<AnnexPage>{{1, 4, 1, 31}, {2, 46, 32, 31}}
                                  << QList<qint32>{43, 85};
        QTest::newRow("63 lines") << 63 << QList<AnnexPage>{{1, 4, 1, 31}, {2, 46, 32, 31}, {3, 88, 63, 1}}
                                  << QList<qint32>{43, 85};
    }
    void annexPaging()
    {
        QFETCH(qint32, lines);
        QFETCH(QList<AnnexPage>, pages);
        QFETCH(QList<qint32>, breaks);
        const ProcessingImportForm::AnnexLayout layout = ProcessingImportForm::annexLayout(lines);
        QCOMPARE(layout.pages, pages);
        QCOMPARE(layout.breakRows, breaks);
        QCOMPARE(ProcessingImportForm::annexPageCount(lines), qint32(pages.size()));
    }

    void manyPagesStayIn32Bits()
    {
        // Past the 780 pages that 16-bit rows would allow.
        const ProcessingImportForm::AnnexLayout layout = ProcessingImportForm::annexLayout(31 * 800 + 1);
        QCOMPARE(layout.pages.size(), qsizetype(801));
        QCOMPARE(layout.pages.constLast().pasteRow, qint32(4 + 42 * 800));
        QCOMPARE(layout.pages.constLast().firstLine, qint32(31 * 800 + 1));
    }

    void texts_data()
    {
        QTest::addColumn<QVariantList>("declaration"); // packages, gross, net, cont20, cont40
        QTest::addColumn<QString>("package");
        const QVariant null;
        const QString total = QStringLiteral("T.C\u00e9ng: ");
        const QString pieces = QStringLiteral(" Ki\u00d6n");
        QTest::newRow("packages and weights")
            << QVariantList{5.0, 100.0, 90.0, null, null}
            << total + QStringLiteral("5") + pieces + QStringLiteral(" GW:100, NW:90");
        QTest::newRow("no package count")
            << QVariantList{null, 100.0, 90.0, null, null} << total + QStringLiteral(" GW:100, NW:90");
        QTest::newRow("zero packages") << QVariantList{0.0, null, null, null, null} << total;
        QTest::newRow("containers of blanks add nothing")
            << QVariantList{null, null, 2.5, QStringLiteral("  "), null} << total + QStringLiteral(" NW:2.5");
        QTest::newRow("containers kept as stored")
            << QVariantList{null, null, null, QStringLiteral(" 2"), 0.0}
            << total + QStringLiteral("; Cont20=  2; Cont40= 0");
    }
    void texts()
    {
        QFETCH(QVariantList, declaration);
        QFETCH(QString, package);
        QCOMPARE(ProcessingImportForm::packageText(declaration.at(0), declaration.at(1), declaration.at(2),
                                                   declaration.at(3), declaration.at(4)),
                 package);
    }

    void deliveryAndAmounts()
    {
        QCOMPARE(ProcessingImportForm::deliveryText(QStringLiteral("FOB"), QStringLiteral("JP")),
                 QStringLiteral("FOB (JP)"));
        QCOMPARE(ProcessingImportForm::deliveryText(QStringLiteral("FOB"), QVariant()),
                 QStringLiteral("FOB ()"));
        // Halves away from zero at the count of decimals; a missing amount is nothing.
        QCOMPARE(ProcessingImportForm::amountAt(10.5, 0) + ProcessingImportForm::amountAt(10.5, 0), 22.0);
        QCOMPARE(ProcessingImportForm::amountAt(-2.5, 0), -3.0);
        QCOMPARE(ProcessingImportForm::amountAt(1.005, 2), 1.01);
        QCOMPARE(ProcessingImportForm::amountAt(QVariant(), 2), 0.0);
        QCOMPARE(ProcessingImportForm::numberText(1234.5), QStringLiteral("1234.5"));
        QCOMPARE(ProcessingImportForm::numberText(22), QStringLiteral("22"));
    }

    void forms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("count");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (int count : {3, 4, 31, 32, 62}) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(" %1 lines").arg(count))) << kind << count;
            }
        }
    }
    void forms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, count);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ProcessingFixture fx(db);
        QVERIFY(fx.ready());
        // Another declaration's lines stay out.
        const qint32 other = fx.declaration();
        QVERIFY(other > 0 && fx.lines(other, 2));
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, count));
        ScriptedDialogs dialogs;
        QVERIFY(ProcessingImportForm::print(key));
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), kTemplate);

        Shown form(path);
        const int pages = count <= 3 ? 0 : (count + 30) / 31;
        QCOMPARE(form.value(1, QStringLiteral("T4")).toDouble(), double(pages));
        // Each duty of 10.5 counts as 11.
        QCOMPARE(form.text(1, QStringLiteral("I35")), QStringLiteral("%1 VND").arg(11 * count));
        QCOMPARE(form.text(1, QStringLiteral("T19")), QStringLiteral("FOB (JP)"));
        QCOMPARE(form.text(1, QStringLiteral("C4")), QStringLiteral(" H\u1ea3i quan 1"));
        QCOMPARE(form.text(1, QStringLiteral("AA40")), QStringLiteral("05"));
        QVERIFY(!form.sheet(3).Visible());
        if (count <= 3) {
            QCOMPARE(
                form.text(1, QStringLiteral("C26")),
                QStringLiteral("A3/Fabric -  V\u1ea3i b\u00f4ng 3  ghi chu (12.5 Yard, kh\u1ed5 1.5 =3 M2)"));
            QVERIFY(form.value(2, QStringLiteral("A4")).isNull());
        } else {
            QVERIFY(form.text(1, QStringLiteral("C24")).startsWith(QStringLiteral("(Chi ti\u1ebft")));
            const int lastPage = pages;
            const int lastRow = 4 + 42 * (lastPage - 1) + 3 + (count - 31 * (lastPage - 1));
            QCOMPARE(form.text(2, QStringLiteral("E%1").arg(4 + 42 * (lastPage - 1))),
                     QStringLiteral("%1/%1").arg(lastPage));
            QCOMPARE(form.text(2, QStringLiteral("A%1").arg(lastRow)), QString::number(count));
            QCOMPARE(form.text(2, QStringLiteral("B%1").arg(lastRow)),
                     QString::number(count - 31 * (lastPage - 1)));
            QCOMPARE(form.text(2, QStringLiteral("F%1").arg(lastRow)),
                     QStringLiteral("0101210%1").arg(count % 10));
            // Names trimmed and in Unicode, without remark or code.
            QCOMPARE(form.text(2, QStringLiteral("C8")), QStringLiteral("Fabric -  V\u1ea3i b\u00f4ng 1"));
            QCOMPARE(form.text(2, QStringLiteral("E8")), QStringLiteral("A1"));
            QCOMPARE(form.sheet(2).HPageBreaks().Count(), count / 31);
            // Both breaks of a page lie at column L: one vertical break.
            QCOMPARE(form.sheet(2).VPageBreaks().Count(), qMin(1, count / 31));
        }
        const QString golden = QStringLiteral("declarations/formprints/processing-%1.txt").arg(count);
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void missingValues_data() { TestDatabase::addKindRows(); }
    void missingValues()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ProcessingFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(true);
        QVERIFY(key > 0 && fx.lineWithNulls(key) && fx.lines(key, 1));
        ScriptedDialogs dialogs;
        QVERIFY(ProcessingImportForm::print(key));
        QCOMPARE(dialogs.messages(), QStringList());
        Shown form(dialogs.openedDocuments().constFirst());
        QCOMPARE(form.text(1, QStringLiteral("I35")), QStringLiteral("11 VND"));
        QCOMPARE(form.text(1, QStringLiteral("AC27")), QStringLiteral("2.5"));
        QCOMPARE(form.text(1, QStringLiteral("C24")), QStringLiteral("Ch\u01b0a"));
        QVERIFY(form.value(1, QStringLiteral("P24")).isNull());
        QVERIFY(form.value(1, QStringLiteral("AE24")).isNull());
        QVERIFY(form.value(1, QStringLiteral("V17")).isNull());
        QVERIFY(form.value(1, QStringLiteral("AE17")).isNull());
        QVERIFY(form.value(1, QStringLiteral("Z18")).isNull());
        QCOMPARE(form.text(1, QStringLiteral("T19")), QStringLiteral("FOB ()"));
        QCOMPARE(form.text(1, QStringLiteral("B27")), QStringLiteral("T.C\u1ed9ng:  GW:100, NW:90"));
    }

    // The names in the order the setting gives, on page 1 with remark and code, on the annex alone.
    void nameOrder_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        const QString vn = QStringLiteral(" V\u1ea3i b\u00f4ng 1 ");
        QTest::newRow("English first on page 1")
            << QStringLiteral("0") << 1 << QStringLiteral("C24")
            << QStringLiteral("A1/Fabric - ") + vn + QStringLiteral(" ghi chu");
        QTest::newRow("Vietnamese first on page 1")
            << QStringLiteral("1") << 1 << QStringLiteral("C24")
            << QStringLiteral("A1/") + vn + QStringLiteral(" - Fabric ghi chu");
        QTest::newRow("any other setting")
            << QStringLiteral("") << 1 << QStringLiteral("C24")
            << QStringLiteral("A1/") + vn + QStringLiteral(" - Fabric ghi chu");
        QTest::newRow("Vietnamese first on the annex") << QStringLiteral("1") << 4 << QStringLiteral("C8")
                                                       << QStringLiteral("V\u1ea3i b\u00f4ng 1  - Fabric");
    }
    void nameOrder()
    {
        QFETCH(QString, setting);
        QFETCH(int, count);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ProcessingFixture fx(db);
        QVERIFY(fx.ready());
        Global::state().glbInTen_EN_VN_TruocSau = setting;
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, count));
        ScriptedDialogs dialogs;
        QVERIFY(ProcessingImportForm::print(key));
        Shown form(dialogs.openedDocuments().constFirst());
        QCOMPARE(form.text(count > 3 ? 2 : 1, cell), text);
    }

    void reachedFromTheController()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ProcessingFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, 4));
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("InTKNSXXKExcel_CX")));
        ScriptedDialogs dialogs;
        clsToKhaiNhapForm form;
        form.key_ToKhaiID = key;
        form.InTKNSXXKExcel_CX();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        Shown shown(dialogs.openedDocuments().constFirst());
        QCOMPARE(shown.text(2, QStringLiteral("E4")), QStringLiteral("1/1"));
    }

    // Each failure: the notices shown (style and text), and nothing shown of the workbook.
    void failures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("message"); // empty: the error's description
        QTest::newRow("no declaration row")
            << QStringLiteral("no row") << int(MsgStyle::Exclamation)
            << QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i");
        QTest::newRow("template missing")
            << QStringLiteral("missing") << int(MsgStyle::Critical) << QString();
        QTest::newRow("copy in use") << QStringLiteral("held") << int(MsgStyle::Exclamation)
                                     << QStringLiteral("H\u00b7y \u00ae\u00e3ng c\u00b8"
                                                       "c file Excel \u00aeang m\u00eb");
        QTest::newRow("unreadable template")
            << QStringLiteral("unreadable") << int(MsgStyle::Exclamation)
            << QStringLiteral(
                   "B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00cau h\u00d7nh Excel TKSXXK_NCX.xls");
        QTest::newRow("template without its layout sheet")
            << QStringLiteral("no sheet") << int(MsgStyle::Critical) << QString();
        // F6 to Z6 hold 21 characters.
        QTest::newRow("enterprise code past the boxes")
            << QStringLiteral("long code") << int(MsgStyle::Critical)
            << QStringLiteral(
                   "M\u00b7 DN345678901234567890XY d\u00b5i qu\u00b8 s\u00e8 \u00ab c\u00f1a t\u00ea khai");
    }
    void failures()
    {
        QFETCH(QString, failure);
        QFETCH(int, style);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ProcessingFixture fx(db);
        QVERIFY(fx.ready());
        qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, 4));
        QVERIFY(QFileInfo(templatePath()).isFile());
        if (failure == QLatin1String("no row")) {
            key += 1000;
        } else if (failure == QLatin1String("missing")) {
            QVERIFY(QFile::remove(templatePath()));
        } else if (failure == QLatin1String("held")) {
            QVERIFY(QDir().mkpath(copyPath() + QStringLiteral("/held")));
        } else if (failure == QLatin1String("unreadable")) {
            QFile file(templatePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a workbook");
        } else if (failure == QLatin1String("long code")) {
            Global::state().Key_MADNCurr = QStringLiteral("DN345678901234567890XY");
        } else if (failure == QLatin1String("no sheet")) {
            WorkbookApplication excel;
            Workbook &book = excel.Workbooks().Open(templatePath());
            book.Worksheets(3).Delete();
            book.Save();
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        QVERIFY(!ProcessingImportForm::print(key));
        // Failures past the opening go to the error log with the member's place; none is shown.
        QFile log(fx.folder() + QStringLiteral("/PARV_SX_Err.log"));
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        QCOMPARE(logged.contains(QStringLiteral("InTKNSXXKExcel_CX")), failure != QLatin1String("no row"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!WaitCursor::isWaiting());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QStringList styles;
        for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
            if (shown.kind == ScriptedDialogs::Kind::Message) {
                styles << QString::number(shown.style) + QLatin1Char('|') + shown.title;
            }
        }
        QCOMPARE(styles, QStringList{QString::number(style) + QLatin1Char('|') + CommonText::notice});
    }
};

PARV_TEST(ProcessingImportFormTest)

#include "tst_processingimportform.moc"
