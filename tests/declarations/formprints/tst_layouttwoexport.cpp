#include "../tst_exportfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/formprints/LayoutTwoExport.h"
#include "declarations/formprints/LayoutTwoPrinter.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using LayoutTwo::AnnexPlace;

namespace {

// '.' a line without special consumption tax, 'T' one with it.
QList<bool> pattern(const QString &lines)
{
    QList<bool> two;
    for (const QChar c : lines) {
        two.append(c == QLatin1Char('T'));
    }
    return two;
}

// "1.0 1.1 2.0": page and first slot of every line.
QString placesText(const QList<AnnexPlace> &places)
{
    QStringList parts;
    for (const AnnexPlace &p : places) {
        parts << QStringLiteral("%1.%2").arg(p.page).arg(p.slot);
    }
    return parts.join(QLatin1Char(' '));
}

QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

/// Export declarations with every header column the form prints, and their goods lines.
class FormFixture : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    qint32 declaration(const QVariant &sotk = 4711)
    {
        if (!exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, "
                                 "_SoTN, DV_DT, So_GP, Ngay_GP, So_HD, Ngay_HD, _TEN_DV_L1, _TEN_DVUT, "
                                 "MA_DVKT, _TEN_DVKT, NUOC_NK, MA_CK, MA_GH, Ma_NT, MA_PTTT, TYGIA_VND, "
                                 "_CT_HDTM_BC, _CT_HDTM_BS, SO_KIEN, TR_LUONG, _TR_LUONG_NET, Phi_VC) "
                                 "VALUES ('0101234567', 'HQ1', 'XSX01', 2026, ?, 'X', ?, ?, ?, 'GP1', ?, "
                                 "'HD1', ?, ?, ?, NULL, NULL, 'JP', 'C01', 'FOB', 'USD', 'TTR', 23456.78905, "
                                 "1, 2, 10, 1250, 1200, 300)"),
                  {sotk, QDate(2026, 3, 5), QStringLiteral("77"), QStringLiteral("Importer\r\nTokyo"),
                   QDate(2026, 2, 1), QDate(2026, 1, 2),
                   // "Công ty Một" in TCVN3.
                   QStringLiteral("C\u00abng ty M\u00e9t"), QStringLiteral("  Uy thac  ")})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// A declaration without number, codes, dates, receipt or package count, the agent's code
    /// given, and one line of nothing but its tax (a null value and code).
    qint32 sparseDeclaration()
    {
        if (!exec(QStringLiteral("INSERT INTO DTOKHAIMD (_XorN, MA_LH, MA_DVKT, TR_LUONG, Phi_BH) "
                                 "VALUES ('X', 'XSX01', ' DL01 ', 1250, 12.5)"))) {
            return 0;
        }
        const qint32 key = scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        const bool line
            = exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, TEN_HANG, "
                                  "THUE_TTDB, LUONG, MA_DVT) VALUES (?, 'L1', 1, ?, NULL, 3, 'ZZ')"),
                   {key, QStringLiteral("=1+1")});
        return line ? key : 0;
    }

    /// Lines by pattern ('.' plain, 'T' with special consumption tax), numbered 1.., with a
    /// null other charge on every third line.
    bool lines(qint32 key, const QString &kinds)
    {
        for (int k = 1; k <= kinds.size(); ++k) {
            const bool tax = kinds.at(k - 1) == QLatin1Char('T');
            const QVariant other = k % 3 == 0 ? QVariant() : QVariant(2.5 * k);
            if (!exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, "
                                     "TEN_HANG, MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, "
                                     "TRIGIA_TT, TS_XNK, THUE_XNK, TS_TTDB, THUE_TTDB, TS_VAT, THUE_VAT, "
                                     "TYLE_THUKHAC, TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, '01012100', "
                                     "'JP', ?, 'KG', 2.5, ?, ?, 5, ?, ?, ?, 10, ?, 1, ?)"),
                      {key, QStringLiteral("L%1").arg(k), k, QStringLiteral("P%1").arg(k % 3 + 1),
                       // "Vải bông" in TCVN3.
                       QStringLiteral("V\u00b6i b\u00abng %1").arg(k), 1000.0 * k, 2500.12345 * k,
                       23000.5 * k, 1150.5 * k, tax ? QVariant(20.0) : QVariant(),
                       tax ? QVariant(4830.5 * k) : QVariant(0.0), 2898.5 * k, other})) {
                return false;
            }
        }
        return true;
    }
};

QVariant cellOf(const QString &path, int sheet, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(sheet).Range(address).Value();
}

} // namespace

/// The layout-2 export form: the annex paging and the package line as tables, golden workbooks
/// of the form on either database at the slot cases, and the export window's "In TK 79".
class LayoutTwoExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { LayoutTwoExport::setToday(QDate(2026, 3, 9)); }
    void cleanup() { LayoutTwoExport::setToday({}); }

    void annexPlaces_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("places"); // empty: every line one slot, in order
        QTest::newRow("none") << QString() << 0 << 0 << QString();
        QTest::newRow("9 rows") << repeated(".", 9) << 9 << 1 << QString();
        QTest::newRow("10 rows") << repeated(".", 10) << 10 << 2 << QString();
        QTest::newRow("18 rows") << repeated(".", 18) << 18 << 2 << QString();
        QTest::newRow("19 rows") << repeated(".", 19) << 19 << 3 << QString();
        QTest::newRow("first of nine with tax") << QStringLiteral("T........") << 10 << 2
                                                << QStringLiteral("1.0 1.2 1.3 1.4 1.5 1.6 1.7 1.8 2.0");
        QTest::newRow("eight then one with tax") << QStringLiteral("........T") << 10 << 2
                                                 << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 2.0");
        QTest::newRow("two with tax") << QStringLiteral("TT") << 4 << 1 << QStringLiteral("1.0 1.2");
        QTest::newRow("five with tax")
            << QStringLiteral("TTTTT") << 10 << 2 << QStringLiteral("1.0 1.2 1.4 1.6 2.0");
        QTest::newRow("tax in the eighth slot") << QStringLiteral(".......T.") << 10 << 2
                                                << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 2.0");
        QTest::newRow("tax in the eighth slot, last")
            << QStringLiteral(".......T") << 9 << 1 << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7");
        // A skipped slot is no row: three pages for eighteen rows.
        QTest::newRow("skipped slot")
            << QStringLiteral("........T........") << 18 << 3
            << QStringLiteral("1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 2.0 2.2 2.3 2.4 2.5 2.6 2.7 2.8 3.0");
    }
    void annexPlaces()
    {
        QFETCH(QString, lines);
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(QString, places);
        const QList<bool> two = pattern(lines);
        QCOMPARE(LayoutTwo::goodsRows(two), rows);
        const QList<AnnexPlace> got = LayoutTwo::annexPlaces(two);
        QCOMPARE(got.size(), lines.size());
        QCOMPARE(LayoutTwo::annexPages(got), pages);
        if (places.isEmpty()) {
            for (int i = 0; i < got.size(); ++i) {
                QCOMPARE(got.at(i), (AnnexPlace{i / 9 + 1, i % 9}));
            }
        } else {
            QCOMPARE(placesText(got), places);
        }
    }

    void packageText_data()
    {
        QTest::addColumn<QVariant>("soKien");
        QTest::addColumn<QVariant>("phiBH");
        QTest::addColumn<QString>("text");
        const QVariant null;
        QTest::newRow("packages") << QVariant(
            10) << null << QStringLiteral("S\u00e8 ki\u00d6n: 10;  G.W: 1.250 kg ;  N.W: 1.200 kg ;  F: 300");
        QTest::newRow("no packages") << null << null
                                     << QStringLiteral(" G.W: 1.250 kg  N.W: 1.200 kg  F: 300");
        QTest::newRow("zero packages")
            << QVariant(0) << null
            << QStringLiteral("S\u00e8 ki\u00d6n: ;  G.W: 1.250 kg ;  N.W: 1.200 kg ;  F: 300");
        QTest::newRow("insurance") << null << QVariant(12.5)
                                   << QStringLiteral(" G.W: 1.250 kg  N.W: 1.200 kg  I: 12,5 F: 300");
    }
    void packageText()
    {
        QFETCH(QVariant, soKien);
        QFETCH(QVariant, phiBH);
        QFETCH(QString, text);
        QCOMPARE(LayoutTwoExport::packageText(soKien, 1250, 1200.0, phiBH, 300), text);
    }

    void packageTextAllMissing()
    {
        const QVariant null;
        QCOMPARE(LayoutTwoExport::packageText(null, null, null, null, null), QString());
    }

    void forms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("sxxk");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("annexPages"); // 0: the first sheet holds the goods
        const struct
        {
            const char *name;
            QString lines;
            bool sxxk;
            int pages;
        } cases[] = {
            {"0", QString(), true, 0},
            {"9", repeated(".", 9), true, 0},
            {"9-plain", repeated(".", 9), false, 0},
            {"10", repeated(".", 10), true, 2},
            {"10-plain", repeated(".", 10), false, 2},
            {"first-tax", QStringLiteral("T........"), true, 2},
            {"eight-then-tax", QStringLiteral("........T"), true, 2},
            {"five-tax", QStringLiteral("TTTTT"), true, 2},
            {"18", repeated(".", 18), true, 2},
            {"19", repeated(".", 19), true, 3},
            {"skipped-slot", QStringLiteral("........T........"), true, 3},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << c.lines << c.sxxk
                    << QStringLiteral("declarations/formprints/layout2-export-%1.txt")
                           .arg(QLatin1String(c.name))
                    << c.pages;
            }
        }
    }
    void forms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, lines);
        QFETCH(bool, sxxk);
        QFETCH(QString, golden);
        QFETCH(int, annexPages);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        // Another declaration's lines stay out.
        const qint32 other = fx.declaration(4712);
        QVERIFY(other > 0 && fx.lines(other, QStringLiteral("..")));
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, lines));

        ScriptedDialogs dialogs;
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = key;
        print.isSXXK = sxxk;
        print.InTKXKKDasExcel30();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("ToKhaiHQ2X_4711.xlsx"));
        if (annexPages > 0) {
            QCOMPARE(cellOf(path, 1, QStringLiteral("U6")).toDouble(), double(annexPages));
            const int last = 36 * (annexPages - 1);
            QCOMPARE(cellOf(path, 2, QStringLiteral("J%1").arg(last + 3)).toDouble(), double(annexPages));
            QVERIFY(cellOf(path, 2, QStringLiteral("J%1").arg(last + 39)).isNull());
        } else {
            QVERIFY(cellOf(path, 1, QStringLiteral("U6")).isNull());
            QVERIFY(cellOf(path, 1, QStringLiteral("B28")).toString().isEmpty() == lines.isEmpty());
        }
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void missingValues_data() { TestDatabase::addKindRows(); }
    void missingValues()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.sparseDeclaration();
        QVERIFY(key > 0);
        ScriptedDialogs dialogs;
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = key;
        print.isSXXK = true;
        print.InTKXKKDasExcel30();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("ToKhaiHQ2X_.xlsx"));
        // Null codes give empty cells and no boxes; the agent's code is boxed trimmed.
        QVERIFY(cellOf(path, 1, QStringLiteral("F8")).isNull());
        QVERIFY(cellOf(path, 1, QStringLiteral("W20")).isNull());
        QCOMPARE(cellOf(path, 1, QStringLiteral("F21")).toString(), QStringLiteral("D"));
        QCOMPARE(cellOf(path, 1, QStringLiteral("I21")).toString(), QStringLiteral("1"));
        QVERIFY(cellOf(path, 1, QStringLiteral("AH2")).isNull());
        QVERIFY(cellOf(path, 1, QStringLiteral("R5")).isNull());
        // A name that reads as a formula stays text; a line without code starts with "/".
        QCOMPARE(cellOf(path, 1, QStringLiteral("B28")).toString(), QStringLiteral("/=1+1"));
        QVERIFY(cellOf(path, 1, QStringLiteral("AD37")).isNull());
        QCOMPARE(cellOf(path, 1, QStringLiteral("B37")).toString(), QStringLiteral("G.W: 1.250 kg  I: 12,5"));
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/formprints/layout2-export-nulls.txt"), dump));
    }

    void heldCopy_data() { TestDatabase::addKindRows(); }
    void heldCopy()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("...")));
        // The last copy of this declaration still open in the spreadsheet program.
        const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
        QVERIFY(tempts.mkpath(QStringLiteral(".")));
        QFile copy(tempts.filePath(QStringLiteral("ToKhaiHQ2X_4711.xlsx")));
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write("kept") == 4);
        copy.close();
        QFile lock(tempts.filePath(QStringLiteral(".~lock.ToKhaiHQ2X_4711.xlsx#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();

        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("H\u00b7y \u00ae\u00e3ng c\u00b8c file Excel \u00aeang m\u00eb"),
                              MsgResult::Ok);
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = key;
        print.InTKXKKDasExcel30();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("kept"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void noDeclaration_data() { TestDatabase::addKindRows(); }
    void noDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(
            QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
            MsgResult::Ok);
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = 999;
        print.InTKXKKDasExcel30();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void windowPrints_data() { TestDatabase::addKindRows(); }
    void windowPrints()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExportFixture fx(db);
        QVERIFY(fx.ready());
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        ExportFixture::fillHeader(w);
        // Twelve lines: the annex form, two pages.
        for (int k = 1; k <= 12; ++k) {
            ExportFixture::addLine(w, k % 2 == 1 ? QStringLiteral("P1") : QStringLiteral("P2"), k, 2.5);
        }
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        clsToKhaiXuatForm &c = w->objForm.get();
        QVERIFY(c.key_ToKhaiID > 0);
        QPushButton *button = w->button(QStringLiteral("inTKTT79"));
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QVERIFY2(QFileInfo(path).completeBaseName().startsWith(QStringLiteral("ToKhaiHQ2X_")),
                 qPrintable(path));
        QCOMPARE(cellOf(path, 1, QStringLiteral("U6")).toDouble(), 2.0);
        // The window's printer runs with the code in front of the goods name.
        QVERIFY2(cellOf(path, 2, QStringLiteral("B10")).toString().startsWith(QStringLiteral("P2/")),
                 qPrintable(cellOf(path, 2, QStringLiteral("B10")).toString()));
        QCOMPARE(cellOf(path, 2, QStringLiteral("A47")).toDouble(), 12.0);
        QVERIFY(cellOf(path, 2, QStringLiteral("A48")).isNull());
        QVERIFY(!QApplication::overrideCursor());
        c.isDataChanged = false;
        w->close();
    }
};

PARV_TEST(LayoutTwoExportTest)

#include "tst_layouttwoexport.moc"
