#include "../tst_finderfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"

#include "declarations/finder/DeclarationWorkbook.h"
#include "declarations/finder/DeclarationWorkbookImport.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace {

using Outcome = DeclarationWorkbookImport::Result::Outcome;

const QString kHeaderColumns = QStringLiteral(
    "_XorN, SOTK, NGAY_DK, NAMDK, MA_LH, DV_DT, TENCH, SO_HDTM, NGAY_HDTM, SO_HD, NGAY_HD, NGAY_HHHD, "
    "NUOC_XK, "
    "NUOC_NK, MA_CK, MA_GH, MA_PTTT, MA_NT, TYGIA_VND, SO_KIEN, _TR_LUONG_Net, TR_LUONG, SO_GP, NGAY_GP, "
    "NGAY_HHGP, VAN_DON, NGAY_VANDON, GIAYTO, SO_CONTAINER, SO_CONTAINER40, MA_HQ, MA_DVUT, MA_DVKT, _SoTN, "
    "_NgayTN, _NamTN, isUseHeSoCIFDN, HeSoCIFDN, Phi_VC, Phi_BH, TongTGKB, TongTGTT, TongTienThue, MA_PTVT, "
    "TEN_PTVT, NGAYDEN, TTTK, NGAY_THN_THX, TongTienThueKH, TyGia_USD, CANGNN, _TEN_DV_L1, MA_DV, SoHang");
const QString kLineColumns = QStringLiteral(
    "TEN_HANG, MA_NPL_SP, MA_HANGKB, NUOC_XX, MA_DVT, LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, TS_TTDB, "
    "TS_VAT, TYLE_THUKHAC, TGKB_VND, MA_PHU, MA_DG, STTHANG, DGIA_TT, THUE_XNK, THUE_TTDB, THUE_VAT, "
    "TRIGIA_THUKHAC");

QVariant day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

/// A declaration of the sandbox's enterprise with every column the workbook carries, its three
/// raw materials in the catalogue, and declared lines 1 to 3 (row keys out of line
/// order); `numbered` gives it a number and registration date.
qint32 fullDeclaration(FinderSandbox &s, bool numbered, const QString &state)
{
    for (const char *code : {"NPL1", "NPL2", "007"}) {
        s.exec(QStringLiteral(
                   "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) VALUES (?, ?, ?, 'V¶i', 'MET')"),
               {QString::fromLatin1(FinderSandbox::kEnterprise), QString::fromLatin1(FinderSandbox::kOffice),
                QString::fromLatin1(code)});
    }
    QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("DV_DT"), QStringLiteral("C«ng ty ®èi t¸c\r\nHµ Néi")},
        {QStringLiteral("TENCH"), QStringLiteral("Chñ hµng")},
        {QStringLiteral("SO_HDTM"), QStringLiteral("TM-01")},
        {QStringLiteral("NGAY_HDTM"), QDateTime(QDate(2024, 1, 2), QTime(15, 30))},
        {QStringLiteral("SO_HD"), QStringLiteral("=H§ 5")},
        {QStringLiteral("NGAY_HD"), day(2023, 12, 1)},
        {QStringLiteral("NUOC_XK"), QStringLiteral("CN")},
        {QStringLiteral("NUOC_NK"), QStringLiteral("JP")},
        {QStringLiteral("MA_CK"), QStringLiteral("C001")},
        {QStringLiteral("MA_GH"), QStringLiteral("CIF")},
        {QStringLiteral("MA_PTTT"), QStringLiteral("TTR")},
        {QStringLiteral("MA_NT"), QStringLiteral("USD")},
        {QStringLiteral("TYGIA_VND"), 24150.5},
        {QStringLiteral("SO_KIEN"), 12},
        {QStringLiteral("TR_LUONG"), 1500.25},
        {QStringLiteral("SO_GP"), QStringLiteral("GP 1")},
        {QStringLiteral("VAN_DON"), QStringLiteral("VD01")},
        {QStringLiteral("NGAY_VANDON"), day(2024, 1, 3)},
        {QStringLiteral("SO_CONTAINER"), 2},
        {QStringLiteral("SO_CONTAINER40"), 1},
        {QStringLiteral("MA_DVUT"), QStringLiteral("0300300300")},
        {QStringLiteral("_SoTN"), 456},
        {QStringLiteral("_NgayTN"), day(2024, 1, 4)},
        {QStringLiteral("isUseHeSoCIFDN"), 1},
        {QStringLiteral("HeSoCIFDN"), 1.05},
        {QStringLiteral("Phi_VC"), 100.0},
        {QStringLiteral("TONGTGKB"), 5062.5},
        {QStringLiteral("MA_PTVT"), QStringLiteral("001")},
        {QStringLiteral("TEN_PTVT"), QStringLiteral("Tµu biÓn")},
        {QStringLiteral("TTTK"), state},
        {QStringLiteral("NGAY_THN_THX"), day(2024, 1, 8)},
        {QStringLiteral("TyGia_USD"), 1.0},
        {QStringLiteral("_TEN_DV_L1"), QStringLiteral("§¬n vÞ")},
        {QStringLiteral("NGAY_DK"), day(2024, 1, 5)},
    };
    if (numbered) {
        values.append({QStringLiteral("SOTK"), 789});
        values.append({QStringLiteral("NAMDK"), 2024});
    }
    const qint32 key = s.header(values);
    // Row keys run 3, 1, 2 by line number, so the declared order (by key) differs from STTHANG.
    for (const auto &[number, code, unit] :
         {std::tuple{3, "NPL1", "MET"}, std::tuple{1, "NPL2", "KG"}, std::tuple{2, "007", "MET"}}) {
        s.exec(QStringLiteral(
                   "INSERT INTO DHANGMDDK (_DToKhaiMDID, TEN_HANG, MA_NPL_SP, MA_HANGKB, NUOC_XX, MA_DVT, "
                   "LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, TGKB_VND, "
                   "MA_PHU, MA_DG, STTHANG, DGIA_TT, THUE_XNK, THUE_TTDB, THUE_VAT, TRIGIA_THUKHAC) "
                   "VALUES (?, ?, ?, '0520', 'CN', ?, ?, 2.25, ?, ?, 10, 0, 10, 0, ?, ?, 'D', ?, NULL, ?, "
                   "0, ?, 0)"),
               {key, QStringLiteral("V¶i lo¹i %1").arg(number), QString::fromLatin1(code),
                QString::fromLatin1(unit), 100.5 * number, 226.125 * number, 5461000.0 * number,
                5461000.0 * number, QString(QString::number(key) + QString::number(number)), number,
                546100.0 * number, 600710.0 * number});
    }
    return key;
}

/// Exports the declaration as the finder's button does; the file the user was shown.
QString exported(qint32 key, const QString &direction)
{
    ScriptedDialogs dialogs;
    if (!DeclarationWorkbook::exportDeclaration(key, direction) || dialogs.openedDocuments().size() != 1) {
        return {};
    }
    return dialogs.openedDocuments().constFirst();
}

/// Changes cells of a workbook file and saves it under a new name in the same folder.
QString edited(const QString &path, const QList<std::tuple<int, QString, QVariant>> &cells)
{
    WorkbookApplication excel;
    Workbook &book = excel.Workbooks().Open(path);
    for (const auto &[sheet, address, value] : cells) {
        WorkbookRange cell = book.Worksheets(sheet).Range(address);
        cell.setNumberFormat(QStringLiteral("@"));
        cell.setValue(value);
    }
    const QString target = QFileInfo(path).dir().filePath(QStringLiteral("TK01.xlsx"));
    book.SaveAs(target);
    return target;
}

DeclarationWorkbookImport::Result import(const QString &path)
{
    return DeclarationWorkbookImport::importFile(path);
}

} // namespace

/// The declaration workbook: written from the template, read back as a new declaration in one
/// transaction, and refused or failed without leaving anything behind.
class DeclarationWorkbookTest : public QObject
{
    Q_OBJECT

private slots:
    // The workbook as the user gets it: header row 5, the goods sheets, formats and texts.
    void exportMatchesTheGoldenFile()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, true, QStringLiteral("K"));
        clsToKhaiPro pro;
        QVERIFY(pro.DangKy(key, 789, QDate(2024, 1, 5)));
        QVERIFY(pro.KiemHoa(key));
        QVERIFY(s.exec(QStringLiteral("UPDATE DHANGMDKH SET STTHANG = 4 - STTHANG, TEN_HANG = '0123'")));
        const QString path = exported(key, QStringLiteral("N"));
        QVERIFY(!path.isEmpty());
        const QString actual = ShownWorkbook::dump(path);
        QVERIFY(!actual.isEmpty());
        QCOMPARE(actual, GoldenFile::expected(QStringLiteral("declarations/finder/finderworkbook/export.txt"),
                                              actual));
    }

    // Another enterprise's declaration, or a goods line without a unit, gives no workbook at all.
    void aFailedExportShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, false, QStringLiteral("N"));
        QVERIFY(s.exec(QStringLiteral("UPDATE DHANGMDDK SET MA_DVT = NULL WHERE STTHANG = 2")));
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        QVERIFY(!DeclarationWorkbook::exportDeclaration(key, QStringLiteral("N")));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        Global::state().Key_MADNCurr = QStringLiteral("0999999999");
        expectErrorWindow(dialogs);
        QVERIFY(!DeclarationWorkbook::exportDeclaration(key, QStringLiteral("N")));
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    // Export, remove the original, import: the declaration comes back, with what the layout does
    // not carry back (the key, the other country, texts of the general name cells) as given.
    void roundTrip_data() { TestDatabase::addKindRows(); }
    void roundTrip()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, false, QStringLiteral("N"));
        const QString where = QStringLiteral("_DToKhaiMDID = ?");
        const QString header = s.rows(QStringLiteral("DTOKHAIMD"), kHeaderColumns, where, {key});
        const QString lines = s.rows(QStringLiteral("DHANGMDDK"), kLineColumns, where, {key});
        const QString path = exported(key, QStringLiteral("X"));
        QVERIFY(!path.isEmpty());
        QVERIFY(s.exec(QStringLiteral("DELETE FROM DHANGMDDK")));
        QVERIFY(s.exec(QStringLiteral("DELETE FROM DTOKHAIMD")));

        const auto result = import(path);
        QCOMPARE(int(result.outcome), int(Outcome::Imported));
        QVERIFY(result.key != key);
        QCOMPARE(result.direction, QStringLiteral("N"));
        // Column by column, what comes back differs only where the layout says so.
        const QStringList names = kHeaderColumns.split(QStringLiteral(", "));
        QStringList expected = header.split(QLatin1Char('|'));
        const auto set = [&](const char *column, const QString &value) {
            expected[names.indexOf(QLatin1String(column))] = value;
        };
        // An unnumbered declaration carries no registration date (C5 is written with B5 only).
        set("NGAY_DK", QStringLiteral("NULL"));
        // Dates travel as days.
        set("NGAY_HDTM", QStringLiteral("2024-01-02T00:00:00.000"));
        // A line break is kept as the workbook keeps it, a line feed.
        set("DV_DT", QStringLiteral("C«ng ty ®èi t¸c\nHµ Néi"));
        // L5 held NUOC_NK (exported from the export finder); AX5 says import, so it comes back
        // as the country of export and Vietnam stands in the other column.
        set("NUOC_XK", QStringLiteral("JP"));
        set("NUOC_NK", QStringLiteral("VN"));
        set("SoHang", QStringLiteral("3"));
        // The receipt year follows the receipt date.
        set("_NamTN", QStringLiteral("2024"));
        // An empty cell of a back-converted text column gives the empty text, not NULL.
        set("GIAYTO", QString());
        const QStringList actual = s.rows(QStringLiteral("DTOKHAIMD"), kHeaderColumns, where, {result.key})
                                       .split(QLatin1Char('|'));
        QCOMPARE(actual.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY2(actual.at(i) == expected.at(i),
                     qPrintable(names.at(i) + QStringLiteral(": ") + actual.at(i) + QStringLiteral(" != ")
                                + expected.at(i)));
        }
        QCOMPARE(s.rows(QStringLiteral("DHANGMDDK"), kLineColumns, where, {result.key}), lines);
        // The declared lines come back in the order the export wrote them: by row key.
        QCOMPARE(s.rows(QStringLiteral("DHANGMDDK"), QStringLiteral("STTHANG"), where, {result.key}),
                 QStringLiteral("1\n2\n3"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDKH")).toInt(), 0);
    }

    // What the import reads by its own rules: the kind in AX5, empty cells, the goods-name cells,
    // the file name as the dossier number, a numbered and inspected declaration registered.
    void importReadsByItsRules_data() { TestDatabase::addKindRows(); }
    void importReadsByItsRules()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, true, QStringLiteral("K"));
        clsToKhaiPro pro;
        QVERIFY(pro.DangKy(key, 789, QDate(2024, 1, 5)));
        QVERIFY(pro.KiemHoa(key));
        const QString path = exported(key, QStringLiteral("N"));
        QVERIFY(!path.isEmpty());
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = 790 WHERE _DToKhaiMDID = ?"), {key}));
        SaveSettingHKLM(QStringLiteral("PARV_SX"), DeclarationWorkbookImport::dossierSettingSection(),
                        DeclarationWorkbookImport::dossierSettingName(),
                        QString::fromLatin1(FinderSandbox::kEnterprise));
        const QString changed = edited(path, {
                                                 {1, QStringLiteral("AX5"), QStringLiteral(" N ")},
                                                 {1, QStringLiteral("E5"), QString()},
                                                 {1, QStringLiteral("AI5"), QStringLiteral("FALSE")},
                                                 {1, QStringLiteral("X5"), QString()},
                                                 {1, QStringLiteral("A5"), QStringLiteral("abc")},
                                                 {1, QStringLiteral("AH5"), QStringLiteral("abc")},
                                                 {2, QStringLiteral("G3"), QString()},
                                                 {2, QStringLiteral("H3"), QString()},
                                                 {3, QStringLiteral("G2"), QString()},
                                                 {3, QStringLiteral("A2"), QStringLiteral("Hµng kiÓm")},
                                             });
        const auto result = import(changed);
        QCOMPARE(int(result.outcome), int(Outcome::Imported));
        QCOMPARE(result.direction, QStringLiteral("N"));
        const QString where = QStringLiteral("_DToKhaiMDID = ?");
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"),
                        QStringLiteral(
                            "_XorN, SOTK, NAMDK, TTTK, DV_DT, VAN_DON, SoHSTK, NUOC_XK, NUOC_NK, SoHang, "
                            "isUseHeSoCIFDN"),
                        where, {result.key}),
                 QStringLiteral(" N |789|2024|K||NULL|TK01|CN|VN|3|0"));
        // An empty foreign price stays empty on a declared line, other numbers become 0.
        QCOMPARE(s.rows(QStringLiteral("DHANGMDDK"), QStringLiteral("STTHANG, DGIA_KB, TRIGIA_KB, SOTK"),
                        QStringLiteral("_DToKhaiMDID = ? AND STTHANG = 1"), {result.key}),
                 QStringLiteral("1|NULL|0|789"));
        // The inspected lines are the third sheet's (an empty price there is 0), inspection done.
        QCOMPARE(s.rows(QStringLiteral("DHANGMDKH"), QStringLiteral("TEN_HANG, DGIA_KB, SOTK, MA_HQ"),
                        QStringLiteral("_DToKhaiMDID = ? AND STTHANG = 1"), {result.key}),
                 QStringLiteral("Hµng kiÓm|0|789|C34C"));
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDTH WHERE _DToKhaiMDID = ?"), {result.key})
                .toInt(),
            3);
    }

    // A declared line's cells as the line stores them: an empty origin is Null, a name that reads
    // as a date or holds a tab stays as typed.
    void linesStoreTheirCellsAsTyped_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        const QList<std::tuple<const char *, const char *, QString, QString>> cases{
            {"empty origin", "D2", QString(), QStringLiteral("V¶i lo¹i 3|NULL")},
            {"name that reads as a date", "A2", QStringLiteral("05/01/2024"),
             QStringLiteral("05/01/2024|CN")},
            {"name with a tab and a backslash", "A2", QStringLiteral("a\tb\\c"),
             QStringLiteral("a\tb\\c|CN")},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, address, value, stored] : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(name)))
                    << kind << QString::fromLatin1(address) << value << stored;
            }
        }
    }
    void linesStoreTheirCellsAsTyped()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, address);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, false, QStringLiteral("N"));
        const QString path = exported(key, QStringLiteral("N"));
        QVERIFY(!path.isEmpty());
        // Row 2 holds the line of the lowest row key: line 3.
        const auto result = import(edited(path, {{2, address, value}}));
        QCOMPARE(int(result.outcome), int(Outcome::Imported));
        QCOMPARE(s.rows(QStringLiteral("DHANGMDDK"), QStringLiteral("TEN_HANG, NUOC_XX"),
                        QStringLiteral("_DToKhaiMDID = ? AND STTHANG = 3"), {result.key}),
                 stored);
    }

    // A goods line the table refuses (a sub-code twice on one declaration) takes the whole
    // declaration with it.
    void aRefusedGoodsLineUndoesTheImport_data() { TestDatabase::addKindRows(); }
    void aRefusedGoodsLineUndoesTheImport()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, false, QStringLiteral("N"));
        const QString path = exported(key, QStringLiteral("N"));
        QVERIFY(!path.isEmpty());
        QString subCode;
        {
            WorkbookApplication excel;
            subCode = excel.Workbooks().Open(path).Worksheets(2).Range(QStringLiteral("O2")).FormulaR1C1();
        }
        QVERIFY(!subCode.isEmpty());
        const QString changed = edited(path, {{2, QStringLiteral("O3"), subCode}});
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Import tê khai kh«ng thµnh c«ng.\r\nKiÓm tra l¹i file EXCEL"),
                              MsgResult::Ok);
        expectErrorWindow(dialogs);
        const auto result = import(changed);
        QCOMPARE(int(result.outcome), int(Outcome::Failed));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.everything(), before);
        QVERIFY(!s.connection().inTransaction());
    }

    // Refusals and failures leave the database as it was; no success question follows. A cell the
    // import cannot take is named, with why, in the message and the error window, in Vietnamese.
    void nothingStaysAfterARefusalOrFailure_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("sheetCell");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("told"); // the cell named and why; empty: a refusal, no error window
        const QString notANumber = QStringLiteral("\" kh\u00abng ph\u00b6i l\u00b5 s\u00e8.");
        const QList<std::tuple<const char *, const char *, const char *, QString, QString>> cases{
            {"letter in a declared number", "2:H2", "abc",
             QStringLiteral("sheet KhaiHang vÞ trÝ [H2:abc]\r\nKiÓm tra l¹i file EXCEL"),
             QStringLiteral("\u00a4 H2 c\u00f1a trang \"KhaiHang\": \"abc") + notANumber},
            {"letter in an inspected number", "3:S3", "x1",
             QStringLiteral("sheet HangKiemHoa vÞ trÝ [S3:x1]"),
             QStringLiteral("\u00a4 S3 c\u00f1a trang \"HangKiemHoa\": \"x1") + notANumber},
            {"fraction in a whole number", "1:R5", "2.5", QStringLiteral("sheet KhaiToKhai vÞ trÝ [R5:2.5]"),
             QStringLiteral("\u00a4 R5 c\u00f1a trang \"KhaiToKhai\": s\u00e8 2.5 kh\u00abng ph\u00b6i "
                            "l\u00b5 s\u00e8 nguy\u00aan.")},
            {"date that is none", "1:H5", "2024-13-45",
             QStringLiteral("sheet KhaiToKhai vÞ trÝ [H5:2024-13-45]"),
             QStringLiteral("\u00a4 H5 c\u00f1a trang \"KhaiToKhai\": \"2024-13-45\" kh\u00abng ph\u00b6i "
                            "l\u00b5 ng\u00b5y.")},
            {"no kind", "1:AX5", "", QStringLiteral("sheet KhaiToKhai vÞ trÝ [AX5:]"),
             QStringLiteral("\u00a4 AX5 c\u00f1a trang \"KhaiToKhai\" ch\u00ada nh\u00cbp (_XorN).")},
            {"no office of a numbered one", "1:AC5", "", QStringLiteral("KiÓm tra l¹i file EXCEL"),
             QStringLiteral("\u00a4 AC5 c\u00f1a trang \"KhaiToKhai\" ch\u00ada nh\u00cbp (MA_HQ).")},
            {"missing raw material", "2:B3", "NPL9",
             QStringLiteral("NPL cã m·:[NPL9] ch\u00ada cã, h·y ®¨ng ký NPL nµy"), QString()},
            {"missing inspected material", "3:B2", "NPL8", QStringLiteral("NPL cã m·:[NPL8]"), QString()},
            {"number already stored", "1:A5", "1", QStringLiteral("tê khai cã sè: 789 ®· tån t¹i"),
             QString()},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, cell, value, message, told] : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(name)))
                    << kind << QString::fromLatin1(cell) << QString::fromLatin1(value) << message << told;
            }
            // Longer than its column: refused alike on both databases, the cell named, not shown whole.
            QTest::newRow(qPrintable(kindName + QStringLiteral(" name longer than its column")))
                << kind << QStringLiteral("2:A2") << QString(5000, QLatin1Char('x'))
                << QStringLiteral("sheet KhaiHang vÞ trÝ [A2:") + QString(60, QLatin1Char('x'))
                       + QStringLiteral("...]")
                << QStringLiteral("\u00a4 A2 c\u00f1a trang \"KhaiHang\": c\u00e3 5000 k\u00fd t\u00f9; "
                                  "ch\u00d8 \u00ae\u00ad\u00eec nh\u00cbp t\u00e8i \u00aea 1000 k\u00fd "
                                  "t\u00f9 v\u00b5o c\u00e9t n\u00b5y.");
        }
    }
    void nothingStaysAfterARefusalOrFailure()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, sheetCell);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, told);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, true, QStringLiteral("K"));
        clsToKhaiPro pro;
        QVERIFY(pro.DangKy(key, 789, QDate(2024, 1, 5)));
        QVERIFY(pro.KiemHoa(key));
        const QString path = exported(key, QStringLiteral("N"));
        QVERIFY(!path.isEmpty());
        if (sheetCell != QLatin1String("1:A5")) {
            QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = 790 WHERE _DToKhaiMDID = ?"), {key}));
        }
        const QStringList parts = sheetCell.split(QLatin1Char(':'));
        const QString changed = edited(path, {{parts.at(0).toInt(), parts.at(1), value}});
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        QString shown;
        if (!told.isEmpty()) {
            expectErrorWindow(dialogs, &shown);
        }
        const auto result = import(changed);
        QCOMPARE(int(result.outcome), int(told.isEmpty() ? Outcome::Refused : Outcome::Failed));
        QCOMPARE(s.everything(), before);
        QVERIFY(!s.connection().inTransaction());
        if (!told.isEmpty()) {
            QVERIFY2(dialogs.shown().constFirst().text.endsWith(QStringLiteral("\r\n") + told),
                     qPrintable(VnText::toScreen(dialogs.shown().constFirst().text)));
            QVERIFY2(shown.endsWith(told), qPrintable(VnText::toScreen(shown)));
        }
    }

    // A registration that fails inside the import takes the whole declaration with it.
    void aFailedRegistrationUndoesTheImport_data() { TestDatabase::addKindRows(); }
    void aFailedRegistrationUndoesTheImport()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, true, QStringLiteral("D"));
        const QString path = exported(key, QStringLiteral("N"));
        QVERIFY(!path.isEmpty());
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = 790 WHERE _DToKhaiMDID = ?"), {key}));
        QVERIFY(
            s.exec(QStringLiteral("ALTER TABLE DHANGMDDC_CT RENAME COLUMN TRIGIA_THUKHAC TO TRIGIA_KHAC")));
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs); // the registration's own report
        dialogs.expectMessage(QStringLiteral("Import tê khai kh«ng thµnh c«ng.\r\nKiÓm tra l¹i file EXCEL"),
                              MsgResult::Ok);
        expectErrorWindow(dialogs);
        const auto result = import(path);
        QCOMPARE(int(result.outcome), int(Outcome::Failed));
        QCOMPARE(s.everything(), before);
    }

    // The finder's import button: a cancelled choice does nothing; a success asks and opens the
    // declaration in its direction's window as taken in from a workbook.
    void theImportAsksAndOpens()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = fullDeclaration(s, false, QStringLiteral("N"));
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _XorN = 'X', MA_LH = 'XGC05'")));
        const QString path = exported(key, QStringLiteral("X"));
        QVERIFY(!path.isEmpty());
        QList<qint32> opened;
        DeclarationOpeners::setImported(QChar(u'X'), [&opened](qint32 k) { opened << k; });
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(QString());
        QCOMPARE(int(DeclarationWorkbookImport::ImportToKhai().outcome), int(Outcome::Cancelled));
        dialogs.expectOpenFile(path);
        dialogs.expectMessage(QStringLiteral("Import tê khai thµnh c«ng"), MsgResult::Yes);
        const auto result = DeclarationWorkbookImport::ImportToKhai();
        QCOMPARE(int(result.outcome), int(Outcome::Imported));
        QCOMPARE(opened, QList<qint32>{result.key});
        DeclarationOpeners::setImported(QChar(u'X'), {});
    }
};

PARV_TEST(DeclarationWorkbookTest)
#include "tst_finderworkbook.moc"
