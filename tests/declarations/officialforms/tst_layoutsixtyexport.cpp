#include "../tst_exportfixture.h"
#include "../tst_finderopening.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/finder/frmFindTK2002.h"
#include "declarations/officialforms/LayoutSixtyExport.h"
#include "declarations/officialforms/clsInTKTQDT60_KTX.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The small year whose bills of lading give the form's road cases.
constexpr quint32 kContainerYear = 4824;

constexpr qint32 kBill = 900;

/// Export declarations with every box the form prints, their goods lines and the containers of
/// their bill of lading; the declaring enterprise is another's, whose agent the user is.
class FormFixture : public DeclarationSandbox
{
public:
    explicit FormFixture(TestDatabase &db)
        : DeclarationSandbox(db)
    {
        GlobalState &g = Global::state();
        g.Key_MADNCurr = QStringLiteral("DN2");
        // "Công ty Hai" in TCVN3.
        g.Key_TenDNCurr = QStringLiteral("C\u00abng ty Hai");
        g.LaDaiLy = QStringLiteral("1");
        m_ready = m_ready
                  && exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
                          {QStringLiteral("H\u00b6i Ph\u00dfng")});
    }

    bool ready() const { return m_ready && DeclarationSandbox::ready(); }

    qint32 declaration(bool grossWeight = true, const QVariant &sotk = 4711)
    {
        if (!exec(QStringLiteral(
                      "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, _SoTN, "
                      "_NGAYTN, "
                      "DV_DT, MA_MID, _DV_DT_L2, MA_DVUT, _TEN_DVUT, MA_DVKT, _TEN_DVKT, So_GP, Ngay_GP, "
                      "Ngay_HHGP, So_HD, Ngay_HD, Ngay_HHHD, _TEN_DV_L1, SO_HDTM, NGAY_HDTM, NUOC_NK, MA_CK, "
                      "MA_GH, Ma_NT, MA_PTTT, TYGIA_VND, DeXuatKhac, PLUONG, HuongDanPL, Phi_VC, TR_LUONG, "
                      "_TR_LUONG_Net, SO_KIEN, SO_CONTAINER, SO_CONTAINER40, SO_CONTAINER45, DVan_DonID, "
                      "SO_HD_CT, NGAY_HD_CT, NGAY_HHHD_CT, MA_NGUOI_CHI_DINH_CT, TEN_NGUOI_CHI_DINH_CT, "
                      "DIA_DIEM_GIAO_HANG, NGAY_GIAO_HANG) "
                      "VALUES ('DN2', 'HQ1', 'XSX01', 2026, ?, 'X', ?, 77, ?, ?, 'MID1', 'JP0001', 'DN3', ?, "
                      "' DL01 ', 'Dai ly 1', 'GP1', ?, ?, 'HD1', ?, ?, ?, 'INV-7', ?, 'JP', 'C01', 'FOB', "
                      "'USD', 'TTR', 23456.78905, ?, 'Vang ', NULL, 150, ?, 1200, 10, 2, 0, 1, ?, 'HDN1', ?, "
                      "?, 'NCD1', 'Nguoi chi dinh', 'Kho 3', ?)"),
                  {sotk, QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15)), QDate(2026, 3, 4),
                   QStringLiteral("Importer\r\nTokyo"), QStringLiteral("Uy thac 3"), QDate(2026, 1, 2),
                   QDate(2026, 12, 31), QDate(2026, 1, 5), QDate(2027, 1, 5),
                   // "Công ty Hai" in TCVN3.
                   QStringLiteral("C\u00abng ty Hai"), QDate(2026, 3, 1), QStringLiteral("\nGhi chu"),
                   grossWeight ? QVariant(1250.5) : QVariant(), kBill, QDate(2026, 2, 1), QDate(2026, 8, 1),
                   QDate(2026, 3, 20)})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// Lines 1..n, stored last first so that their numbers order them.
    bool lines(qint32 key, int n)
    {
        for (int k = n; k >= 1; --k) {
            const bool hts = k % 2 == 1;
            if (!exec(
                    QStringLiteral(
                        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, MA_HTS, "
                        "LUONG_HTS, MA_DVT_HTS, MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, "
                        "TRIGIA_TT, TS_XNK, THUE_XNK, TS_VAT, THUE_VAT, TYLE_THUKHAC, TRIGIA_THUKHAC, TS_MT, "
                        "THUE_MT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'JP', ?, 'KG', ?, ?, ?, ?, ?, 10, ?, 1, "
                        "?, 5, ?)"),
                    {key, QStringLiteral("L%1").arg(k), k, QStringLiteral("P%1").arg(k % 3 + 1),
                     // "Vải bông" in TCVN3.
                     QStringLiteral("V\u00b6i b\u00abng %1").arg(k),
                     hts ? QVariant(QStringLiteral("H%1").arg(k)) : QVariant(),
                     hts ? QVariant(2.0 * k) : QVariant(), hts ? QVariant(QStringLiteral("CAI")) : QVariant(),
                     QStringLiteral("6204%1").arg(k, 4, 10, QLatin1Char('0')), 10.0 * k,
                     k % 4 == 0 ? 0.0 : 2.5,
                     // A line without declared value counts nothing in the totals.
                     k % 5 == 0 ? QVariant() : QVariant(25.12345 * k), 23000.5 * k, k % 3 == 0 ? 0.0 : 2.0,
                     k % 3 == 0 ? QVariant(0.0) : QVariant(460.51 * k), 10.5 * k,
                     k % 2 == 0 ? QVariant(230.5 * k) : QVariant(), k == 2 ? QVariant(99.5) : QVariant()})) {
                return false;
            }
        }
        return true;
    }

    /// Containers 1..c of the bill, stored last first under keys that order them; some without
    /// weights, some without the gross weight.
    bool containers(int c)
    {
        if (!exec(QStringLiteral(
                      "INSERT INTO DVAN_DON (DVAN_DONID, SO_HIEU_PTVT) VALUES (?, 'VN01'), (?, 'VN02')"),
                  {kBill, kBill + 1})
            // Another bill's container stays out.
            || !exec(QStringLiteral("INSERT INTO DVAN_DON_CHI_TIET (DVan_Don_Chi_TietID, DVan_DonID, "
                                    "Container_No, Seal_No) VALUES (1, ?, 'OTHER', 'X')"),
                     {kBill + 1})) {
            return false;
        }
        for (int k = c; k >= 1; --k) {
            const bool noWeights = k % 7 == 3;
            const bool noGross = k % 7 == 5;
            if (!exec(QStringLiteral(
                          "INSERT INTO DVAN_DON_CHI_TIET (DVan_Don_Chi_TietID, DVan_DonID, "
                          "Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {100 + k, kBill, QStringLiteral("CONT%1").arg(k, 4, 10, QLatin1Char('0')),
                       QStringLiteral("S%1").arg(k), 10 * k,
                       noWeights || noGross ? QVariant() : QVariant(1000.5 * k),
                       noWeights ? QVariant() : QVariant(900.25 * k),
                       // "Kho Hải Phòng" in TCVN3.
                       QStringLiteral("Kho H\u00b6i Ph\u00dfng")})) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_ready = true;
};

QVariant cellOf(const QString &path, int sheet, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(sheet).Range(address).Value();
}

} // namespace

/// The layout-60 export form: golden workbooks over goods lines x containers on either database,
/// the cells the annex pages put each line and container in, and the window's "In TK 15".
class LayoutSixtyExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { LayoutSixtyExport::setToday(QDate(2026, 3, 9)); }
    void cleanup() { LayoutSixtyExport::setToday({}); }

    void forms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("containers");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("grossWeight");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QStringList>("cells"); // "sheet!address=value"; an empty value: empty cell
        const struct
        {
            const char *name;
            int lines;
            int containers;
            const char *code;
            bool gross;
            QList<const char *> cells; // UTF-8
        } cases[] = {
            {"0x0", 0, 0, "SXXK", true, {"1!AC8=0", "1!B24=", "1!C41="}},
            {"3x4", 3, 4, "SXXK", true, {"1!B28=3", "1!B35=", "1!B44=4", "1!C41=CONT0001/S1", "1!AC8=0"}},
            {"3x4-ct", 3, 4, "CT", true, {"1!B28=3"}},
            {"3x4-plain", 3, 4, "KD", true, {"1!C24=V\u1ea3i b\u00f4ng 1"}},
            {"3x0-no-gross", 3, 0, "SXXK", false, {"1!V45= kg/1.200 kg"}},
            {"4x0", 4, 0, "SXXK", true, {"1!AC8=1", "2!B17=4", "2!B31=4", "2!V5=1", "1!B24="}},
            {"7x7", 7, 7, "SXXK", true, {"1!AC8=1", "2!B23=7", "2!B44=7", "2!B55="}},
            {"8x0",
             8,
             0,
             "SXXK",
             true,
             {"1!AC8=2", "2!B64=8", "2!B81=8", "2!V58=2", "2!AD58=4711", "2!B59=Chi cuc 1",
              "2!W101=Ng\u00e0y 9 th\u00e1ng 3 n\u0103m 2026"}},
            {"8x5", 8, 5, "SXXK", true, {"1!AC8=2", "2!B42=5", "2!B43=", "2!B91=", "4!B12=5", "4!B13="}},
            {"8x20",
             8,
             20,
             "SXXK",
             true,
             {"1!AC8=3", "2!B38=1", "2!B44=7", "2!B91=8", "2!B97=14", "2!B144=15", "2!B149=20",
              "2!B150=", "2!V111=3"}},
            {"2x6",
             2,
             6,
             "SXXK",
             true,
             {"1!AC8=1", "2!V5=1", "2!B6=Chi cuc 1", "2!B43=6",
              "1!C41=Container: chi ti\u1ebft ph\u1ee5 l\u1ee5c \u0111\u00ednh k\u00e8m"}},
            {"0x26",
             0,
             26,
             "SXXK",
             true,
             {"1!AC8=4", "4!B40=", "4!B47=26", "4!D47=CONT0026", "4!J42=C\u00f4ng ty Hai", "4!G43=DN2",
              "4!G44=4711", "4!W44=05/03/2026 09:30:15"}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QStringList cells;
                for (const char *cell : c.cells) {
                    cells << QString::fromUtf8(cell);
                }
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << c.lines << c.containers << QString::fromLatin1(c.code) << c.gross
                    << QStringLiteral("declarations/officialforms/sixty-export-%1.txt")
                           .arg(QLatin1String(c.name))
                    << cells;
            }
        }
    }
    void forms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, lines);
        QFETCH(int, containers);
        QFETCH(QString, code);
        QFETCH(bool, grossWeight);
        QFETCH(QString, golden);
        QFETCH(QStringList, cells);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        // Another declaration's lines stay out.
        const qint32 other = fx.declaration(true, 4712);
        QVERIFY(other > 0 && fx.lines(other, 2));
        const qint32 key = fx.declaration(grossWeight);
        QVERIFY(key > 0 && fx.lines(key, lines) && fx.containers(containers));

        ScriptedDialogs dialogs;
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(key);
        print.KEY_CHUONG_TRINH = code;
        print.InTKXKKDasExcel60();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("ToKhaiHQ5X_KTX_4711"));
        for (const QString &check : cells) {
            const qsizetype bang = check.indexOf(QLatin1Char('!'));
            const qsizetype equals = check.indexOf(QLatin1Char('='));
            const int sheet = check.left(bang).toInt();
            const QString address = check.mid(bang + 1, equals - bang - 1);
            QCOMPARE(
                QStringLiteral("%1!%2=%3").arg(sheet).arg(address, cellOf(path, sheet, address).toString()),
                check);
        }
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    // Stored texts that read as formulas stay texts, on the first sheet and on the annex.
    void textsStayTexts_data() { TestDatabase::addKindRows(); }
    void textsStayTexts()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, 4) && fx.containers(5));
        QVERIFY(fx.exec(QStringLiteral("UPDATE DTOKHAIMD SET DV_DT = '=1+1', _TEN_DV_L1 = '=A1' WHERE "
                                       "_DToKhaiMDID = ?"),
                        {key}));
        QVERIFY(fx.exec(
            QStringLiteral("UPDATE DHANGMDDK SET TEN_HANG = '=SUM(B1:B2)' WHERE _DToKhaiMDID = ?"), {key}));
        QVERIFY(fx.exec(QStringLiteral("UPDATE DVAN_DON_CHI_TIET SET Seal_No = '=2*3' WHERE DVan_DonID = ?"),
                        {kBill}));
        ScriptedDialogs dialogs;
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(key);
        print.KEY_CHUONG_TRINH = QStringLiteral("KD");
        print.InTKXKKDasExcel60();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(path, 0, true);
        const struct
        {
            int sheet;
            const char *cell;
            const char *text;
        } cells[] = {
            {1, "B14", "=1+1"},          {1, "B10", "=A1"}, {2, "C11", "=SUM(B1:B2)"},
            {2, "C38", "CONT0001/=2*3"}, {4, "L8", "=2*3"},
        };
        for (const auto &c : cells) {
            WorkbookRange cell = book.Worksheets(c.sheet).Range(QLatin1String(c.cell));
            QCOMPARE(cell.Value().toString(), QString::fromLatin1(c.text));
            QVERIFY2(!cell.HasFormula(), c.cell);
        }
    }

    // The year's first export declaration of 8 lines or more, cut to 8, given a bill of lading of
    // 20 containers, found through the finder and printed by "In TK 15".
    void yearDeclaration_data() { TestDatabase::addKindRows(); }
    void yearDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(kContainerYear)));
        Sandbox fx(db, {.templates = true});
        SmallYear::logOn();
        // The year's declaration of 8 lines with a bill of 20 containers.
        const qint32 key = yearDeclarationWith(fx, QStringLiteral("X"), 8, 20);
        QVERIFY2(key > 0, "the year has a declaration of 8 lines with 20 containers");
        ScriptedDialogs dialogs;
        openThroughFinder(QStringLiteral("X"), key);
        frmToKhaiXuat *w = Forms::instance<frmToKhaiXuat>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->objForm.get().key_ToKhaiID, key);
        QPushButton *button = w->button(QStringLiteral("cmdINTK"));
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        const QString number
            = fx.scalar(QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
                  .toString();
        QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("ToKhaiHQ5X_KTX_") + number);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(cellOf(path, 1, QStringLiteral("AC8")).toString(), QStringLiteral("3"));
        QCOMPARE(cellOf(path, 2, QStringLiteral("B64")).toString(), QStringLiteral("8"));
        QCOMPARE(cellOf(path, 2, QStringLiteral("B149")).toString(), QStringLiteral("20"));
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/officialforms/sixty-export-year-8-20.txt"), dump));
        w->objForm.get().isDataChanged = false;
        w->close();
        QCOMPARE(dialogs.pending(), 0);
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
        // Nine lines: two annex pages.
        for (int k = 1; k <= 9; ++k) {
            ExportFixture::addLine(w, k % 2 == 1 ? QStringLiteral("P1") : QStringLiteral("P2"), k, 2.5);
        }
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        clsToKhaiXuatForm &c = w->objForm.get();
        QVERIFY(c.key_ToKhaiID > 0);
        QPushButton *button = w->button(QStringLiteral("cmdINTK"));
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QVERIFY2(QFileInfo(path).completeBaseName().startsWith(QStringLiteral("ToKhaiHQ5X_KTX_")),
                 qPrintable(path));
        QCOMPARE(cellOf(path, 1, QStringLiteral("AC8")).toDouble(), 2.0);
        // The window's printer runs as "SXXK": the code before the goods name.
        QVERIFY2(cellOf(path, 2, QStringLiteral("C11")).toString().startsWith(QStringLiteral("P1:")),
                 qPrintable(cellOf(path, 2, QStringLiteral("C11")).toString()));
        QCOMPARE(cellOf(path, 2, QStringLiteral("B66")).toDouble(), 9.0);
        QVERIFY(!QApplication::overrideCursor());
        c.isDataChanged = false;
        w->close();
    }
};

PARV_TEST(LayoutSixtyExportTest)

#include "tst_layoutsixtyexport.moc"
