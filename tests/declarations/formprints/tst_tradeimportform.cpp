#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/WorkbookPrint.h"
#include "common/core/ErrorText.h"
#include "declarations/formprints/TradeImportForm.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "tst_formfailures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {

const QDate kToday(2026, 3, 5);

QStringList cellList(const char *cells)
{
    return QString::fromLatin1(cells).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QVariant t(const char *text)
{
    return QString::fromUtf8(text);
}

/// A full declaration header and goods lines that vary every rule of the form.
class TradeFixture : public DeclarationSandbox
{
public:
    explicit TradeFixture(TestDatabase &db)
        : DeclarationSandbox(db)
    {
        // The office's name begins with the word the form leaves out; the type has its short name.
        m_named = exec(QStringLiteral("UPDATE SHAIQUAN SET Ten_HQ = ? WHERE MA_HQ = 'HQ1'"),
                       {QStringLiteral("Chi c\u00f4c H\u00b6i quan 1")})
                  && exec(QStringLiteral("UPDATE SLHINHMD SET Ten_VT = ?"), {QStringLiteral("Nh\u00cbp KD")})
                  && exec(QStringLiteral("DELETE FROM SCUCHQ"))
                  && exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
                          {QStringLiteral("C\u00f4c H\u00b6i quan 1")});
    }
    bool named() const { return ready() && m_named; }

    qint32 declaration(const QString &number = QStringLiteral("123"))
    {
        return insertDeclaration(
            {QStringLiteral("MA_DV"),         QStringLiteral("MA_HQ"),       QStringLiteral("MA_LH"),
             QStringLiteral("NAMDK"),         QStringLiteral("SOTK"),        QStringLiteral("_XorN"),
             QStringLiteral("NGAY_DK"),       QStringLiteral("SoHSTK"),      QStringLiteral("_TEN_DV_L1"),
             QStringLiteral("SO_GP"),         QStringLiteral("Ngay_GP"),     QStringLiteral("SO_HD"),
             QStringLiteral("NGAY_HD"),       QStringLiteral("DV_DT"),       QStringLiteral("SO_HDTM"),
             QStringLiteral("NGAY_HDTM"),     QStringLiteral("TEN_PTVT"),    QStringLiteral("NGAYDEN"),
             QStringLiteral("_CT_HDTM_BC"),   QStringLiteral("_CT_HDTM_BS"), QStringLiteral("_CT_Them1_Ten"),
             QStringLiteral("_CT_Them1_BC"),  QStringLiteral("VAN_DON"),     QStringLiteral("NGAY_VANDON"),
             QStringLiteral("MA_DVUT"),       QStringLiteral("_TEN_DVUT"),   QStringLiteral("NUOC_XK"),
             QStringLiteral("CANGNN"),        QStringLiteral("MA_CK"),       QStringLiteral("MA_NT"),
             QStringLiteral("TYGIA_VND"),     QStringLiteral("MA_GH"),       QStringLiteral("TenDKGH"),
             QStringLiteral("MA_PTTT"),       QStringLiteral("_SoTN"),       QStringLiteral("Phi_BH"),
             QStringLiteral("Phi_VC"),        QStringLiteral("SO_KIEN"),     QStringLiteral("TR_LUONG"),
             QStringLiteral("_TR_LUONG_Net"), QStringLiteral("SO_CONTAINER")},
            {QStringLiteral("DN1"),
             QStringLiteral("HQ1"),
             QStringLiteral("NKD01"),
             2026,
             number,
             QStringLiteral("N"),
             QDate(2026, 3, 2),
             QStringLiteral("HS-7"),
             QStringLiteral("Cong ty 1\r\nHa Noi\r\n04 1234"),
             QStringLiteral("GP1"),
             QDate(2026, 1, 15),
             QStringLiteral("HD/26"),
             QDate(2025, 12, 25),
             QStringLiteral("Partner Co\r\nTokyo"),
             QStringLiteral("INV9"),
             QDate(2026, 2, 20),
             QStringLiteral("Ship 1"),
             QDate(2026, 3, 1),
             QStringLiteral("1"),
             QStringLiteral("2"),
             QStringLiteral("=Giay"),
             QStringLiteral("1"),
             QStringLiteral("BL77"),
             QDate(2026, 2, 28),
             QStringLiteral("0101"),
             QStringLiteral("Uy thac"),
             QStringLiteral("JP"),
             QStringLiteral("Osaka"),
             QStringLiteral("C01"),
             QStringLiteral("USD"),
             25000.0,
             QStringLiteral("CIF"),
             QStringLiteral("Cost"),
             QStringLiteral("TTR"),
             55,
             10.0,
             20.0,
             5,
             100.0,
             90.0,
             0});
    }

    /// Line k of n: names, remarks, fabric measures and the second tax vary with k.
    bool lines(qint32 key, int n)
    {
        for (int k = 1; k <= n; ++k) {
            const QVariant null;
            const QString code
                = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.at(k % 3);
            const bool vat = k % 2 == 1;
            const bool excise = k % 3 == 0;
            if (!exec(
                    QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP, TEN_HANG, "
                                   "TEN_HANG_E, GHI_CHU, LUONG_Y, KHO_Y, MA_HANGKB, NUOC_XX, LUONG, MA_DVT, "
                                   "DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_TTDB, THUE_TTDB, "
                                   "TS_VAT, THUE_VAT, TYLE_THUKHAC, TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key,
                     QStringLiteral("L%1").arg(k),
                     code,
                     QStringLiteral("V\u00b6i %1").arg(k),
                     k % 2 == 0 ? QVariant(QStringLiteral("Fabric %1").arg(k)) : null,
                     k == 2 ? QVariant(QStringLiteral("mau")) : null,
                     k == 3 ? QVariant(12.5) : null,
                     k == 3 ? QVariant(1.5) : null,
                     QStringLiteral("01012100"),
                     QString::fromLatin1(k % 2 ? "JP" : "CN"),
                     double(k),
                     QStringLiteral("KG"),
                     2.5,
                     2.5 * k,
                     1000.4 * k,
                     5.0,
                     100.3 * k,
                     excise ? 20.0 : 0.0,
                     excise ? 7.0 * k : 0.0,
                     vat ? 10.0 : 0.0,
                     vat ? 110.5 * k : 0.0,
                     1.0,
                     k == 4 ? null : QVariant(10.0 * k)})) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_named = false;
};

using FormFailures::templateFile;

// A fresh workbook's first sheet, for the boxed codes.
struct BlankSheet
{
    WorkbookApplication excel;
    WorkbookSheet &sheet = excel.Workbooks().Add().Worksheets(1);
};

} // namespace

/// The trade import declaration form: boxed codes, text and paging rules, the form as golden
/// workbooks on both templates and both databases, and how a failed print is told.
class TradeImportFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TradeImportForm::fixedToday() = kToday; }
    void cleanup() { TradeImportForm::fixedToday() = QDate(); }

    void boxes_data()
    {
        QTest::addColumn<QString>("prefix"); // "-" for FillMDN
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        // address=value: "#" a box left alone, "_" a blank written.
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("fails");
        QTest::newRow("three letters") << "-"
                                       << "F"
                                       << "ABC" << cellList("F14=A G14=B H14=C I14=#") << false;
        QTest::newRow("empty") << "-"
                               << "F"
                               << "" << cellList("F14=#") << false;
        QTest::newRow("blanks only") << "-"
                                     << "F"
                                     << "   " << cellList("F14=# G14=#") << false;
        QTest::newRow("trailing blanks") << "-"
                                         << "F"
                                         << "AB  " << cellList("F14=A G14=B H14=#") << false;
        QTest::newRow("leading blank") << "-"
                                       << "F"
                                       << " AB" << cellList("F14=A G14=B H14=#") << false;
        QTest::newRow("two-letter start") << "-"
                                          << "FX"
                                          << "AB" << cellList("F14=A G14=B") << false;
        QTest::newRow("digit as number") << "-"
                                         << "F"
                                         << "07" << cellList("F14=0 G14=7") << false;
        QTest::newRow("past Z") << "-"
                                << "Y"
                                << "ABC" << cellList("Y14=A Z14=B") << true;
        QTest::newRow("no start column") << "-"
                                         << ""
                                         << "A" << QStringList() << true;
        QTest::newRow("two-letter columns") << "A"
                                            << "E"
                                            << " x " << cellList("AE14=_ AF14=x AG14=_") << false;
        QTest::newRow("two-letter past Z") << "A"
                                           << "Y"
                                           << "ABC" << cellList("AY14=A AZ14=B") << true;
    }
    void boxes()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QStringList, cells);
        QFETCH(bool, fails);
        BlankSheet blank;
        for (const QString &cell : cells) {
            blank.sheet.Range(cell.section(QLatin1Char('='), 0, 0)).setValue(QStringLiteral("#"));
        }
        clsToKhaiNhapForm form;
        bool failed = false;
        try {
            if (prefix == QLatin1String("-")) {
                form.FillMDN(column, 14, text, blank.sheet);
            } else {
                form.FillMDN2(prefix, column, 14, text, blank.sheet);
            }
        } catch (const Error &) {
            failed = true;
        }
        QCOMPARE(failed, fails);
        for (const QString &cell : cells) {
            QString expected = cell.section(QLatin1Char('='), 1);
            if (expected == QLatin1String("_")) {
                expected = QStringLiteral(" ");
            }
            QCOMPARE(blank.sheet.Range(cell.section(QLatin1Char('='), 0, 0)).Value().toString(), expected);
        }
        if (text == QLatin1String("07")) {
            QCOMPARE(blank.sheet.Range(QStringLiteral("G14")).Value().typeId(), int(QMetaType::Double));
        }
    }

    void goodsText_data()
    {
        QTest::addColumn<QVariantList>("line"); // code, name, English name, remark, yards, width, quantity
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("text");
        const QVariant null;
        QTest::newRow("English first")
            << QVariantList{t("A1"), t("Vai"), t("Fabric"), null, null, null, 3.0} << "0"
            << "A1/Fabric - Vai";
        QTest::newRow("Vietnamese first")
            << QVariantList{t("A1"), t("Vai"), t("Fabric"), null, null, null, 3.0} << "1"
            << "A1/Vai - Fabric";
        QTest::newRow("no English name")
            << QVariantList{t("A1"), t("Vai"), t(""), null, null, null, 3.0} << "0"
            << "A1/Vai";
        QTest::newRow("null English name") << QVariantList{null, t("Vai"), null, null, null, null, 3.0} << "1"
                                           << "Vai";
        QTest::newRow("remark") << QVariantList{t("A1"), t("Vai"), null, t("mau do"), null, null, 3.0} << "0"
                                << "A1/Vai mau do";
        QTest::newRow("fabric measure") << QVariantList{t(""), t("Vai"), null, null, 12.5, 1.5, 18.75} << "0"
                                        << "Vai (12.5 Yard, kh\u00e6 1.5 =18.75 M2)";
        QTest::newRow("no yards") << QVariantList{t(""), t("Vai"), null, null, 0.0, 1.5, 3.0} << "0"
                                  << "Vai";
        QTest::newRow("no width") << QVariantList{t(""), t("Vai"), null, null, 12.5, null, 3.0} << "0"
                                  << "Vai";
    }
    void goodsText()
    {
        QFETCH(QVariantList, line);
        QFETCH(QString, order);
        QFETCH(QString, text);
        const TradeImportForm::GoodsNames names{line[0], line[1], line[2], line[3],
                                                line[4], line[5], line[6]};
        QCOMPARE(TradeImportForm::goodsText(names, order), text);
    }

    void packageText_data()
    {
        QTest::addColumn<QVariantList>("figures"); // PHI_BH, PHI_VC, MA_NT, SO_KIEN, GW, NW, cont20, cont40
        QTest::addColumn<QString>("text");
        const QVariant null;
        QTest::newRow("all parts") << QVariantList{10.0, 20.0, t("USD"), 5, 100.0, 90.0, null, null}
                                   << " I=10 (USD) F=20 (USD)T.C\u00e9ng: 5 Ki\u00d6n GW:100Kg, NW:90Kg ";
        QTest::newRow("no packages") << QVariantList{10.0, 20.0, t("USD"), null, 100.0, 90.0, null, null}
                                     << " I=10 (USD) F=20 (USD)T.C\u00e9ng:  GW:100Kg, NW:90Kg ";
        QTest::newRow("zero insurance")
            << QVariantList{0.0, null, t("USD"), 0, null, null, null, null} << " I=0 (USD)T.C\u00e9ng: ";
        QTest::newRow("containers") << QVariantList{null, null, null, null, null, null, 0, 3}
                                    << "T.C\u00e9ng: ; Cont20= 0; Cont40= 3";
        QTest::newRow("blank containers")
            << QVariantList{null, null, null, null, null, null, t("  "), null} << "T.C\u00e9ng: ";
    }
    void packageText()
    {
        QFETCH(QVariantList, figures);
        QFETCH(QString, text);
        const TradeImportForm::PackageFigures f{figures[0], figures[1], figures[2], figures[3],
                                                figures[4], figures[5], figures[6], figures[7]};
        QCOMPARE(TradeImportForm::packageText(f), text);
    }

    void paging_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("lastSheet");
        QTest::addColumn<int>("lastRow");
        QTest::newRow("0") << 0 << 0 << 0 << 0;
        QTest::newRow("3") << 3 << 0 << 0 << 0;
        QTest::newRow("4") << 4 << 1 << 1 << 11;
        QTest::newRow("9") << 9 << 1 << 1 << 16;
        QTest::newRow("10") << 10 << 2 << 2 << 8;
        QTest::newRow("18") << 18 << 2 << 2 << 16;
        QTest::newRow("19") << 19 << 3 << 3 << 8;
    }
    void paging()
    {
        QFETCH(int, lines);
        QFETCH(int, sheets);
        QFETCH(int, lastSheet);
        QFETCH(int, lastRow);
        QCOMPARE(TradeImportForm::annexSheets(lines), sheets);
        if (lastSheet > 0) {
            const TradeImportForm::AnnexPlace place = TradeImportForm::annexPlace(lines - 1);
            QCOMPARE(place.sheet, lastSheet);
            QCOMPARE(place.goodsRow, lastRow);
            QCOMPARE(place.taxRow, lastRow + 12);
        }
    }

    void templateChoice_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("enterprise");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << ""
                               << "DN1"
                               << "configTKKDNExcel.xls";
        QTest::newRow("this enterprise") << "DN1"
                                         << "DN1"
                                         << "configTKKDNExcel32.xls";
        QTest::newRow("another enterprise") << "DN2"
                                            << "DN1"
                                            << "configTKKDNExcel.xls";
        QTest::newRow("case differs") << "dn1"
                                      << "DN1"
                                      << "configTKKDNExcel.xls";
    }
    void templateChoice()
    {
        QFETCH(QString, setting);
        QFETCH(QString, enterprise);
        QFETCH(QString, name);
        QCOMPARE(TradeImportForm::templateFor(setting, enterprise), name);
    }

    void forms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("alternative");
        QTest::addColumn<int>("lines");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const bool alternative : {false, true}) {
                for (const int n : {0, 3, 4, 9, 10, 19}) {
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1 %2 %3 lines")
                            .arg(kindName, alternative ? QStringLiteral("32") : QStringLiteral("default"))
                            .arg(n)))
                        << kind << alternative << n;
                }
            }
        }
    }
    void forms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, alternative);
        QFETCH(int, lines);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TradeFixture fx(db);
        QVERIFY(fx.named());
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                        QStringLiteral("Key_MADNTemplate32"),
                        alternative ? QStringLiteral("DN1") : QString());
        // Another declaration's lines stay out.
        const qint32 other = fx.declaration(QStringLiteral("122"));
        QVERIFY(other > 0 && fx.lines(other, 2));
        const qint32 key = fx.declaration();
        QVERIFY(key > other && fx.lines(key, lines));

        ScriptedDialogs dialogs;
        QVERIFY(TradeImportForm::print(key));
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), alternative ? QStringLiteral("configTKKDNExcel32.xlsx")
                                                         : QStringLiteral("configTKKDNExcel.xlsx"));

        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(path, 0, true);
        const int sheets = TradeImportForm::annexSheets(lines);
        QCOMPARE(book.Worksheets().Count(), 2 + qMax(1, sheets));
        QCOMPARE(book.Worksheets(book.Worksheets().Count()).Name(), QStringLiteral("Sheet3"));
        QCOMPARE(book.Worksheets(QStringLiteral("Sheet3")).Visible(), int(xl::SheetHidden));
        WorkbookSheet &main = book.Worksheets(1);
        QCOMPARE(main.Range(QStringLiteral("T4")).Value().toDouble(), double(sheets));
        QCOMPARE(main.Range(QStringLiteral("AA40")).Text(), QStringLiteral("05"));
        QCOMPARE(main.Range(QStringLiteral("Z18")).Text(), QStringLiteral("U"));
        QCOMPARE(main.Range(QStringLiteral("AB18")).Text(), QStringLiteral("D"));
        QCOMPARE(main.Range(QStringLiteral("C4")).Text(), QStringLiteral(" H\u1ea3i quan 1"));
        if (sheets == 0) {
            QCOMPARE(book.Worksheets(2).Name(), QStringLiteral("PhuLuc"));
        } else {
            WorkbookSheet &last = book.Worksheets(1 + sheets);
            QCOMPARE(last.Name(), QStringLiteral("PL%1").arg(sheets));
            QCOMPARE(last.Range(QStringLiteral("E2")).Text(), QStringLiteral("%1/%1").arg(sheets));
            QCOMPARE(last.Range(QStringLiteral("E4")).Text(), QStringLiteral("/3/2026"));
            QVERIFY(!last.Range(QStringLiteral("B17")).Text().isEmpty());
            if (sheets > 1) {
                QCOMPARE(book.Worksheets(2).Range(QStringLiteral("B17")).Text(),
                         book.Worksheets(QStringLiteral("Sheet3")).Range(QStringLiteral("B17")).Text());
            }
        }
        const QString golden = QStringLiteral("declarations/formprints/trade-%1-%2.txt")
                                   .arg(alternative ? QStringLiteral("32") : QStringLiteral("default"))
                                   .arg(lines);
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void nullsCountAsNothing_data() { TestDatabase::addKindRows(); }
    void nullsCountAsNothing()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TradeFixture fx(db);
        QVERIFY(fx.named());
        const qint32 key = fx.insertDeclaration({QStringLiteral("MA_DV"), QStringLiteral("_XorN")},
                                                {QStringLiteral("DN1"), QStringLiteral("N")});
        QVERIFY(key > 0);
        for (int k = 0; k < 4; ++k) {
            QVERIFY(fx.exec(
                QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, TS_VAT) VALUES (?, ?, 10)"),
                {key, QStringLiteral("L%1").arg(k)}));
        }
        ScriptedDialogs dialogs;
        QVERIFY(TradeImportForm::print(key));
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true);
        WorkbookSheet &main = book.Worksheets(1);
        QCOMPARE(main.Range(QStringLiteral("P36")).Text(), QStringLiteral("0 VND"));
        QVERIFY(main.Range(QStringLiteral("Z18")).Text().isEmpty());
        QVERIFY(main.Range(QStringLiteral("V17")).Text().isEmpty());
        WorkbookSheet &annex = book.Worksheets(QStringLiteral("PL1"));
        QVERIFY(annex.Range(QStringLiteral("B20")).Text().isEmpty());
        QCOMPARE(annex.Range(QStringLiteral("E20")).Value().toDouble(), 0.0);
        QCOMPARE(annex.Range(QStringLiteral("B29")).Text(), QStringLiteral("0 VND"));
    }

    void headerCells_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariantList>("codes"); // MA_NT, MA_CK, MA_GH, TenDKGH
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("cells"); // address=text shown, "" for an empty cell
        const QVariant null;
        const struct
        {
            const char *name;
            QVariantList codes;
            QDate today;
            const char *cells;
        } cases[] = {
            {"one-letter currency", {t("U"), null, null, null}, kToday, "Z18=U AA18= T19= AA40=05 AC40=03"},
            {"four-character gate",
             {null, t("C012"), null, null},
             kToday,
             "Z18= AE17=C AF17=0 AG17=1 AH17=2"},
            {"codes with blanks",
             {t(" USD "), t(" C01"), null, null},
             kToday,
             "Z18=U AA18=S AB18=D AE17=C AF17=0"},
            {"terms alone",
             {null, null, t("CIF"), null},
             QDate(2026, 12, 25),
             "T19=CIF AA40=25 AC40=12 AF40=2026"},
            {"terms with their text", {null, null, t("CIF"), t("Cost")}, kToday, "T19=CIF_(Cost)"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << c.codes << c.today << cellList(c.cells);
            }
        }
    }
    void headerCells()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariantList, codes);
        QFETCH(QDate, today);
        QFETCH(QStringList, cells);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TradeFixture fx(db);
        QVERIFY(fx.named());
        TradeImportForm::fixedToday() = today;
        // Not registered yet: no number and no date.
        const qint32 key = fx.insertDeclaration({QStringLiteral("MA_DV"), QStringLiteral("_XorN"),
                                                 QStringLiteral("MA_NT"), QStringLiteral("MA_CK"),
                                                 QStringLiteral("MA_GH"), QStringLiteral("TenDKGH")},
                                                QVariantList{t("DN1"), t("N")} + codes);
        QVERIFY(key > 0);
        ScriptedDialogs dialogs;
        QVERIFY(TradeImportForm::print(key));
        WorkbookApplication app;
        WorkbookSheet &main
            = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
        QVERIFY(main.Range(QStringLiteral("O2")).Text().isEmpty());
        QVERIFY(main.Range(QStringLiteral("T3")).Text().isEmpty());
        for (const QString &cell : cells) {
            QCOMPARE(main.Range(cell.section(QLatin1Char('='), 0, 0)).Text(),
                     cell.section(QLatin1Char('='), 1).replace(QLatin1Char('_'), QLatin1Char(' ')));
        }
        if (today.day() > 9) {
            QCOMPARE(main.Range(QStringLiteral("AA40")).Value().typeId(), int(QMetaType::Double));
        }
    }

    void memberOfTheController_data() { TestDatabase::addKindRows(); }
    void memberOfTheController()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TradeFixture fx(db);
        QVERIFY(fx.named());
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("InTKNKKDasExcel")));
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, 4));
        ScriptedDialogs dialogs;
        // The annex pages are copied inside the workbook layer, not through the user's clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        clsToKhaiNhapForm form;
        form.key_ToKhaiID = key;
        form.InTKNKKDasExcel();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true);
        QCOMPARE(book.Worksheets(2).Name(), QStringLiteral("PL1"));
        QCOMPARE(book.Worksheets(2).Range(QStringLiteral("M2")).Value().toInt(), key);
    }

    void failures_data()
    {
        FormFailures::addRows(FormFailures::commonCases(QStringLiteral("configTKKDNExcel.xls"))
                              << FormFailures::Case{"no layout sheet", QString(), MsgStyle::Critical});
    }
    void failures()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, style);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TradeFixture fx(db);
        QVERIFY(fx.named());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0 && fx.lines(key, 4));
        FormFailures::tryPrint(
            failure, message, style, key, templateFile(TradeImportForm::defaultTemplate),
            QStringLiteral("configTKKDNExcel.xlsx"), [](qint32 k) { return TradeImportForm::print(k); },
            QStringLiteral("Sub:InTKNKKDasExcel()"));
    }
};

PARV_TEST(TradeImportFormTest)

#include "tst_tradeimportform.moc"
