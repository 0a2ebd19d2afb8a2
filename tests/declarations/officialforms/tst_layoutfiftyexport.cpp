#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/officialforms/LayoutFiftyExport.h"
#include "declarations/officialforms/clsInTKTQDT50_KD.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

namespace {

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
        g.LaDaiLy = QStringLiteral("1");
        m_ready
            = m_ready
              && exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
                      {QStringLiteral("H\u00b6i Ph\u00dfng")})
              && exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('HQ2', ?, -1)"),
                      // " Cửa khẩu 2 " in TCVN3, trimmed where it is printed.
                      {QStringLiteral(" C\u00f6a kh\u00c8u 2 ")});
    }

    bool ready() const { return m_ready && DeclarationSandbox::ready(); }

    qint32 declaration(const QVariant &sotk = 4711)
    {
        if (!exec(QStringLiteral(
                      "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, Ma_HQ_CK, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, "
                      "DV_DT, MA_MID, MA_DVUT, _TEN_DVUT, MA_DVKT, _TEN_DVKT, So_GP, Ngay_GP, Ngay_HHGP, "
                      "So_HD, Ngay_HD, Ngay_HHHD, _TEN_DV_L1, SO_HDTM, NGAY_HDTM, NUOC_NK, MA_CK, MA_GH, "
                      "Ma_NT, MA_PTTT, TYGIA_VND, DeXuatKhac, TR_LUONG, _TR_LUONG_Net, SO_KIEN, DVan_DonID, "
                      "SO_HD_CT, NGAY_HD_CT, NGAY_HHHD_CT, MA_NGUOI_CHI_DINH_CT, TEN_NGUOI_CHI_DINH_CT, "
                      "DIA_DIEM_GIAO_HANG, NGAY_GIAO_HANG) "
                      "VALUES ('DN2', 'HQ1', 'HQ2', 'XSX01', 2026, ?, 'X', ?, ?, 'MID1', 'DN3', ?, ' DL01 ', "
                      "'Dai ly\r\n1', 'GP1', ?, ?, 'HD1', ?, NULL, ?, 'INV-7', ?, 'JP', 'C01', 'FOB', 'USD', "
                      "'TTR', 23456.78905, ?, 1250.5, 1200, 10, ?, 'HDN1', ?, ?, 'NCD1', 'Nguoi chi dinh', "
                      "'Kho 3', ?)"),
                  {sotk, QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15)), QStringLiteral("Buyer\r\nTokyo"),
                   QStringLiteral("Uy thac\r\n3"), QDate(2026, 1, 2), QDate(2026, 12, 31), QDate(2026, 1, 5),
                   // "Công ty Hai" in TCVN3.
                   QStringLiteral("C\u00abng ty Hai"), QDate(2026, 3, 1), QStringLiteral("\nGhi chu"), kBill,
                   QDate(2026, 2, 1), QDate(2026, 8, 1), QDate(2026, 3, 20)})) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// Lines 1..n, stored last first so that their numbers order them. Duties of 2.5 and 3.5 on
    /// lines 1 and 2 (half to even: 2 and 4), none on line 3; other charges on the even lines,
    /// a negative one on line 3; taxable values with halves, which the annex rounds.
    bool lines(qint32 key, int n)
    {
        for (int k = n; k >= 1; --k) {
            const bool hts = k % 2 == 1;
            const QVariant duty = k % 4 == 1   ? QVariant(2.5 + (k / 4) * 100)
                                  : k % 4 == 2 ? QVariant(3.5)
                                  : k % 4 == 3 ? QVariant()
                                               : QVariant(460.51 * k);
            const QVariant other = k % 2 == 0 ? QVariant(230.5 * k) : k == 3 ? QVariant(-1.5) : QVariant();
            if (!exec(QStringLiteral(
                          "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                          "MA_HTS, LUONG_HTS, MA_DVT_HTS, MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, "
                          "TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_VAT, THUE_VAT, TYLE_THUKHAC, "
                          "TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'JP', ?, 'KG', ?, ?, ?, ?, ?, "
                          "10, 0, 1.5, ?)"),
                      {key, QStringLiteral("L%1").arg(k), k,
                       k % 6 == 0 ? QVariant() : QVariant(QStringLiteral("P%1").arg(k % 3 + 1)),
                       // "Vải bông" in TCVN3.
                       QStringLiteral("V\u00b6i b\u00abng %1").arg(k),
                       hts ? QVariant(QStringLiteral("H%1").arg(k)) : QVariant(),
                       hts ? QVariant(2.0 * k) : QVariant(),
                       hts ? QVariant(QStringLiteral("CAI")) : QVariant(),
                       QStringLiteral("6204%1").arg(k, 4, 10, QLatin1Char('0')), 10.0 * k, 2.123456,
                       // A line without declared value counts nothing in the totals.
                       k % 5 == 0 ? QVariant() : QVariant(25.12345 * k), 23000.25 * k, 2.5, duty, other})) {
                return false;
            }
        }
        return true;
    }

    /// Containers 1..c of the bill, stored last first under keys that order them; the third
    /// without a seal.
    bool containers(int c)
    {
        if (!exec(QStringLiteral("INSERT INTO DVAN_DON (DVAN_DONID, SO_HIEU_PTVT) VALUES (?, 'VN01'), (?, "
                                 "'VN02')"),
                  {kBill, kBill + 1})
            // Another bill's container stays out.
            || !exec(QStringLiteral("INSERT INTO DVAN_DON_CHI_TIET (DVan_Don_Chi_TietID, DVan_DonID, "
                                    "Container_No, Seal_No) VALUES (1, ?, 'OTHER', 'X')"),
                     {kBill + 1})) {
            return false;
        }
        for (int k = c; k >= 1; --k) {
            if (!exec(QStringLiteral("INSERT INTO DVAN_DON_CHI_TIET (DVan_Don_Chi_TietID, DVan_DonID, "
                                     "Container_No, Seal_No) VALUES (?, ?, ?, ?)"),
                      {100 + k, kBill, QStringLiteral("CONT%1").arg(k, 4, 10, QLatin1Char('0')),
                       k == 3 ? QVariant() : QVariant(QStringLiteral("S%1").arg(k))})) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_ready = true;
};

QString print(qint32 key, const QString &code, ScriptedDialogs &dialogs)
{
    clsInTKTQDT50_KD printer;
    printer.key_ToKhaiID = QString::number(key);
    printer.KEY_CHUONG_TRINH = code;
    printer.InTKXKKDasExcel50();
    return dialogs.openedDocuments().isEmpty() ? QString() : dialogs.openedDocuments().constLast();
}

} // namespace

/// The layout-50 export form: golden workbooks over goods lines x containers on either database,
/// the cells where a line, a container, a total or a page would show a fault, texts that stay
/// texts, and a goods or container statement that fails.
class LayoutFiftyExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { LayoutFiftyExport::setToday(QDate(2026, 3, 9)); }
    void cleanup() { LayoutFiftyExport::setToday({}); }

    void forms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("containers");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("update"); // on the printed declaration, before it prints
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QStringList>("cells"); // "sheet!address=value"; an empty value: empty cell
        const struct
        {
            const char *name;
            int lines;
            int containers;
            const char *code;
            const char *update;
            QList<const char *> cells; // UTF-8
        } cases[] = {
            {"0x0",
             0,
             0,
             "SXXK",
             "",
             {"1!AC8=0",
              "1!M36=",
              "1!AC36=",
              "1!O37=",
              "1!AG30=",
              "1!B24=",
              "1!C41=",
              "1!C24=",
              "1!B39=T\u1ed5ng s\u1ed1 ki\u1ec7n: 10; G.W: 1.250,5 kg; N.W 1.200 kg",
              "1!B6=Chi cuc 1",
              "1!B8=C\u1eeda kh\u1ea9u 2",
              "1!G12=D  N  2  ",
              "1!G18=DN3",
              "1!B17=Uy thac\n3",
              "1!G21=",
              "1!B20=",
              "1!Y48=Ng\u00e0y 9 th\u00e1ng 3 n\u0103m 2026",
              "1!X7=05/03/2026 09:30:15",
              "1!AD21=23.456,7891",
              "1!B57=Ghi chu",
              "1!B47="}},
            // Duties 2.5 and 3.5 add 2 and 4; other charges 461 and the negative -1.5 as -2.
            {"3x4",
             3,
             4,
             "SXXK",
             "",
             {"1!AC8=0", "1!M36=6", "1!AC36=459", "1!O37=465", "1!B28=3", "1!B35=3", "1!M35=",
              "1!T34=46.000,5", "1!AC34=461", "1!T35=", "1!AC35=", "1!C24=HTSH1;P2:V\u1ea3i b\u00f4ng 1",
              "1!Y24=10\n(2)", "1!AB24=Kilogram\n(Chiec)", "1!AG24=25,1235", "1!AD24=2,1235", "1!B44=4",
              "1!C43=CONT0003/", "1!C44=CONT0004/S4"}},
            {"3x4-ct",
             3,
             4,
             "CT",
             "",
             {"1!B47=H\u1ee3p \u0111\u1ed3ng nh\u1eadn: HDN1\nNg\u00e0y h\u1ee3p \u0111\u1ed3ng nh\u1eadn: "
              "01/02/2026\nNg\u00e0y h\u1ebft h\u1ea1n h\u1ee3p \u0111\u1ed3ng nh\u1eadn: 01/08/2026"}},
            // Another program code: the description alone; the agent when no one entrusted it.
            {"3x4-plain",
             3,
             4,
             "KD",
             "UPDATE DTOKHAIMD SET MA_DVUT = NULL",
             {"1!C24=V\u1ea3i b\u00f4ng 1", "1!Y24=10", "1!AB24=Kilogram", "1!B14=Buyer\nTokyo",
              "1!G18=", "1!B17=", "1!G21= DL01 ", "1!B20=Dai ly\n1"}},
            {"nulls",
             1,
             0,
             "SXXK",
             "UPDATE DTOKHAIMD SET NGAY_DK = NULL, Ngay_GP = NULL, NGAY_HDTM = NULL, SO_KIEN = NULL, "
             "TR_LUONG = NULL, MA_DVUT = NULL, MA_MID = NULL",
             {"1!X7=", "1!V11=", "1!S15=", "1!AD12=", "1!B39=N.W 1.200 kg", "1!B14=Buyer\nTokyo",
              "1!G18=", "1!G21= DL01 "}},
            // Without a bill of lading the bill's containers stay out.
            {"no-bill",
             3,
             4,
             "SXXK",
             "UPDATE DTOKHAIMD SET DVan_DonID = NULL",
             {"1!B41=", "1!C41=", "1!B28=3"}},
            // No packages counted: the label straight before its ";".
            {"packages-0",
             0,
             0,
             "SXXK",
             "UPDATE DTOKHAIMD SET SO_KIEN = 0, _TR_LUONG_Net = NULL",
             {"1!B39=T\u1ed5ng s\u1ed1 ki\u1ec7n: ; G.W: 1.250,5 kg;"}},
            {"4x0",
             4,
             0,
             "SXXK",
             "",
             {"1!AC8=1", "1!B24=", "1!B33=",
              "1!C24=(Chi ti\u1ebft h\u00e0ng theo ph\u1ee5 l\u1ee5c \u0111\u00ednh "
              "k\u00e8m)",
              "2!B16=4", "2!B30=4", "2!V4=1", "2!AD6=XSX01", "2!B5=Chi cuc 1", "2!B7=C\u1eeda kh\u1ea9u 2",
              "2!N34=1.848", "2!AB34=1.381", "2!AC24=251", "2!T28=46.001", "2!T30=92.001", "2!C27=23.000"}},
            {"7x7", 7, 7, "SXXK", "", {"1!AC8=1", "2!B22=7", "2!B33=7", "2!B43=7", "2!B63=", "1!B41="}},
            {"8x0",
             8,
             0,
             "SXXK",
             "",
             {"1!AC8=2", "2!B63=8", "2!B80=8", "2!V57=2", "2!AD57=4711", "2!B58=Chi cuc 1",
              "2!W100=Ng\u00e0y 9 th\u00e1ng 3 n\u0103m 2026", "2!N87=3.684"}},
            {"14x5", 14, 5, "SXXK", "", {"1!AC8=2", "2!B41=5", "2!B42=", "2!B75=14", "2!B86=14", "2!B90="}},
            {"15x0", 15, 0, "SXXK", "", {"1!AC8=3", "2!B116=15", "2!V110=3"}},
            {"3x5",
             3,
             5,
             "SXXK",
             "",
             {"1!AC8=0", "1!B28=3", "1!B41=",
              "1!C41=Container: chi ti\u1ebft ph\u1ee5 l\u1ee5c \u0111\u00ednh "
              "k\u00e8m",
              "2!V4=1", "2!B41=5", "2!B10=", "2!AC24="}},
            {"4x8", 4, 8, "SXXK", "", {"2!B43=7", "2!V57=2", "2!B90=8", "2!C90=CONT0008/S8", "2!B63="}},
            {"16x10", 16, 10, "SXXK", "", {"1!AC8=3", "2!B92=10", "2!B93=", "2!B145=", "2!B116=15"}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QStringList cells;
                for (const char *cell : c.cells) {
                    cells << QString::fromUtf8(cell);
                }
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << c.lines << c.containers << QString::fromLatin1(c.code)
                    << QString::fromLatin1(c.update)
                    << QStringLiteral("declarations/officialforms/fifty-export-%1.txt")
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
        QFETCH(QString, update);
        QFETCH(QString, golden);
        QFETCH(QStringList, cells);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        // Another declaration's lines stay out.
        const qint32 other = fx.declaration(4712);
        QVERIFY(other > 0 && fx.lines(other, 2));
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, lines) && fx.containers(containers));
        if (!update.isEmpty()) {
            QVERIFY(fx.exec(update + QStringLiteral(" WHERE _DToKhaiMDID = ?"), {key}));
        }

        ScriptedDialogs dialogs;
        const QString path = print(key, code, dialogs);
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("ToKhaiHQ4X_4711"));
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(path, 0, true);
        for (const QString &check : cells) {
            const qsizetype bang = check.indexOf(QLatin1Char('!'));
            const qsizetype equals = check.indexOf(QLatin1Char('='));
            const int sheet = check.left(bang).toInt();
            const QString address = check.mid(bang + 1, equals - bang - 1);
            const QString value = book.Worksheets(sheet).Range(address).Value().toString();
            QCOMPARE(QStringLiteral("%1!%2=%3").arg(sheet).arg(address, value), check);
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
        QVERIFY(fx.exec(QStringLiteral("UPDATE DTOKHAIMD SET DV_DT = '=1+1', _TEN_DV_L1 = '=A1', SOTK = NULL "
                                       "WHERE _DToKhaiMDID = ?"),
                        {key}));
        QVERIFY(fx.exec(
            QStringLiteral("UPDATE DHANGMDDK SET TEN_HANG = '=SUM(B1:B2)' WHERE _DToKhaiMDID = ?"), {key}));
        QVERIFY(fx.exec(QStringLiteral("UPDATE DVAN_DON_CHI_TIET SET Seal_No = '=2*3' WHERE DVan_DonID = ?"),
                        {kBill}));
        ScriptedDialogs dialogs;
        const QString path = print(key, QStringLiteral("KD"), dialogs);
        QCOMPARE(dialogs.messages(), QStringList());
        // A declaration without a number prints as the bare prefix.
        QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("ToKhaiHQ4X_"));
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(path, 0, true);
        const struct
        {
            int sheet;
            const char *cell;
            const char *text;
        } cells[] = {
            {1, "B14", "=1+1"},
            {1, "B10", "=A1"},
            {2, "C10", "=SUM(B1:B2)"},
            {2, "C37", "CONT0001/=2*3"},
        };
        for (const auto &c : cells) {
            WorkbookRange cell = book.Worksheets(c.sheet).Range(QLatin1String(c.cell));
            QCOMPARE(cell.Value().toString(), QString::fromLatin1(c.text));
            QVERIFY2(!cell.HasFormula(), c.cell);
        }
    }

    // A goods or container statement that fails stops the print where it failed: told once,
    // nothing shown, the pointer back.
    void statementFails_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("drop");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const char *table : {"DHANGMDDK", "DVAN_DON_CHI_TIET"}) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(table)))
                    << kind << QString::fromLatin1(table);
            }
        }
    }
    void statementFails()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, drop);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FormFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, 2));
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE ") + drop));
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"))
            .expectMessage(QStringLiteral("FROM ") + drop, MsgResult::Ok);
        QCOMPARE(print(key, QStringLiteral("SXXK"), dialogs), QString());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(LayoutFiftyExportTest)

#include "tst_layoutfiftyexport.moc"
