#include "../tst_finderopening.h"
#include "../tst_importfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "declarations/finder/frmFindTK2002.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/officialforms/clsInTKTQDT60_KTX.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_shownform.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The small year whose bills of lading give the form's road cases.
constexpr quint32 kContainerYear = 4824;

/// A bill of lading of `containers` containers: the third without weights, the second
/// without a net weight.
QVariant addBillOfLading(Sandbox &s, int containers)
{
    if (!s.exec(QStringLiteral("INSERT INTO DVAN_DON (SO_HIEU_PTVT) VALUES ('VN-123')"))) {
        return {};
    }
    const QVariant bill = s.scalar(QStringLiteral("SELECT MAX(DVAN_DONID) FROM DVAN_DON"));
    for (int k = 1; k <= containers; ++k) {
        const QVariant null;
        if (!s.exec(
                QStringLiteral("INSERT INTO DVAN_DON_CHI_TIET (DVan_DonID, Container_No, Seal_No, LUONG, "
                               "TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {bill, QStringLiteral("CONT%1").arg(k, 4, 10, QLatin1Char('0')), QStringLiteral("S%1").arg(k),
                 double(k), k == 3 ? null : QVariant(1000 + 0.5 * k),
                 k == 2 || k == 3 ? null : QVariant(900.0 + k), QStringLiteral("Kho s\u00e8 %1").arg(k)})) {
            return {};
        }
    }
    return bill;
}

/// A declaration with every header box filled, goods lines from a pattern and a bill of lading
/// with containers.
///
/// Goods line letters: "d" duty and VAT; "a" all five taxes, an alternative duty rate and an
/// alternative environment rate of 0; "v" VAT only; "n" no amounts at all.
class SixtyFixture : public DeclarationSandbox
{
public:
    explicit SixtyFixture(TestDatabase &db)
        : DeclarationSandbox(db)
    {
        m_ready
            = DeclarationSandbox::ready() && exec(QStringLiteral("DELETE FROM SCUCHQ"))
              && exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
                      {QStringLiteral("TP H\u00b6i Ph\u00dfng")})
              && exec(QStringLiteral("DELETE FROM SLOAI_CO"))
              && exec(QStringLiteral("INSERT INTO SLOAI_CO (MA_LOAI_CO, TEN_LOAI_CO) VALUES ('AJ', ?)"),
                      {QStringLiteral("\u00b8p d\u00f4ng AJ")})
              && exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('HQ2', ?, -1)"),
                      {QStringLiteral("Chi c\u00f4c s\u00e8 2")});
    }

    bool ready() const { return DeclarationSandbox::ready() && m_ready; }

    QVariant billOfLading(int containers) { return addBillOfLading(*this, containers); }

    qint32 declaration(const QVariant &thongTu, const QVariant &bill, int sotk = 4711)
    {
        if (!exec(
                QStringLiteral(
                    "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, Ma_HQ_CK, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, "
                    "_SoTN, "
                    "_NgayTN, PLUONG, HuongDanPL, DV_DT, _DV_DT_L2, _TEN_DV_L1, MA_DVUT, _TEN_DVUT, MA_DVKT, "
                    "_TEN_DVKT, So_GP, Ngay_GP, Ngay_HHGP, SO_HD, NGAY_HD, NGAY_HHHD, SO_HDTM, NGAY_HDTM, "
                    "VAN_DON, NGAY_VANDON, NUOC_XK, CANGNN, MA_CK, MA_PTVT, TEN_PTVT, DVan_DonID, NGAYDEN, "
                    "MA_GH, MA_NT, MA_PTTT, TYGIA_VND, DeXuatKhac, Phi_BH, Phi_VC, SO_KIEN, TR_LUONG, "
                    "_TR_LUONG_Net, SO_CONTAINER, SO_CONTAINER40, SO_CONTAINER45, THONG_TU) VALUES ('DN1', "
                    "'HQ1', 'HQ2', 'NSX01', 2026, ?, 'N', ?, 88, ?, 'Vang', ?, ?, 'EX 01', ?, 'UT1', ?, "
                    "'DL9', 'Dai ly', 'GP1', ?, ?, 'HD1', ?, ?, 'TM1', ?, 'BL1', ?, 'JP', 'Osaka', 'C01', "
                    "'1', "
                    "'Vessel', ?, ?, 'CIF', 'USD', 'TTR', 23456.781256, ?, 0, null, 12, 1500.5, 1400, 2, 0, "
                    "1, ?)"),
                {sotk, QDateTime(QDate(2026, 3, 5), QTime(9, 7, 5)), QDate(2026, 3, 4),
                 QStringLiteral("\nKi\u00d3m tra h\u00b5ng"), QStringLiteral("Exporter\r\nJapan"),
                 QStringLiteral("C\u00abng ty 1\r\nH\u00b6i Ph\u00dfng"), QStringLiteral("\u00f1y th\u00b8c"),
                 QDate(2026, 1, 2), QDate(2026, 12, 31), QDate(2026, 1, 3), QDate(2027, 1, 3),
                 QDate(2026, 2, 4), QDate(2026, 3, 1), bill, QDate(2026, 3, 4),
                 QStringLiteral("Ghi ch\u00f3"), thongTu})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// No number, registration date, gross weight, containers or bill of lading.
    qint32 declarationWithNulls()
    {
        if (!exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, PLUONG, "
                                 "TR_LUONG, _TR_LUONG_Net) VALUES ('DN1', 'HQ1', 'NSX01', 2026, null, 'N', "
                                 "'Xanh', null, 0)"))) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    bool lines(qint32 key, const QString &pattern)
    {
        for (int k = 1; k <= pattern.size(); ++k) {
            const QChar kind = pattern.at(k - 1);
            const bool all = kind == QLatin1Char('a');
            const bool duty = all || kind == QLatin1Char('d');
            const bool vat = duty || kind == QLatin1Char('v');
            const bool none = kind == QLatin1Char('n');
            const QVariant null;
            const auto when = [&null](bool on, double value) { return on ? QVariant(value) : null; };
            // Stored out of order: the form lists them by their numbers.
            if (!exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, "
                                     "TEN_HANG, MA_HANGKB, "
                                     "NUOC_XX, CHE_DO_UU_DAI, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, "
                                     "TS_XNK, THUE_XNK, "
                                     "TS_XNK_TD, TS_TTDB, THUE_TTDB, TS_TTDB_TD, TS_MT, THUE_MT, TS_MT_TD, "
                                     "TS_VAT, THUE_VAT, "
                                     "TYLE_THUKHAC, TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, '52081100', 'JP', "
                                     "'AJ', ?, 'KG', "
                                     "2.5, ?, ?, 5, ?, ?, 20, ?, 0, 2, ?, 0, 10, ?, 1, ?)"),
                      {key, QStringLiteral("L%1").arg(k), pattern.size() + 1 - k,
                       k % 2 ? QStringLiteral("NPL%1").arg(k) : QString(),
                       QStringLiteral("V\u00b6i b\u00abng %1").arg(k), 10.0 * k,
                       none ? null : QVariant(25.25 * k), none ? null : QVariant(575000.0 * k),
                       when(duty, 28750.5 * k), when(all, 3.0), when(all, 120000.0 * k),
                       when(all, 11500.0 * k), when(vat, 71875.5 * k), when(all, 5750.0 * k)})) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_ready = false;
};

} // namespace

/// The layout-60 import form: golden workbooks over goods lines x containers from either
/// database, with every tax, alternative rates, the THONG_TU condition and empty columns, and
/// "In TK 15" of the import window.
class LayoutSixtyImportTest : public QObject
{
    Q_OBJECT

private slots:
    void form_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("containers");
        QTest::addColumn<QVariant>("thongTu");
        QTest::addColumn<QString>("annexCount");
        QTest::addColumn<QList<int>>("visible");
        struct Case
        {
            const char *name;
            const char *pattern;
            int containers;
            QVariant thongTu;
            const char *annexCount;
            QList<int> visible;
        };
        const QList<Case> cases{
            {"every-tax", "a", 0, QVariant(), "0", {1}},
            {"every-tax-thongtu-1", "a", 2, 1, "0", {1}},
            {"vat-only-four-containers", "v", 4, 0, "0", {1}},
            {"one-line-nine-containers", "d", 9, QVariant(), "3", {1, 2, 4}},
            {"seven-lines-nine-containers", "dadvdnd", 9, QVariant(), "3", {1, 2, 4}},
            {"seven-lines-thirteen-containers", "ddddddd", 13, 1, "4", {1, 2, 4}},
            {"no-lines-five-containers", "", 5, QVariant(), "2", {1, 2, 4}},
            {"two-lines-twenty-six-containers", "ad", 26, QVariant(), "7", {1, 2, 4}},
            {"nulls", "nd", -1, QVariant(), "1", {1, 2}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.name) << QString::fromLatin1(c.pattern) << c.containers
                    << c.thongTu << QString::fromLatin1(c.annexCount) << c.visible;
            }
        }
    }
    void form()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(int, containers);
        QFETCH(QVariant, thongTu);
        QFETCH(QString, annexCount);
        QFETCH(QList<int>, visible);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SixtyFixture fx(db);
        QVERIFY(fx.ready());
        Global::state().Key_TenDNCurr = QStringLiteral("C\u00abng ty 1");
        Global::state().Key_MADN = QStringLiteral("DN0");
        Global::state().LaDaiLy = QStringLiteral("1");
        // Another declaration's lines and containers stay out.
        const qint32 other = fx.declaration(QVariant(), fx.billOfLading(3), 4710);
        QVERIFY(other > 0 && fx.lines(other, QStringLiteral("dd")));
        const qint32 key = containers < 0 ? fx.declarationWithNulls()
                                          : fx.declaration(thongTu, fx.billOfLading(containers));
        QVERIFY(key > 0 && fx.lines(key, pattern));

        ScriptedDialogs dialogs;
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(key);
        print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
        print.InTKNKKDasExcel60();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), containers < 0 ? QStringLiteral("ToKhaiHQ5N_KTX_.xlsx")
                                                            : QStringLiteral("ToKhaiHQ5N_KTX_4711.xlsx"));
        QVERIFY(!QApplication::overrideCursor());

        Shown shown(path);
        QCOMPARE(shown.text(1, "AC8"), annexCount);
        QCOMPARE(shown.visibleSheets(5), visible);

        const QString dump = dumpOf(path);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/officialforms/sixty-import-%1.txt").arg(name), dump));
    }

    // The rules the golden files hold, named where a fault would show.
    void cellsOfTheGrid_data() { TestDatabase::addKindRows(); }
    void cellsOfTheGrid()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SixtyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(0, fx.billOfLading(9));
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("dadvdnd")));
        ScriptedDialogs dialogs;
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(key);
        print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
        print.InTKNKKDasExcel60();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        Shown shown(dialogs.openedDocuments().constFirst());
        // Lines by their numbers: the last stored comes first; odd ones have a code.
        QCOMPARE(shown.text(2, "B10"), QStringLiteral("1"));
        QCOMPARE(shown.text(2, "C10"), QStringLiteral("NPL7:V\u1ea3i b\u00f4ng 7"));
        QCOMPARE(shown.text(2, "C20"), QStringLiteral("V\u1ea3i b\u00f4ng 6"));
        // The seventh line on page 3, the fourth on page 2 under its header.
        QCOMPARE(shown.text(2, "B114"), QStringLiteral("7"));
        QCOMPARE(shown.text(2, "B62"), QStringLiteral("4"));
        QCOMPARE(shown.text(2, "W56"), QStringLiteral("2"));
        QCOMPARE(shown.text(2, "B59"), QStringLiteral("Chi c\u1ee5c s\u1ed1 2"));
        QCOMPARE(shown.text(2, "B7"), QStringLiteral("Cang 1"));
        QCOMPARE(shown.text(2, "V6"), QStringLiteral("05/03/2026 09:07:05"));
        // Line 6 ("a", row 82): the alternative duty rate, the other levy on the environment row.
        QCOMPARE(shown.text(2, "U85"), QStringLiteral("3"));
        QCOMPARE(shown.text(2, "AA87"), QStringLiteral("11.500"));
        QCOMPARE(shown.text(2, "U87"), QStringLiteral("1"));
        // Containers 1 to 4 on page 1, 5 to 8 on page 2, 9 on page 3 with its page's totals.
        QCOMPARE(shown.text(2, "B40"), QStringLiteral("1"));
        QCOMPARE(shown.text(2, "T41"), QStringLiteral("1001  kg/  kg"));
        QCOMPARE(shown.text(2, "T42"), QString());
        QCOMPARE(shown.text(2, "B144"), QStringLiteral("9"));
        QCOMPARE(shown.text(2, "N148"), QStringLiteral("9"));
        QCOMPARE(shown.text(2, "V148"), QStringLiteral("1004.5 kg/909 kg"));
        QCOMPARE(shown.text(4, "B16"), QStringLiteral("9"));
        QCOMPARE(shown.text(4, "D16"), QStringLiteral("CONT0009"));
        QCOMPARE(shown.book->Worksheets(2).HPageBreaks().Count(), 2);
        QCOMPARE(shown.book->Worksheets(2).VPageBreaks().Count(), 1);
        QCOMPARE(shown.text(1, "C24"),
                 QStringLiteral("(Chi ti\u1ebft h\u00e0ng theo ph\u1ee5 l\u1ee5c \u0111\u00ednh k\u00e8m)"));
        QCOMPARE(shown.text(1, "C36"),
                 QStringLiteral("Container: chi ti\u1ebft ph\u1ee5 l\u1ee5c \u0111\u00ednh k\u00e8m"));
        QCOMPARE(shown.text(1, "C40"), QStringLiteral("Cont20: 2; Cont45: 1"));
        QCOMPARE(shown.text(1, "V40"), QStringLiteral("1.500,5 kg/1.400 kg"));
    }

    // "CT" adds the delivery contract and replaces the notes; other codes keep both boxes as drawn.
    void deliveryContract_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("programCode");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(" CT"))) << kind << QStringLiteral("CT");
            QTest::newRow(qPrintable(kindName + QStringLiteral(" KD"))) << kind << QStringLiteral("KD");
        }
    }
    void deliveryContract()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, programCode);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SixtyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(QVariant(), QVariant());
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("d")));
        QVERIFY(fx.exec(
            QStringLiteral("UPDATE DTOKHAIMD SET SO_HD_CT = 'G7', NGAY_HD_CT = ?, NGAY_HHHD_CT = ?, "
                           "MA_NGUOI_CHI_DINH_CT = 'CD1', TEN_NGUOI_CHI_DINH_CT = 'Ben A', "
                           "DIA_DIEM_GIAO_HANG = 'Kho', NGAY_GIAO_HANG = null WHERE _DToKhaiMDID = ?"),
            {QDate(2026, 2, 1), QDate(2026, 8, 1), key}));
        ScriptedDialogs dialogs;
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(key);
        print.KEY_CHUONG_TRINH = programCode;
        print.InTKNKKDasExcel60();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        Shown shown(dialogs.openedDocuments().constFirst());
        const bool ct = programCode == QLatin1String("CT");
        QCOMPARE(shown.text(1, "B41"),
                 ct ? QStringLiteral(
                     "H\u1ee3p \u0111\u1ed3ng giao:G7\nNg\u00e0y h\u1ee3p \u0111\u1ed3ng giao: "
                     "01/02/2026\nNg\u00e0y h\u1ebft h\u1ea1n h\u1ee3p \u0111\u1ed3ng giao: 01/08/2026")
                    : QString());
        QCOMPARE(shown.text(1, "B54"),
                 ct ? QStringLiteral(
                     "M\u00e3 ng\u01b0\u1eddi ch\u1ec9 \u0111\u1ecbnh giao h\u00e0ng: CD1; "
                     "T\u00ean ng\u01b0\u1eddi ch\u1ec9 \u0111\u1ecbnh giao h\u00e0ng: Ben A\n"
                     "\u0110\u1ecba \u0111i\u1ec3m giao h\u00e0ng: Kho; Ng\u00e0y giao h\u00e0ng: ; "
                     "(Ghi ch\u00fa)")
                    : QStringLiteral("Ghi ch\u00fa"));
        // A program code outside the four: the description alone.
        QCOMPARE(shown.text(1, "C24"),
                 ct ? QStringLiteral("NPL1:V\u1ea3i b\u00f4ng 1") : QStringLiteral("V\u1ea3i b\u00f4ng 1"));
    }

    // The year's first import declaration of 7 lines, given a bill of lading of 9 containers, found
    // through the finder and printed by "In TK 15".
    void yearDeclaration_data() { TestDatabase::addKindRows(); }
    void yearDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(kContainerYear)));
        Sandbox fx(db, {.templates = true});
        SmallYear::logOn();
        // The year's declaration of 7 lines with a bill of 9 containers.
        const qint32 key = yearDeclarationWith(fx, QStringLiteral("N"), 7, 9);
        QVERIFY2(key > 0, "the year has a declaration of 7 lines with 9 containers");
        ScriptedDialogs dialogs;
        openThroughFinder(QStringLiteral("N"), key);
        frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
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
        QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("ToKhaiHQ5N_KTX_") + number);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(Shown(path).text(1, "AC8"), QStringLiteral("3"));
        const QString dump = dumpOf(path);
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/officialforms/sixty-import-year-7-9.txt"), dump));
        w->objForm.get().isDataChanged = false;
        w->close();
        QCOMPARE(dialogs.pending(), 0);
    }

    // A statement of the filling that fails ends the print: told, nothing shown, the pointer back.
    void failingContainersEndThePrint_data() { TestDatabase::addKindRows(); }
    void failingContainersEndThePrint()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SixtyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(QVariant(), fx.billOfLading(5));
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("dd")));
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE DVAN_DON_CHI_TIET")));
        ScriptedDialogs dialogs;
        // The statement is told where it failed, then the print's own notice of the same failure.
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        dialogs.expectMessage({}, MsgResult::Ok);
        dialogs.expectMessage(QStringLiteral("Object was closed"), MsgResult::Ok);
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(key);
        print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
        print.InTKNKKDasExcel60();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void windowButtonPrints_data() { TestDatabase::addKindRows(); }
    void windowButtonPrints()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        DeclarationFixture::fillHeader(w);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 10, 2.5);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        QVERIFY(w->objForm.get().key_ToKhaiID > 0);
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("clsInTKTQDT60_KTX")));
        QPushButton *button = w->button(QStringLiteral("cmdINTK"));
        QVERIFY(button->isEnabled());
        const QStringList before = dialogs.messages();
        button->click();
        QCOMPARE(dialogs.messages(), before);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("ToKhaiHQ5N_KTX_")), qPrintable(path));
        Shown shown(path);
        // The window's program code: the line's code before its name.
        QVERIFY2(shown.text(1, "C24").startsWith(QStringLiteral("A:")), qPrintable(shown.text(1, "C24")));
        QCOMPARE(shown.text(1, "B24"), QStringLiteral("1"));
        QCOMPARE(shown.text(1, "C40"), QStringLiteral("Cont20: 1; Cont40: 2"));
        QVERIFY(!QApplication::overrideCursor());
        w->close();
    }
};

PARV_TEST(LayoutSixtyImportTest)
#include "tst_layoutsixtyimport.moc"
