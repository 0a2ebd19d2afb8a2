#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "declarations/officialforms/clsInTKTQDT50_KD.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_shownform.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

namespace {

/// A declaration with every header box filled, goods lines from a pattern and a bill of lading
/// with containers (the third without a seal).
///
/// Goods line letters: "d" duty and VAT; "a" duty, excise, other charges and VAT; "v" VAT only;
/// "n" no amounts at all; "h" a duty of 2.5 and a VAT of 3.5.
class FiftyFixture : public DeclarationSandbox
{
public:
    explicit FiftyFixture(TestDatabase &db)
        : DeclarationSandbox(db)
    {
        m_ready
            = DeclarationSandbox::ready() && exec(QStringLiteral("DELETE FROM SCUCHQ"))
              && exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
                      {QStringLiteral("TP H\u00b6i Ph\u00dfng")})
              && exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('HQ2', ?, -1)"),
                      {QStringLiteral("Chi c\u00f4c s\u00e8 2")});
        GlobalState &g = Global::state();
        g.TenHQ = QStringLiteral("Chi c\u00f4c H\u00b6i quan 1");
        g.Key_MADN = QStringLiteral("DN0");
        g.LaDaiLy = QStringLiteral("1");
    }

    bool ready() const { return DeclarationSandbox::ready() && m_ready; }

    QVariant billOfLading(int containers)
    {
        if (!exec(QStringLiteral("INSERT INTO DVAN_DON (SO_HIEU_PTVT) VALUES ('VN-123')"))) {
            return {};
        }
        const QVariant bill = scalar(QStringLiteral("SELECT MAX(DVAN_DONID) FROM DVAN_DON"));
        for (int k = 1; k <= containers; ++k) {
            if (!exec(QStringLiteral("INSERT INTO DVAN_DON_CHI_TIET (DVan_DonID, Container_No, Seal_No) "
                                     "VALUES (?, ?, ?)"),
                      {bill, QStringLiteral("CONT%1").arg(k, 4, 10, QLatin1Char('0')),
                       k == 3 ? QVariant() : QVariant(QStringLiteral("S%1").arg(k))})) {
                return {};
            }
        }
        return bill;
    }

    qint32 declaration(const QVariant &bill, int sotk = 4711)
    {
        if (!exec(QStringLiteral(
                      "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, Ma_HQ_CK, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, "
                      "DV_DT, "
                      "_TEN_DV_L1, MA_DVUT, _TEN_DVUT, MA_DVKT, _TEN_DVKT, So_GP, Ngay_GP, Ngay_HHGP, SO_HD, "
                      "NGAY_HD, NGAY_HHHD, SO_HDTM, NGAY_HDTM, VAN_DON, NGAY_VANDON, NUOC_XK, CANGNN, MA_CK, "
                      "MA_PTVT, TEN_PTVT, DVan_DonID, NGAYDEN, MA_GH, MA_NT, MA_PTTT, TYGIA_VND, DeXuatKhac, "
                      "SO_KIEN, TR_LUONG, _TR_LUONG_Net) VALUES ('DN1', 'HQ1', 'HQ2', 'NSX01', 2026, ?, 'N', "
                      "?, "
                      "?, ?, 'UT1', ?, 'DL9', 'Dai ly', 'GP1', ?, ?, 'HD1', ?, ?, 'TM1', ?, 'BL1', ?, 'JP', "
                      "'Osaka', 'C01', '1', 'Vessel', ?, ?, 'CIF', 'USD', 'TTR', 23456.781256, ?, 12, "
                      "1250.5, 1200)"),
                  {sotk, QDateTime(QDate(2026, 3, 5), QTime(9, 7, 5)), QStringLiteral("Exporter\r\nJapan"),
                   QStringLiteral("C\u00abng ty 1\r\nH\u00b6i Ph\u00dfng"),
                   QStringLiteral("\u00f1y th\u00b8c"), QDate(2026, 1, 2), QDate(2026, 12, 31),
                   QDate(2026, 1, 3), QDate(2027, 1, 3), QDate(2026, 2, 4), QDate(2026, 3, 1), bill,
                   QDate(2026, 3, 4), QStringLiteral("Ghi ch\u00f3")})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// No number, registration date, packages, gross weight, entrusting enterprise or bill of
    /// lading; a net weight of 0; an agent.
    qint32 declarationWithNulls()
    {
        if (!exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, MA_DVKT, "
                                 "_TEN_DVKT, TR_LUONG, _TR_LUONG_Net) VALUES ('DN1', 'HQ1', 'NSX01', 2026, "
                                 "null, 'N', 'DL9', ?, null, 0)"),
                  {QStringLiteral("\u00a7\u00b9i l\u00fd\r\nH\u00b6i Ph\u00dfng")})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    bool lines(qint32 key, const QString &pattern)
    {
        for (int k = 1; k <= pattern.size(); ++k) {
            const QChar kind = pattern.at(k - 1);
            const bool half = kind == QLatin1Char('h');
            const bool all = kind == QLatin1Char('a');
            const bool duty = all || kind == QLatin1Char('d');
            const bool vat = duty || kind == QLatin1Char('v');
            const bool none = kind == QLatin1Char('n');
            const QVariant null;
            const auto when = [&null](bool on, double value) { return on ? QVariant(value) : null; };
            // Stored out of order: the form lists them by their numbers.
            if (!exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, "
                                     "TEN_HANG, MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, "
                                     "TRIGIA_TT, TS_XNK, THUE_XNK, TS_TTDB, THUE_TTDB, TS_VAT, THUE_VAT, "
                                     "TYLE_THUKHAC, TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, '52081100', 'JP', "
                                     "?, 'KG', 2.123456, ?, ?, 5, ?, 20, ?, 10, ?, 1, ?)"),
                      {key, QStringLiteral("L%1").arg(k), pattern.size() + 1 - k,
                       k % 2 ? QStringLiteral("NPL%1").arg(k) : QString(),
                       QStringLiteral("V\u00b6i b\u00abng %1").arg(k), 10.0 * k,
                       none ? null : QVariant(25.25 * k), none ? null : QVariant(575000.0 * k),
                       half ? QVariant(2.5) : when(duty, 28750.5 * k), when(all, 120000.0 * k),
                       half ? QVariant(3.5) : when(vat, 71875.5 * k), when(all, 5750.0 * k)})) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_ready = false;
};

// Prints `key` and answers the shown copy's path ("" when nothing was shown).
QString printed(qint32 key, const QString &programCode, ScriptedDialogs &dialogs)
{
    clsInTKTQDT50_KD print;
    print.key_ToKhaiID = QString::number(key);
    print.KEY_CHUONG_TRINH = programCode;
    print.InTKNKKDasExcel50();
    return dialogs.openedDocuments().size() == 1 ? dialogs.openedDocuments().constFirst() : QString();
}

} // namespace

/// The layout-50 import form: golden workbooks over goods lines x containers from either
/// database, with the first sheet's line and taxes, the annex pages both share, the half-to-even
/// tax total and empty columns, and the boxes a fault would show.
class LayoutFiftyImportTest : public QObject
{
    Q_OBJECT

private slots:
    void form_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("containers");
        QTest::addColumn<QString>("annexCount");
        QTest::addColumn<QList<int>>("visible");
        struct Case
        {
            const char *name;
            const char *pattern;
            int containers;
            const char *annexCount;
            QList<int> visible;
        };
        const QList<Case> cases{
            {"0x0", "", 0, "0", {1}},          {"1x4", "a", 4, "0", {1}},
            {"1x5", "d", 5, "0", {1, 2}},      {"2x0", "dv", 0, "1", {1, 2}},
            {"3x4", "dan", 4, "1", {1, 2}},    {"4x6", "dadv", 6, "2", {1, 2}},
            {"6x0", "dddddd", 0, "2", {1, 2}}, {"7x9", "dadvdnd", 9, "3", {1, 2}},
            {"half-even", "h", 0, "0", {1}},   {"nulls", "n", -1, "0", {1}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.name) << QString::fromLatin1(c.pattern) << c.containers
                    << QString::fromLatin1(c.annexCount) << c.visible;
            }
        }
    }
    void form()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(int, containers);
        QFETCH(QString, annexCount);
        QFETCH(QList<int>, visible);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FiftyFixture fx(db);
        QVERIFY(fx.ready());
        // Another declaration's lines and containers stay out.
        const qint32 other = fx.declaration(fx.billOfLading(3), 4710);
        QVERIFY(other > 0 && fx.lines(other, QStringLiteral("dd")));
        const qint32 key
            = containers < 0 ? fx.declarationWithNulls() : fx.declaration(fx.billOfLading(containers));
        QVERIFY(key > 0 && fx.lines(key, pattern));

        ScriptedDialogs dialogs;
        const QString path = printed(key, QStringLiteral("SXXK"), dialogs);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).fileName(), containers < 0 ? QStringLiteral("ToKhaiHQ4N_.xlsx")
                                                            : QStringLiteral("ToKhaiHQ4N_4711.xlsx"));
        QVERIFY(!QApplication::overrideCursor());

        Shown shown(path);
        QCOMPARE(shown.text(1, "AC8"), annexCount);
        QCOMPARE(shown.visibleSheets(3), visible);

        const QString dump = dumpOf(path);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/officialforms/fifty-import-%1.txt").arg(name), dump));
    }

    // The first sheet's line, taxes and totals, named where a fault would show.
    void firstSheet_data() { TestDatabase::addKindRows(); }
    void firstSheet()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FiftyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(fx.billOfLading(4));
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("a")));
        // A stored note that looks like a formula stays text.
        QVERIFY(fx.exec(QStringLiteral("UPDATE DTOKHAIMD SET DeXuatKhac = '=1+1' WHERE _DToKhaiMDID = ?"),
                        {key}));
        ScriptedDialogs dialogs;
        const QString path = printed(key, QStringLiteral("SXXK"), dialogs);
        QVERIFY(!path.isEmpty());
        Shown shown(path);
        QCOMPARE(shown.text(1, "B53"), QStringLiteral("=1+1"));
        QCOMPARE(shown.text(1, "G15"), QStringLiteral("D  N  1  "));
        QCOMPARE(shown.text(1, "T19"), QStringLiteral("Vessel\\VN-123"));
        QCOMPARE(shown.text(1, "Y7"), QStringLiteral("05/03/2026 09:07:05"));
        QCOMPARE(shown.text(1, "AE21"), QStringLiteral("23.456,7813"));
        // Own enterprise differs from the current one; the entrusting enterprise, not the agent.
        QCOMPARE(shown.text(1, "G18"), QStringLiteral("UT1"));
        QCOMPARE(shown.text(1, "B17"), QStringLiteral("\u1ee7y th\u00e1c"));
        QCOMPARE(shown.text(1, "G21"), QString());
        QCOMPARE(shown.text(1, "C24"), QStringLiteral("NPL1:V\u1ea3i b\u00f4ng 1"));
        QCOMPARE(shown.text(1, "AE24"), QStringLiteral("2,1235"));
        QCOMPARE(shown.text(1, "AH24"), QStringLiteral("25,25"));
        QCOMPARE(shown.text(1, "N27"), QStringLiteral("575.000"));
        QCOMPARE(shown.text(1, "N28"), QStringLiteral("603.751"));
        QCOMPARE(shown.text(1, "Z29"), QStringLiteral("5.750"));
        QCOMPARE(shown.text(1, "N30"), QStringLiteral("729.501"));
        // Duty 28,750.5 and VAT 71,875.5 go half to even: 28,750 and 71,876.
        QCOMPARE(shown.text(1, "L31"), QStringLiteral("226.376"));
        QCOMPARE(shown.text(1, "B38"), QStringLiteral("4"));
        QCOMPARE(shown.text(1, "C37"), QStringLiteral("CONT0003/"));
        QCOMPARE(shown.text(1, "B33"),
                 QStringLiteral("T\u1ed5ng s\u1ed1 ki\u1ec7n: 12; G.W: 1.250,5 kg; N.W 1.200 kg"));
    }

    // The annex pages: line 4 and containers 5 and 6 on page 2, its header, the breaks.
    void annexPages_data() { TestDatabase::addKindRows(); }
    void annexPages()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FiftyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(fx.billOfLading(6));
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("dadv")));
        ScriptedDialogs dialogs;
        const QString path = printed(key, QStringLiteral("GC"), dialogs);
        QVERIFY(!path.isEmpty());
        Shown shown(path);
        QCOMPARE(shown.text(1, "C24"),
                 QStringLiteral("(Chi ti\u1ebft h\u00e0ng theo ph\u1ee5 l\u1ee5c \u0111\u00ednh k\u00e8m)"));
        QCOMPARE(shown.text(1, "C36"),
                 QStringLiteral("Container: chi ti\u1ebft ph\u1ee5 l\u1ee5c \u0111\u00ednh k\u00e8m"));
        QCOMPARE(shown.text(1, "B35"), QString());
        QCOMPARE(shown.text(1, "B24"), QString());
        // Page 1: both passes head it.
        QCOMPARE(shown.text(2, "B4"), QStringLiteral("Chi c\u1ee5c H\u1ea3i quan 1"));
        QCOMPARE(shown.text(2, "K3"), QStringLiteral("Chi c\u1ee5c H\u1ea3i quan 1"));
        QCOMPARE(shown.text(2, "K4"), QStringLiteral("Chi c\u1ee5c s\u1ed1 2"));
        QCOMPARE(shown.text(2, "W3"), QStringLiteral("1"));
        QCOMPARE(shown.text(2, "AD3"), QStringLiteral("4711"));
        // Lines by their numbers: the last stored comes first; odd ones have a code.
        QCOMPARE(shown.text(2, "B9"), QStringLiteral("1"));
        QCOMPARE(shown.text(2, "C9"), QStringLiteral("V\u1ea3i b\u00f4ng 4"));
        QCOMPARE(shown.text(2, "C19"), QStringLiteral("NPL3:V\u1ea3i b\u00f4ng 3"));
        // Line 2 ("d"): no other charges, its row as drawn.
        QCOMPARE(shown.text(2, "X24"), QString());
        QCOMPARE(shown.text(2, "A24"), QStringLiteral("Thu kh\u00e1c"));
        // Line 3 ("a"): the other charges' row and the line's tax total.
        QCOMPARE(shown.text(2, "K34"), QStringLiteral("1.150.000"));
        QCOMPARE(shown.text(2, "X34"), QStringLiteral("11.500"));
        QCOMPARE(shown.text(2, "X36"), QStringLiteral("452.752"));
        // Page 2 from the blank page, line 4 and containers 5 and 6 on it.
        QCOMPARE(shown.text(2, "W54"), QStringLiteral("2"));
        QCOMPARE(shown.text(2, "B55"), QStringLiteral("Chi c\u1ee5c H\u1ea3i quan 1"));
        QCOMPARE(shown.text(2, "B57"), QStringLiteral("Chi c\u1ee5c s\u1ed1 2"));
        QCOMPARE(shown.text(2, "V56"), QStringLiteral("05/03/2026 09:07:05"));
        QCOMPARE(shown.text(2, "W98"), todayLine());
        QCOMPARE(shown.text(2, "B60"), QStringLiteral("4"));
        QCOMPARE(shown.text(2, "C60"), QStringLiteral("NPL1:V\u1ea3i b\u00f4ng 1"));
        QCOMPARE(shown.text(2, "B90"), QStringLiteral("5"));
        QCOMPARE(shown.text(2, "C91"), QStringLiteral("CONT0006/S6"));
        QCOMPARE(shown.text(2, "B92"), QString());
        QCOMPARE(shown.text(2, "C41"), QStringLiteral("CONT0003/"));
        QCOMPARE(shown.book->Worksheets(2).HPageBreaks().Count(), 1);
        QCOMPARE(shown.book->Worksheets(2).HPageBreaks().Item(1).Row(), 52);
        QCOMPARE(shown.book->Worksheets(2).VPageBreaks().Count(), 1);
    }

    // "CT" adds the delivery contract and replaces the notes; a program code outside the four
    // prints the description alone.
    void programCode_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("programCode");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const char *code : {"CT", "CX", "KD"}) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(code)))
                    << kind << QString::fromLatin1(code);
            }
        }
    }
    void programCode()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, programCode);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FiftyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(QVariant());
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("d")));
        QVERIFY(fx.exec(
            QStringLiteral("UPDATE DTOKHAIMD SET SO_HD_CT = 'G7', NGAY_HD_CT = ?, NGAY_HHHD_CT = ?, "
                           "MA_NGUOI_CHI_DINH_CT = 'CD1', TEN_NGUOI_CHI_DINH_CT = 'Ben A', "
                           "DIA_DIEM_GIAO_HANG = 'Kho', NGAY_GIAO_HANG = null WHERE _DToKhaiMDID = ?"),
            {QDate(2026, 2, 1), QDate(2026, 8, 1), key}));
        ScriptedDialogs dialogs;
        const QString path = printed(key, programCode, dialogs);
        QVERIFY(!path.isEmpty());
        Shown shown(path);
        const bool ct = programCode == QLatin1String("CT");
        QCOMPARE(shown.text(1, "B41"),
                 ct ? QStringLiteral(
                     "H\u1ee3p \u0111\u1ed3ng giao:G7\nNg\u00e0y h\u1ee3p \u0111\u1ed3ng giao: "
                     "01/02/2026\nNg\u00e0y h\u1ebft h\u1ea1n h\u1ee3p \u0111\u1ed3ng giao: 01/08/2026")
                    : QString());
        QCOMPARE(shown.text(1, "B53"),
                 ct ? QStringLiteral(
                     "M\u00e3 ng\u01b0\u1eddi ch\u1ec9 \u0111\u1ecbnh giao h\u00e0ng: CD1; "
                     "T\u00ean ng\u01b0\u1eddi ch\u1ec9 \u0111\u1ecbnh giao h\u00e0ng: Ben A\n"
                     "\u0110\u1ecba \u0111i\u1ec3m giao h\u00e0ng: Kho; Ng\u00e0y giao h\u00e0ng: ; "
                     "(Ghi ch\u00fa)")
                    : QStringLiteral("Ghi ch\u00fa"));
        // A program code outside the four: the description alone.
        QCOMPARE(shown.text(1, "C24"), programCode != QLatin1String("KD")
                                           ? QStringLiteral("NPL1:V\u1ea3i b\u00f4ng 1")
                                           : QStringLiteral("V\u1ea3i b\u00f4ng 1"));
        // Without a bill of lading: the transport's name and "\".
        QCOMPARE(shown.text(1, "T19"), QStringLiteral("Vessel\\"));
    }

    // Pages past 642 (rows beyond 32,767) take their lines and headers.
    void pagesPastRow32767_data() { TestDatabase::addKindRows(); }
    void pagesPastRow32767()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FiftyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(QVariant());
        QVERIFY(key > 0 && fx.lines(key, QString(1928, QLatin1Char('d'))));
        ScriptedDialogs dialogs;
        const QString path = printed(key, QStringLiteral("SXXK"), dialogs);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(!path.isEmpty());
        Shown shown(path);
        QCOMPARE(shown.text(1, "AC8"), QStringLiteral("643"));
        // Line 1,927 opens page 643 (from row 32,743), line 1,928 follows.
        QCOMPARE(shown.text(2, "W32745"), QStringLiteral("643"));
        QCOMPARE(shown.text(2, "W32789"), todayLine());
        QCOMPARE(shown.text(2, "B32751"), QStringLiteral("1927"));
        QCOMPARE(shown.text(2, "B32761"), QStringLiteral("1928"));
        QCOMPARE(shown.text(2, "X32768"), QStringLiteral("100.626"));
        QCOMPARE(shown.book->Worksheets(2).HPageBreaks().Count(), 642);
    }

    // A statement of the filling that fails ends the print: told, nothing shown, the pointer back.
    void failingStatementEndsThePrint_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("table");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(" goods")))
                << kind << QStringLiteral("DHANGMDDK");
            QTest::newRow(qPrintable(kindName + QStringLiteral(" containers")))
                << kind << QStringLiteral("DVAN_DON_CHI_TIET");
        }
    }
    void failingStatementEndsThePrint()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, table);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FiftyFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(fx.billOfLading(5));
        QVERIFY(key > 0 && fx.lines(key, QStringLiteral("dd")));
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE ") + table));
        ScriptedDialogs dialogs;
        // The statement is told where it failed, then the print's own notice of the same failure.
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        dialogs.expectMessage({}, MsgResult::Ok);
        dialogs.expectMessage(QStringLiteral("Object was closed"), MsgResult::Ok);
        QCOMPARE(printed(key, QStringLiteral("SXXK"), dialogs), QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(LayoutFiftyImportTest)
#include "tst_layoutfiftyimport.moc"
