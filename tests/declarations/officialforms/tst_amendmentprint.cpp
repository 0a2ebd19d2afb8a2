#include "../formprints/tst_formfailures.h"
#include "../tst_declarationfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/officialforms/AmendmentPrint.h"
#include "declarations/officialforms/OfficialFormFrame.h"
#include "declarations/officialforms/clsInTKTQDT60_KTX.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <limits>

namespace {

using Values = QList<std::pair<const char *, QVariant>>;

QVariant with(const Values &values, const char *column, const QVariant &fallback)
{
    for (const auto &[name, value] : values) {
        if (qstrcmp(name, column) == 0) {
            return value;
        }
    }
    return fallback;
}

/// Two versions of a declaration: the earlier one and the amendment that names it, each with
/// its bill of lading, containers and goods lines.
class AmendmentFixture : public DeclarationSandbox
{
public:
    explicit AmendmentFixture(TestDatabase &db)
        : DeclarationSandbox(db)
    {
        m_ok
            = ready() && exec(QStringLiteral("DELETE FROM SLOAI_CO"))
              && exec(QStringLiteral("DELETE FROM STINH_TRANG_HH"))
              && exec(QStringLiteral("DELETE FROM SLOAI_KIEN"))
              && exec(QStringLiteral("INSERT INTO SLOAI_CO (MA_LOAI_CO, TEN_LOAI_CO) VALUES ('D', 'Form D'), "
                                     "('E', 'Form E')"))
              // "Mới" and "Cũ" in TCVN3.
              && exec(
                  QStringLiteral("INSERT INTO STINH_TRANG_HH (MA_TINH_TRANG, TEN_TINH_TRANG) VALUES (?, ?), "
                                 "(?, ?)"),
                  {QStringLiteral("M"), QStringLiteral("M\u00edi"), QStringLiteral("C"),
                   QStringLiteral("C\u00f2")})
              && exec(QStringLiteral("INSERT INTO SLOAI_KIEN (MA_LK, TEN_LK) VALUES ('PK', 'Pallet'), "
                                     "('CT', 'Carton')"))
              && exec(QStringLiteral(
                  "INSERT INTO SCUAKHAU (Ma_CK, Ten_CK, HienThi) VALUES ('C02', 'Cang 2', -1)"));
    }

    bool ok() const { return m_ok; }

    /// A declaration header: the common values, `changes` over them; its key.
    qint32 header(bool import, const Values &changes, const QVariant &previous = {})
    {
        const Values base{
            {"MA_DV", QStringLiteral("DN1")},
            {"MA_HQ", QStringLiteral("HQ1")},
            {"MA_LH", import ? QStringLiteral("NSX01") : QStringLiteral("XSX01")},
            {"NAMDK", 2026},
            {"SOTK", 4711},
            {"_XorN", import ? QStringLiteral("N") : QStringLiteral("X")},
            {"NGAY_DK", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))},
            {"TTTK", QStringLiteral("T")},
            {"PLUONG", QStringLiteral("1")},
            {"DV_DT", QStringLiteral("Partner Ltd")},
            {"_TEN_DV_L1", QStringLiteral("Cong ty 1")},
            {"MA_DVUT", QVariant()},
            {"_TEN_DVUT", QVariant()},
            {"So_GP", QStringLiteral("GP1")},
            {"Ngay_GP", QDate(2026, 1, 2)},
            {"Ngay_HHGP", QDate(2026, 12, 31)},
            {"So_HD", QStringLiteral("HD1")},
            {"Ngay_HD", QDate(2026, 1, 3)},
            {"Ngay_HHHD", QDate(2027, 1, 3)},
            {"SO_HDTM", QStringLiteral("INV1")},
            {"NGAY_HDTM", QDate(2026, 2, 1)},
            {"VAN_DON", QStringLiteral("BL1")},
            {"NGAY_VANDON", QDate(2026, 2, 2)},
            {"NUOC_XK", QStringLiteral("JP")},
            {"NUOC_NK", QStringLiteral("JP")},
            {"CANGNN", QStringLiteral("Osaka")},
            {"MA_CK", QStringLiteral("C01")},
            {"MA_PTVT", QStringLiteral("1")},
            {"TEN_PTVT", QStringLiteral("Tau 1")},
            {"NGAYDEN", QDate(2026, 3, 1)},
            {"MA_GH", QStringLiteral("CIF")},
            {"Ma_NT", QStringLiteral("USD")},
            {"MA_PTTT", QStringLiteral("TTR")},
            {"TYGIA_VND", 23456.5},
            {"TongTienThue", 1500.0},
            {"DeXuatKhac", QStringLiteral("Ghi chu")},
            {"SO_CONTAINER", 2},
            {"SO_CONTAINER40", 1},
            {"SO_CONTAINER45", QVariant()},
            {"SO_CONTAINER_KHAC", 0},
            {"SO_KIEN", 30},
            {"TR_LUONG", 1250.5},
            {"_TR_LUONG_NET", 1200.0},
            {"DVan_DonID", QVariant()},
            {"PreTOKhaiID", previous},
        };
        QStringList columns;
        QVariantList values;
        for (const auto &[name, value] : base) {
            columns << QString::fromLatin1(name);
            values << with(changes, name, value);
        }
        return insertDeclaration(columns, values);
    }

    /// A bill of lading with the common values and `changes`; its key.
    qint32 bill(const Values &changes = {})
    {
        const Values base{
            {"So_Chung_Tu", QStringLiteral("BL1")},
            {"Ngay_Chung_Tu", QDate(2026, 2, 2)},
            {"Ngay_Den_PTVT", QDate(2026, 3, 1)},
            {"SO_HIEU_PTVT", QStringLiteral("V01")},
            {"TEN_PTVT", QStringLiteral("Tau 1")},
            {"Nuoc_XN", QStringLiteral("JP")},
            // "Người nhận" in TCVN3.
            {"Ten_Nguoi_Nhan_Hang", QStringLiteral("Ng\u00ad\u00eai nh\u00cbn")},
            {"Ma_Nguoi_Nhan_Hang", QStringLiteral("NN1")},
            {"Ten_Nguoi_Giao_Hang", QStringLiteral("Shipper")},
            {"Ma_Nguoi_Giao_Hang", QStringLiteral("SH1")},
            {"Cua_Khau_Xuat", QStringLiteral("Kobe")},
            {"Ten_Nguoi_Nhan_Hang_TG", QVariant()},
            {"Ma_Nguoi_Nhan_Hang_TG", QVariant()},
            {"Ten_Hang_Van_Tai", QStringLiteral("Carrier")},
            {"Ma_Hang_Van_Tai", QStringLiteral("CR1")},
            {"Quoc_Tich_PTVT", QStringLiteral("JP")},
            {"Container", QStringLiteral("ABCU1234567")},
            {"DIA_DIEM_CHUYEN_TAI", QVariant()},
            {"LOAI_VAN_DON", QStringLiteral("1")},
            {"Kieu_Dong_Goi", QStringLiteral("PK")},
        };
        QStringList columns;
        QVariantList values;
        for (const auto &[name, value] : base) {
            columns << QString::fromLatin1(name);
            values << with(changes, name, value);
        }
        exec(QStringLiteral("INSERT INTO DVAN_DON (") + columns.join(QStringLiteral(", "))
                 + QStringLiteral(") VALUES (")
                 + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                 + QStringLiteral(")"),
             values);
        return scalar(QStringLiteral("SELECT MAX(DVAN_DONID) FROM DVAN_DON")).toInt();
    }

    /// Containers of a bill by number: "C1 C2 X3" gives three, the number also the seal's.
    bool containers(qint32 bill, const QStringList &numbers, const Values &changes = {})
    {
        for (qsizetype k = 0; k < numbers.size(); ++k) {
            if (!exec(
                    QStringLiteral("INSERT INTO DVAN_DON_CHI_TIET (DVan_DonID, Container_No, Seal_No, LUONG, "
                                   "TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG, Container_Type, TINH_CHAT, "
                                   "Trang_thai) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {bill, numbers.at(k), QString(QStringLiteral("S-") + numbers.at(k)),
                     with(changes, "LUONG", 10.0 * double(k + 1)), with(changes, "TR_LUONG", 100.5),
                     with(changes, "TR_LUONG_NET", 90.0),
                     with(changes, "DIA_DIEM_DONG_HANG", QStringLiteral("Kho 1")),
                     with(changes, "Container_Type", 2), with(changes, "TINH_CHAT", 1),
                     with(changes, "Trang_thai", QStringLiteral("1"))})) {
                return false;
            }
        }
        return true;
    }

    /// Goods lines numbered from `first`: the common values of line k, `changes` over them.
    bool lines(qint32 key, int count, const Values &changes = {}, int first = 1)
    {
        for (int k = first; k < first + count; ++k) {
            const Values base{
                {"_DToKhaiMDID", key},
                {"MA_PHU", QStringLiteral("L%1").arg(k)},
                {"STTHANG", k},
                // "Vải" in TCVN3.
                {"TEN_HANG", QStringLiteral("V\u00b6i %1").arg(k)},
                {"MA_NPL_SP", QStringLiteral("A")},
                {"MA_HANGKB", QStringLiteral("0101210%1").arg(k % 10)},
                {"NUOC_XX", QStringLiteral("JP")},
                {"CHE_DO_UU_DAI", QStringLiteral("D")},
                {"LUONG", 1500.25},
                {"MA_DVT", QStringLiteral("KG")},
                {"DGIA_KB", 2.5},
                {"TRIGIA_KB", 3750.625},
                {"TS_XNK_MA_BT", QStringLiteral("B01")},
                {"TRIGIA_TT", 1234567.6},
                {"TS_XNK", 7.6},
                {"THUE_XNK", 93827.1},
                {"TS_TTDB_MA_BT", QVariant()},
                {"TS_TTDB", QVariant()},
                {"THUE_TTDB", QVariant()},
                {"TS_MT_MA_BT", QVariant()},
                {"TS_MT", QVariant()},
                {"THUE_MT", QVariant()},
                {"TS_VAT_MA_BT", QStringLiteral("V10")},
                {"TS_VAT", 10.0},
                {"THUE_VAT", 132839.47},
                {"TYLE_THUKHAC", QVariant()},
                {"TRIGIA_THUKHAC", QVariant()},
                {"MA_TINH_TRANG", QStringLiteral("M")},
                {"IS_HANG_DONG_BO", 0},
                {"MIENTHUE_SOVB", QVariant()},
                {"MIENTHUE_TS", QVariant()},
                {"MIENTHUE_TS_GIAM", QVariant()},
            };
            QStringList columns;
            QVariantList values;
            for (const auto &[name, value] : base) {
                columns << QString::fromLatin1(name);
                QVariant v = with(changes, name, value);
                // A changed name keeps the line's number.
                if (qstrcmp(name, "TEN_HANG") == 0 && v != value) {
                    v = QString(v.toString() + QString::number(k));
                }
                values << v;
            }
            if (!exec(QStringLiteral("INSERT INTO DHANGMDDK (") + columns.join(QStringLiteral(", "))
                          + QStringLiteral(") VALUES (")
                          + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                          + QStringLiteral(")"),
                      values)) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_ok = false;
};

// Every item of every section changed, the amended side's values.
const Values kChangedHeader{
    {"SOTK", 4712},
    {"DV_DT", QStringLiteral("Partner Two")},
    {"_TEN_DV_L1", QStringLiteral("Cong ty 1 ")}, // a trailing blank alone: a text item, no row
    {"MA_DVUT", QStringLiteral("UT1")},
    {"_TEN_DVUT", QStringLiteral("Uy thac")},
    {"MA_LH", QStringLiteral(" NSX01")}, // a leading blank: a raw item, a row
    {"So_GP", QStringLiteral("GP2")},
    {"Ngay_GP", QDateTime(QDate(2026, 1, 2), QTime(9, 0))}, // the time alone: no row
    {"Ngay_HHGP", QDate(2026, 11, 30)},
    {"So_HD", QStringLiteral("HD2")},
    {"Ngay_HD", QDate(2026, 1, 4)},
    {"Ngay_HHHD", QVariant()},
    {"SO_HDTM", QStringLiteral("INV2")},
    {"NGAY_HDTM", QDate(2026, 2, 5)},
    {"VAN_DON", QStringLiteral("BL2")},
    {"NGAY_VANDON", QDate(2026, 2, 6)},
    {"NUOC_XK", QStringLiteral("CN")},
    {"NUOC_NK", QStringLiteral("XX")}, // no catalogue row: an empty name against Japan
    {"CANGNN", QStringLiteral("Kobe")},
    {"MA_CK", QStringLiteral("C02")},
    {"MA_PTVT", QStringLiteral("2")},
    {"TEN_PTVT", QStringLiteral("Tau 2")},
    {"NGAYDEN", QDate(2026, 3, 2)},
    {"MA_GH", QStringLiteral("FOB")},
    {"Ma_NT", QStringLiteral("EUR")},
    {"MA_PTTT", QStringLiteral("LC")},
    {"TYGIA_VND", 25000.25},
    {"TongTienThue", 1750.0},
    // "Ghi chú mới" in TCVN3.
    {"DeXuatKhac", QStringLiteral("Ghi ch\u00f3 m\u00edi")},
    {"SO_CONTAINER", QVariant()},
    {"SO_CONTAINER40", 3},
    {"SO_CONTAINER45", 1},
    {"SO_CONTAINER_KHAC", -1},
    {"SO_KIEN", 0},
    {"TR_LUONG", QVariant()},
    {"_TR_LUONG_NET", 1300.75},
};

const Values kChangedBill{
    {"So_Chung_Tu", QStringLiteral("BL2")},
    {"Ngay_Chung_Tu", QDate(2026, 2, 6)},
    {"Ngay_Den_PTVT", QDate(2026, 3, 2)},
    {"SO_HIEU_PTVT", QStringLiteral("V02")},
    {"TEN_PTVT", QStringLiteral("Tau 2")},
    {"Nuoc_XN", QStringLiteral("CN")},
    {"Ten_Nguoi_Nhan_Hang", QStringLiteral("Consignee 2")},
    {"Ma_Nguoi_Nhan_Hang", QStringLiteral("NN2")},
    {"Ten_Nguoi_Giao_Hang", QStringLiteral("  Shipper  ")}, // blanks alone: no row
    {"Ma_Nguoi_Giao_Hang", QStringLiteral("SH2")},
    {"Cua_Khau_Xuat", QStringLiteral("Osaka")},
    {"Ten_Nguoi_Nhan_Hang_TG", QStringLiteral("Agent")},
    {"Ma_Nguoi_Nhan_Hang_TG", QStringLiteral("AG1")},
    {"Ten_Hang_Van_Tai", QStringLiteral("Carrier 2")},
    {"Ma_Hang_Van_Tai", QStringLiteral("CR2")},
    {"Quoc_Tich_PTVT", QStringLiteral("CN")},
    {"Container", QStringLiteral("ABCU7654321")},
    {"DIA_DIEM_CHUYEN_TAI", QStringLiteral("=1+1")}, // stays text
    {"LOAI_VAN_DON", QStringLiteral("2")},
    {"Kieu_Dong_Goi", QStringLiteral("CT")},
};

const Values kChangedContainer{
    {"LUONG", 0.0},
    {"TR_LUONG", QVariant()},
    {"TR_LUONG_NET", QVariant()},
    {"DIA_DIEM_DONG_HANG", QStringLiteral("Kho 2")},
    {"Container_Type", 9},
    {"TINH_CHAT", 2},
    {"Trang_thai", QStringLiteral(" 0 ")},
};

const Values kChangedLine{
    {"TEN_HANG", QStringLiteral("B\u00abng ")},
    {"MA_NPL_SP", QStringLiteral("B")},
    {"MA_HANGKB", QStringLiteral("01012109")},
    {"NUOC_XX", QStringLiteral("CN")},
    {"CHE_DO_UU_DAI", QStringLiteral("E")},
    {"LUONG", 1600.0},
    {"MA_DVT", QStringLiteral("CAI")},
    {"DGIA_KB", 3.0},
    {"TRIGIA_KB", 4800.0},
    {"TS_XNK_MA_BT", QStringLiteral("B02")},
    {"TRIGIA_TT", 2000000.4},
    {"TS_XNK", 5.0},
    {"THUE_XNK", QVariant()},
    {"TS_TTDB_MA_BT", QStringLiteral("T01")},
    {"TS_TTDB", 20.0},
    {"THUE_TTDB", 400000.0},
    {"TS_MT_MA_BT", QStringLiteral("M01")},
    {"TS_MT", 1.5},
    {"THUE_MT", 30000.0},
    {"TS_VAT_MA_BT", QStringLiteral("V05")},
    {"TS_VAT", 5.0},
    {"THUE_VAT", 121500.0},
    {"TYLE_THUKHAC", 1.0},
    {"TRIGIA_THUKHAC", 20000.0},
    {"MA_TINH_TRANG", QStringLiteral("C")},
    {"IS_HANG_DONG_BO", 1},
    {"MIENTHUE_SOVB", QStringLiteral("VB-01")},
    {"MIENTHUE_TS", 2.5},
    {"MIENTHUE_TS_GIAM", 1.25},
};

QString tempts(const QString &name)
{
    return QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(name);
}

QString templatePath()
{
    return QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(QStringLiteral("ToKhaiHQSua5.xlsx"));
}

QString cellText(const QString &path, int sheet, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(sheet).Range(address).Text();
}

void print(bool import, qint32 key)
{
    clsInTKTQDT60_KTX printer;
    printer.key_ToKhaiID = QString::number(key);
    printer.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
    if (import) {
        printer.InTKNSUAasExcel();
    } else {
        printer.InTKXSUAasExcel();
    }
}

} // namespace

/// The amended declaration print: golden workbooks of both prints over the sections' cases on
/// either database, the row pages at 22, 23 and 45 items, the container names and the failures.
class AmendmentPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { AmendmentPrint::setToday(QDate(2026, 3, 9)); }
    void cleanup() { AmendmentPrint::setToday({}); }

    void containerNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nature");
        QTest::newRow("0") << 0 << QString() << QString();
        QTest::newRow("1") << 1 << QString() << QStringLiteral("Cont th\u00ad\u00eang");
        QTest::newRow("2") << 2 << QStringLiteral("Container 20") << QStringLiteral("Cont l\u00b9nh");
        QTest::newRow("3") << 3 << QString() << QString();
        QTest::newRow("4") << 4 << QStringLiteral("Container 40") << QString();
        QTest::newRow("5") << 5 << QStringLiteral("Container 45") << QString();
        QTest::newRow("7") << 7 << QString() << QString();
        QTest::newRow("9") << 9 << QStringLiteral("Container kh\u00b8c") << QStringLiteral("Cont kh\u00b8c");
        QTest::newRow("-2") << -2 << QString() << QString();
    }
    void containerNames()
    {
        QFETCH(int, code);
        QFETCH(QString, type);
        QFETCH(QString, nature);
        const clsInTKTQDT60_KTX printer;
        QCOMPARE(printer.GetTenLoaiCont(code), type);
        QCOMPARE(printer.GetTenTinhChatCont(code), nature);
    }

    void rowWriter_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("row");      // 0: nothing written
        QTest::addColumn<int>("pastedAt"); // 0: no page pasted
        QTest::newRow("equal") << 0 << QStringLiteral("a") << QStringLiteral("a") << 0 << 0;
        QTest::newRow("both empty, page full") << 22 << QString() << QString() << 0 << 0;
        QTest::newRow("case") << 0 << QStringLiteral("a") << QStringLiteral("A") << 14 << 0;
        QTest::newRow("trailing blank") << 5 << QStringLiteral("a") << QStringLiteral("a ") << 19 << 0;
        QTest::newRow("22nd") << 21 << QStringLiteral("a") << QString() << 35 << 0;
        QTest::newRow("23rd") << 22 << QString() << QStringLiteral("b") << 58 << 45;
        QTest::newRow("44th") << 43 << QStringLiteral("a") << QStringLiteral("b") << 79 << 0;
        QTest::newRow("45th") << 44 << QStringLiteral("a") << QStringLiteral("b") << 102 << 89;
    }
    void rowWriter()
    {
        QFETCH(int, counter);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(int, row);
        QFETCH(int, pastedAt);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox sandbox(db);
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(templatePath(), 0, true);
        WorkbookSheet &ws = book.Worksheets(1);
        WorkbookSheet &page = book.Worksheets(2);
        page.Range(QStringLiteral("AH44")).setValue(QStringLiteral("page end"));
        ws.Activate();
        clsInTKTQDT60_KTX printer;
        // "Tên hàng" in TCVN3, with the blanks a stored label may carry.
        const int written = printer.GhiDongSua(ws, page, QStringLiteral(" T\u00aan h\u00b5ng  "), oldText,
                                               newText, counter);
        QCOMPARE(written, row == 0 ? 0 : 1);
        QCOMPARE(&app.ActiveSheet(), &ws);
        for (int top : {45, 89}) {
            QCOMPARE(ws.Range(QStringLiteral("AH%1").arg(top + 43)).Text(),
                     top == pastedAt ? QStringLiteral("page end") : QString());
        }
        if (row == 0) {
            QCOMPARE(ws.Range(QStringLiteral("A14")).Text(), QString());
            QCOMPARE(ws.Range(QStringLiteral("A58")).Text(), QString());
            return;
        }
        QCOMPARE(ws.Range(QStringLiteral("A%1").arg(row)).Value().toDouble(), double(counter + 1));
        QCOMPARE(ws.Range(QStringLiteral("B%1").arg(row)).Text(), QStringLiteral("T\u00ean h\u00e0ng:"));
        QCOMPARE(ws.Range(QStringLiteral("M%1").arg(row)).Text(), oldText);
        QCOMPARE(ws.Range(QStringLiteral("X%1").arg(row)).Text(), newText);
    }

    void rowWriterOverflow()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox sandbox(db);
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(templatePath(), 0, true);
        book.Worksheets(1).Activate();
        clsInTKTQDT60_KTX printer;
        QVERIFY_THROWS_EXCEPTION(Error,
                                 printer.GhiDongSua(book.Worksheets(1), book.Worksheets(2),
                                                    QStringLiteral("x"), QStringLiteral("a"),
                                                    QStringLiteral("b"), std::numeric_limits<qint32>::max()));
        // Equal texts write nothing, whatever the counter.
        QCOMPARE(printer.GhiDongSua(book.Worksheets(1), book.Worksheets(2), QStringLiteral("x"),
                                    QStringLiteral("a"), QStringLiteral("a"),
                                    std::numeric_limits<qint32>::max()),
                 0);
    }

    void prints_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("items"); // rows written
        const struct
        {
            const char *name;
            bool import;
            int items;
        } cases[] = {
            {"unchanged-import", true, 0},
            {"unchanged-export", false, 0},
            {"everything-import", true, -1},
            {"everything-export", false, -1},
            {"22-items", true, 22},
            {"23-items", true, 23},
            {"45-items", false, 45},
            {"lines-3-5", true, -1},
            {"lines-5-3", false, -1},
            {"lines-0-2", true, -1},
            {"containers-4-5", false, -1},
            {"container-inserted", true, -1},
            {"draft", true, 1},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.name) << c.import << c.items;
            }
        }
    }
    void prints()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, import);
        QFETCH(int, items);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AmendmentFixture fx(db);
        QVERIFY(fx.ok());
        const bool draft = name == QLatin1String("draft");
        const bool everything = name.startsWith(QLatin1String("everything"));

        // The earlier version: a bill of lading with three containers and three goods lines.
        const qint32 oldBill = fx.bill();
        // The 23 items amend an amendment: the second one.
        const bool second = name == QLatin1String("23-items");
        const QVariant first = second ? QVariant(fx.header(import, {{"SOTK", 4709}})) : QVariant();
        const qint32 earlier = fx.header(import, {{"SOTK", 4710}, {"DVan_DonID", oldBill}}, first);
        QVERIFY(earlier > 0);
        Values newHeader;
        QVariant newBill = oldBill;
        int oldLines = 3;
        int newLines = 3;
        const bool fourContainers
            = name == QLatin1String("containers-4-5") || name == QLatin1String("container-inserted");
        QStringList oldContainers{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
        if (fourContainers) {
            oldContainers << QStringLiteral("C4");
        }
        QVERIFY(fx.containers(oldBill, oldContainers));
        Values newLineValues;
        if (everything) {
            newHeader = kChangedHeader;
            newLineValues = kChangedLine;
            // The export amendment drops its bill of lading.
            newBill = QVariant();
            if (import) {
                newBill = fx.bill(kChangedBill);
                QVERIFY(fx.containers(newBill.toInt(), oldContainers, kChangedContainer));
            }
        } else if (items > 0) {
            // Lines that differ in their names only, one row each.
            oldLines = newLines = items;
            newLineValues = {{"TEN_HANG", QStringLiteral("Cotton ")}};
        } else if (name == QLatin1String("lines-3-5")) {
            newLines = 5;
        } else if (name == QLatin1String("lines-5-3")) {
            oldLines = 5;
        } else if (name == QLatin1String("lines-0-2")) {
            oldLines = 2;
            newLines = 0;
        } else if (fourContainers) {
            newBill = fx.bill();
            QVERIFY(fx.containers(
                newBill.toInt(),
                name == QLatin1String("containers-4-5")
                    ? QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                                  QStringLiteral("C4"), QStringLiteral("C5")}
                    : QStringList{QStringLiteral("C1"), QStringLiteral("N9"), QStringLiteral("C2"),
                                  QStringLiteral("C3"), QStringLiteral("C4")}));
        }
        newHeader.append({"DVan_DonID", newBill});
        newHeader.append({"TTTK", draft ? QStringLiteral("N") : QStringLiteral("T")});
        const qint32 amended = fx.header(import, newHeader, earlier);
        QVERIFY(amended > earlier);
        QVERIFY(fx.lines(earlier, oldLines));
        // The amendment's lines stored in reverse: they are printed by their numbers.
        for (int k = newLines; k >= 1; --k) {
            QVERIFY(fx.lines(amended, 1, newLineValues, k));
        }
        // Another declaration's lines stay out.
        QVERIFY(fx.lines(amended + 100, 2));

        ScriptedDialogs dialogs;
        if (draft) {
            dialogs.expectMessage(QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n in th\u00f6"), MsgResult::Yes);
        }
        print(import, amended);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), draft ? 1 : 0);
        if (draft) {
            QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::YesNo + MsgStyle::Question);
        }
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), everything ? QStringLiteral("ToKhaiHQSua5_4712.xlsx")
                                                        : QStringLiteral("ToKhaiHQSua5_4711.xlsx"));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(cellText(path, 1, QStringLiteral("W9")), second ? QStringLiteral("2") : QStringLiteral("1"));
        if (items >= 0) {
            // The last item's row, and nothing after it.
            const int page = items == 0 ? 1 : (items - 1) / 22 + 1;
            const int row = items == 0 ? 14 : (page - 1) * 44 + 14 + (items - 1) % 22;
            QCOMPARE(cellText(path, 1, QStringLiteral("A%1").arg(row)),
                     items == 0 ? QString() : QString::number(items));
            QCOMPARE(cellText(path, 1, QStringLiteral("A%1").arg(row + 1)), QString());
            QCOMPARE(cellText(path, 1, QStringLiteral("T%1").arg((page - 1) * 44 + 4)),
                     page == 1 ? QString()
                               : (import ? QStringLiteral("*4711/NSX01/2026/HQ1*")
                                         : QStringLiteral("*4711/XSX01/2026/HQ1*")));
        }
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/officialforms/amendment-%1.txt").arg(name), dump));
    }

    void missingNumber_data() { TestDatabase::addKindRows(); }
    void missingNumber()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AmendmentFixture fx(db);
        QVERIFY(fx.ok());
        const qint32 earlier = fx.header(false, {{"SOTK", 4710}});
        const qint32 amended = fx.header(false, {{"SOTK", QVariant()}, {"NGAY_DK", QVariant()}}, earlier);
        QVERIFY(earlier > 0 && amended > earlier);
        ScriptedDialogs dialogs;
        bool switchedOn = false;
        const OfficialFormFrame::Probe before = OfficialFormFrame::setProbe(
            [&](const WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets) {
                switchedOn = excel.EnableEvents() && excel.ScreenUpdating() && excel.DisplayAlerts()
                             && excel.DisplayStatusBar() && excel.Calculation() == xl::CalculationAutomatic
                             && sheets.size() == 2 && sheets.at(0)->DisplayPageBreaks()
                             && sheets.at(1)->DisplayPageBreaks();
            });
        print(false, amended);
        OfficialFormFrame::setProbe(before);
        QVERIFY(switchedOn);
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("ToKhaiHQSua5_.xlsx"));
        // Two asterisks alone, no registration time, on both sheets.
        QCOMPARE(cellText(path, 1, QStringLiteral("T3")), QStringLiteral("**"));
        QCOMPARE(cellText(path, 2, QStringLiteral("T4")), QStringLiteral("**"));
        QCOMPARE(cellText(path, 1, QStringLiteral("E10")), QString());
        QCOMPARE(cellText(path, 2, QStringLiteral("E10")), QString());
        QCOMPARE(cellText(path, 1, QStringLiteral("A14")), QString());
    }

    void stops_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message"); // TCVN3; empty: the error's own description
        QTest::addColumn<int>("style");
        const struct
        {
            const char *failure;
            QString message;
            int style;
        } cases[] = {
            {"no row",
             QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
             MsgStyle::Exclamation},
            {"key not a number",
             QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
             MsgStyle::Exclamation},
            {"no PreTOKhaiID", QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai s\u00f6a!"),
             MsgStyle::Information},
            {"PreTOKhaiID without row", QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai s\u00f6a!"),
             MsgStyle::Information},
            {"draft refused", QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n in th\u00f6"), MsgStyle::Question},
            {"copy in use",
             QStringLiteral(
                 "H\u00b7y \u00ae\u00e3ng c\u00b8"
                 "c file Excel \u00aeang m\u00eb, tr\u00ad\u00edc khi th\u00f9c hi\u00d6n thao t\u00b8"
                 "c in\r\nPermission denied"),
             MsgStyle::Exclamation},
            {"template missing", QString(), MsgStyle::Critical},
            {"unreadable template",
             QStringLiteral(
                 "B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00cau h\u00d7nh Excel ToKhaiHQSua5.xls"),
             MsgStyle::Exclamation},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.failure)))
                    << kind << QString::fromLatin1(c.failure) << c.message << c.style;
            }
        }
    }
    void stops()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, style);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AmendmentFixture fx(db);
        QVERIFY(fx.ok());
        const qint32 earlier = fx.header(true, {{"SOTK", 4710}});
        QVERIFY(earlier > 0 && fx.lines(earlier, 2));
        QVariant previous = earlier;
        if (failure == QLatin1String("no PreTOKhaiID")) {
            previous = QVariant();
        } else if (failure == QLatin1String("PreTOKhaiID without row")) {
            previous = earlier + 50;
        }
        const qint32 amended = fx.header(
            true, {{"TTTK", failure == QLatin1String("draft refused") ? QStringLiteral("E") : QVariant()}},
            previous);
        QVERIFY(amended > earlier && fx.lines(amended, 3));
        QVERIFY(FormFailures::arrange(failure, templatePath(), QStringLiteral("ToKhaiHQSua5_4711.xlsx"),
                                      "old copy"));

        ScriptedDialogs dialogs;
        dialogs.expectMessage(message,
                              failure == QLatin1String("draft refused") ? MsgResult::No : MsgResult::Ok);
        clsInTKTQDT60_KTX printer;
        printer.key_ToKhaiID = failure == QLatin1String("no row") ? QString::number(amended + 7)
                               : failure == QLatin1String("key not a number")
                                   ? QString::number(amended) + QLatin1Char('x')
                                   : QString::number(amended);
        printer.InTKNSUAasExcel();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.shown().constFirst().style & 0xF0, style);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        if (failure == QLatin1String("copy in use")) {
            QFile copy(tempts(QStringLiteral("ToKhaiHQSua5_4711.xlsx")));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), QByteArray("old copy"));
        }
    }
};

PARV_TEST(AmendmentPrintTest)

#include "tst_amendmentprint.moc"
