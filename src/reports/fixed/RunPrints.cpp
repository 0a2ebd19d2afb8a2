#include "RunPrints.h"

#include "common/ConnectionPro.h"
#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/PrintKit.h"
#include "common/TablePro.h"
#include "common/WorkProgress.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"
#include "platform/forms/FormPlacement.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportRenderer.h"
#include "platform/reports/ReportRows.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/engine/constants.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace RunPrints {

namespace {

using Kind = Column::Kind;

// The table of a fixed report's layout that gets the rows.
const QString kRows = QStringLiteral("DATA");
const QString kSlipFile = QStringLiteral("PhieuTN_BKTL.rpt");
// Rows of a print's figures read between two looks at the reading's window (a few milliseconds).
constexpr int kRowsBetweenAsks = 8192;
// The rows whose figures size the columns of the first page shown, before every row is read.
constexpr int kFirstRows = 2048;

QString location(const char16_t *operation)
{
    return ErrorLocation(u"Class:clsThanhLyForm", u"Sub", operation);
}

// --- The fifteen reports ----------------------------------------------------------------------

const QString kDossier = QStringLiteral(" WHERE T.MA_DV = ? AND T.MA_HQ = ? AND T.LAN_TL = ?");
// The catalogue keeps one row a raw material (its key): joined, it is read once for the rows, where
// a look-up was one a row, and a year's allocation is hundreds of thousands of them.
const QString kMaterialName = QStringLiteral("N.Ten_NPL AS TEN_NPL");
const QString kMaterialJoin = QStringLiteral(" LEFT JOIN SNPL N ON N.MA_DV = T.MA_DV AND N.MA_HQ = T.MA_HQ "
                                             "AND N.MA_NPL = T.MA_NPL");
const QString kMaterialGroup = QStringLiteral("Nguyên phụ liệu: {MA_NPL} - {TEN_NPL}");
// A declaration's type by its short name, as the workbooks print it ("224/NSXXK/2023"); a type the
// catalogue lacks keeps its code. The catalogue keeps one row a type (its key): the joins leave the
// rows as they are.
const QString kTypeNames = QStringLiteral("COALESCE(LN.Ten_VT, T.MA_LHN) AS TEN_LHN, "
                                          "COALESCE(LX.Ten_VT, T.MA_LHX) AS TEN_LHX");
const QString kTypeJoins = QStringLiteral(" LEFT JOIN SLHINHMD LN ON LN.MA_LH = T.MA_LHN "
                                          "LEFT JOIN SLHINHMD LX ON LX.MA_LH = T.MA_LHX");
// The allocation's row for a stock line no export used keeps the raw material's running stock in
// its TON (the lines before it and the re-exports added); the line's own stock left is its NHAP.
const QString kLineStock = QStringLiteral("CASE WHEN T.GHI_CHU = ? THEN T.NHAP ELSE T.TON END AS TON_TK");

Column rowNumber()
{
    return {QStringLiteral("STT"), QStringLiteral("{RecordNumber}"), 12, Kind::Number};
}
Column importDeclaration(double width = 30, const QString &type = QStringLiteral("MA_LHN"))
{
    return {QStringLiteral("Tờ khai nhập"), QStringLiteral("{SOTKN}/{%1}/{NAMDKN}").arg(type), width};
}
Column exportDeclaration(const QString &heading = QStringLiteral("Tờ khai xuất"),
                         const QString &type = QStringLiteral("MA_LHX"))
{
    return {heading, QStringLiteral("{SOTKX}/{%1}/{NAMDKX}").arg(type), 30};
}
Column column(const QString &heading, const QString &value, double width, Kind kind, bool total = false)
{
    return {heading, value, width, kind, total};
}

QString select(const QString &table, const QString &extra, const QString &order,
               const QString &condition = {}, const QString &joins = {})
{
    return QStringLiteral("SELECT T.*, ") + extra + QStringLiteral(" FROM ") + table + QStringLiteral(" T")
           + kMaterialJoin + joins + kDossier + condition + QStringLiteral(" ORDER BY ") + order;
}

// Destroyed (BC02) and tax-paid (BC04) quantities: the deductions off the stock lines.
FixedReport deductions(const char *file, const QString &title, const QString &table, const QString &key,
                       const QString &taken)
{
    return {.file = QLatin1String(file),
            .title = title,
            .query = select(table, kMaterialName, QStringLiteral("T.MA_NPL, T.") + key),
            .columns = {rowNumber(), importDeclaration(),
                        column(QStringLiteral("Ngày đăng ký"), QStringLiteral("NGAY_DKN"), 18, Kind::Date),
                        column(QStringLiteral("Ngày nhập"), QStringLiteral("NGAY_THN"), 18, Kind::Date),
                        column(QStringLiteral("Lượng nhập"), QStringLiteral("NHAP"), 24, Kind::Quantity),
                        column(taken, QStringLiteral("LUONG_SD"), 24, Kind::Quantity, true),
                        column(QStringLiteral("Tồn"), QStringLiteral("TON"), 24, Kind::Quantity),
                        column(QStringLiteral("Ghi chú"), QStringLiteral("GHI_CHU"), 44, Kind::Text)},
            .landscape = false,
            .groupBy = QStringLiteral("MA_NPL"),
            .groupHeader = kMaterialGroup,
            .grandTotal = false};
}

// The taxes on each deducted quantity (BC08, BC10, BC11, BC13).
FixedReport deductedTaxes(const char *file, const QString &title, const QString &table, const QString &key,
                          bool exported, const QList<QVariant> &extra = {}, const QString &condition = {})
{
    QList<Column> columns{rowNumber(), importDeclaration(24),
                          column(QStringLiteral("Ngày đăng ký"), QStringLiteral("NGAY_DKN"), 17, Kind::Date),
                          column(QStringLiteral("Mã NPL"), QStringLiteral("MA_NPL"), 20, Kind::Text)};
    if (exported) {
        columns << exportDeclaration(QStringLiteral("Tờ khai tái xuất"))
                << column(QStringLiteral("Ngày đăng ký xuất"), QStringLiteral("NGAY_DKX"), 17, Kind::Date);
    }
    columns << column(QStringLiteral("Lượng"), QStringLiteral("LUONG"), 20, Kind::Quantity)
            << column(QStringLiteral("Đơn giá tính thuế"), QStringLiteral("DGIA_TT"), 18, Kind::Price)
            << column(QStringLiteral("Tỷ giá"), QStringLiteral("TYGIA_VND"), 15, Kind::Money)
            << column(QStringLiteral("Thuế suất XNK (%)"), QStringLiteral("TS_XNK"), 12, Kind::Rate)
            << column(QStringLiteral("Thuế XNK"), QStringLiteral("THUE_XNK"), 22, Kind::Money, true)
            << column(QStringLiteral("Thuế suất TTĐB (%)"), QStringLiteral("TS_TTDB"), 12, Kind::Rate)
            << column(QStringLiteral("Thuế TTĐB"), QStringLiteral("THUE_TTDB"), 20, Kind::Money, true)
            << column(QStringLiteral("Thuế suất GTGT (%)"), QStringLiteral("TS_VAT"), 12, Kind::Rate)
            << column(QStringLiteral("Thuế GTGT"), QStringLiteral("THUE_VAT"), 22, Kind::Money, true)
            << column(QStringLiteral("Thuế suất CLG (%)"), QStringLiteral("TS_CLGIA"), 12, Kind::Rate)
            << column(QStringLiteral("Thuế CLG"), QStringLiteral("THUE_CLGIA"), 20, Kind::Money, true);
    QString query = QStringLiteral("SELECT T.* FROM ") + table + QStringLiteral(" T") + kDossier + condition
                    + QStringLiteral(" ORDER BY T.NAMDKN, T.SOTKN, T.MA_LHN, T.MA_NPL, T.") + key;
    return {.file = QLatin1String(file),
            .title = title,
            .query = query,
            .extraParameters = extra,
            .columns = columns};
}

// Late-payment penalties (BC07, BC09, BC12, BC14).
FixedReport penalties(const char *file, const QString &title, const QString &table, bool exported)
{
    QList<Column> columns{rowNumber(), importDeclaration(),
                          column(QStringLiteral("Ngày đăng ký"), QStringLiteral("NGAY_DKN"), 18, Kind::Date),
                          column(QStringLiteral("Mã NPL"), QStringLiteral("MA_NPL"), 24, Kind::Text)};
    if (exported) {
        columns << exportDeclaration();
    }
    columns << column(QStringLiteral("Lượng"), QStringLiteral("LUONG"), 22, Kind::Quantity)
            << column(QStringLiteral("Tiền thuế"), QStringLiteral("THUE"), 26, Kind::Money, true)
            << column(QStringLiteral("Ngày hết hạn"), QStringLiteral("NGAY_HH"), 18, Kind::Date)
            << column(QStringLiteral("Ngày tính phạt"), QStringLiteral("NGAY_TINH"), 18, Kind::Date)
            << column(QStringLiteral("Số ngày quá hạn"), QStringLiteral("SO_NGAY_QH"), 16, Kind::Number)
            << column(QStringLiteral("Tỷ lệ phạt (%/ngày)"), QStringLiteral("TY_LE_PHAT"), 18, Kind::Rate)
            << column(QStringLiteral("Tiền phạt"), QStringLiteral("TIEN_PHAT"), 28, Kind::Money, true);
    return {.file = QLatin1String(file),
            .title = title,
            .query = QStringLiteral("SELECT T.* FROM ") + table + QStringLiteral(" T") + kDossier
                     + QStringLiteral(" ORDER BY T.NAMDKN, T.SOTKN, T.MA_LHN, T.MA_NPL, T.") + table
                     + QStringLiteral("ID"),
            .columns = columns};
}

// What each import line and raw material of the dossier went to (BC05). The zero is a real one:
// SQLite types the column by its first value, and 10.5 must not read back as 11.
QString usedOn(const char *table, const char *quantity)
{
    return QStringLiteral(
               "COALESCE((SELECT SUM(U.%2) FROM %1 U WHERE U.MA_DV = T.MA_DV AND U.MA_HQ = T.MA_HQ "
               "AND U.LAN_TL = T.LAN_TL AND U.SOTKN = T.SOTK AND U.MA_LHN = T.MA_LH "
               "AND U.NAMDKN = T.NAMDK AND U.MA_NPL = T.MA_NPL), 0.0)")
        .arg(QLatin1String(table), QLatin1String(quantity));
}

// The same for a table indexed by the batch alone (destroyed, tax-paid), which a look-up a line at a
// time would read whole for every import line: its sums are joined, one row a declaration and raw
// material, summed once for the print. Not limited by the batch's parameters, which the statement
// binds after its joins: the batch's own rows are those the join keeps.
QString summedFor(const char *table, const char *quantity, const char *alias)
{
    return QStringLiteral(
               " LEFT JOIN (SELECT MA_DV, MA_HQ, LAN_TL, SOTKN, MA_LHN, NAMDKN, MA_NPL, SUM(%2) AS Q "
               "FROM %1 GROUP BY MA_DV, MA_HQ, LAN_TL, SOTKN, MA_LHN, NAMDKN, MA_NPL) %3 "
               "ON %3.MA_DV = T.MA_DV AND %3.MA_HQ = T.MA_HQ AND %3.LAN_TL = T.LAN_TL "
               "AND %3.SOTKN = T.SOTK AND %3.MA_LHN = T.MA_LH AND %3.NAMDKN = T.NAMDK "
               "AND %3.MA_NPL = T.MA_NPL")
        .arg(QLatin1String(table), QLatin1String(quantity), QLatin1String(alias));
}

QList<FixedReport> buildReports()
{
    QList<FixedReport> r;
    r.append(
        {.file = QStringLiteral("BC01"),
         .title = QStringLiteral("Báo cáo chi tiết lượng nguyên phụ liệu dùng để sản xuất hàng xuất khẩu"),
         // The allocation keeps a copy of each re-export among its rows (noted "TX"): a re-export is
         // no use in production, BC03 lists it.
         .query
         = select(QStringLiteral("DTLNPLSD"),
                  kMaterialName + QStringLiteral(", ") + kTypeNames + QStringLiteral(", ") + kLineStock,
                  QStringLiteral("T.MA_NPL, T.STT, T.DTLNPLSDID"),
                  QStringLiteral(" AND COALESCE(T.GHI_CHU, '') <> ?"), kTypeJoins),
         .columnParameters = {AllocationNotes::unusedStock()},
         .extraParameters = {QStringLiteral("TX")},
         .columns
         = {column(QStringLiteral("STT"), QStringLiteral("STT"), 12, Kind::Number),
            importDeclaration(34, QStringLiteral("TEN_LHN")),
            column(QStringLiteral("Ngày nhập"), QStringLiteral("NGAY_THN"), 21, Kind::Date),
            column(QStringLiteral("Lượng nhập"), QStringLiteral("NHAP"), 22, Kind::Quantity),
            exportDeclaration(QStringLiteral("Tờ khai xuất"), QStringLiteral("TEN_LHX")),
            column(QStringLiteral("Ngày xuất"), QStringLiteral("NGAY_THX"), 21, Kind::Date),
            column(QStringLiteral("Mã sản phẩm"), QStringLiteral("MA_SP"), 16, Kind::Text),
            column(QStringLiteral("Lượng sản phẩm"), QStringLiteral("LUONG_SP"), 18, Kind::Quantity),
            column(QStringLiteral("Định mức"), QStringLiteral("DM_CHUNG"), 14, Kind::Quantity),
            column(QStringLiteral("Lượng NPL sử dụng"), QStringLiteral("LUONG_SD"), 25, Kind::Quantity, true),
            column(QStringLiteral("Dùng trong 275 ngày"), QStringLiteral("XUAT_TR275"), 25, Kind::Quantity,
                   true),
            column(QStringLiteral("Dùng quá 275 ngày"), QStringLiteral("XUAT_NG275"), 22, Kind::Quantity,
                   true),
            column(QStringLiteral("Số ngày quá hạn"), QStringLiteral("SO_NGAY_QH"), 16, Kind::Number),
            column(QStringLiteral("Tồn"), QStringLiteral("TON_TK"), 26, Kind::Quantity),
            column(QStringLiteral("Ghi chú"), QStringLiteral("GHI_CHU"), 30, Kind::Text)},
         .groupBy = QStringLiteral("MA_NPL"),
         .groupHeader = kMaterialGroup,
         .grandTotal = false});
    r.append(deductions("BC02", QStringLiteral("Báo cáo chi tiết lượng nguyên phụ liệu huỷ, biếu tặng"),
                        QStringLiteral("DTLNPLXH"), QStringLiteral("DTLNPLXHID"),
                        QStringLiteral("Lượng huỷ, biếu tặng")));
    r.append(
        {.file = QStringLiteral("BC03"),
         .title = QStringLiteral("Báo cáo chi tiết lượng nguyên phụ liệu tái xuất"),
         .query = select(QStringLiteral("DTLNPLTX"),
                         kMaterialName + QStringLiteral(", COALESCE(T.XUAT, T.LUONG_SD) AS LUONG_TX"),
                         QStringLiteral("T.MA_NPL, T.STT, T.DTLNPLTXID")),
         .columns
         = {rowNumber(), importDeclaration(),
            column(QStringLiteral("Ngày nhập"), QStringLiteral("NGAY_THN"), 17, Kind::Date),
            column(QStringLiteral("Lượng nhập"), QStringLiteral("NHAP"), 20, Kind::Quantity),
            exportDeclaration(QStringLiteral("Tờ khai tái xuất")),
            column(QStringLiteral("Ngày đăng ký xuất"), QStringLiteral("NGAY_DKX"), 17, Kind::Date),
            column(QStringLiteral("Ngày xuất"), QStringLiteral("NGAY_THX"), 17, Kind::Date),
            column(QStringLiteral("Lượng tái xuất"), QStringLiteral("LUONG_TX"), 22, Kind::Quantity, true),
            column(QStringLiteral("Trong 275 ngày"), QStringLiteral("XUAT_TR275"), 22, Kind::Quantity, true),
            column(QStringLiteral("Quá 275 ngày"), QStringLiteral("XUAT_NG275"), 22, Kind::Quantity, true),
            column(QStringLiteral("Số ngày quá hạn"), QStringLiteral("SO_NGAY_QH"), 14, Kind::Number),
            column(QStringLiteral("Tồn"), QStringLiteral("TON"), 22, Kind::Quantity),
            column(QStringLiteral("Ghi chú"), QStringLiteral("GHI_CHU"), 30, Kind::Text)},
         .groupBy = QStringLiteral("MA_NPL"),
         .groupHeader = kMaterialGroup,
         .grandTotal = false});
    r.append(deductions(
        "BC04", QStringLiteral("Báo cáo chi tiết lượng nguyên phụ liệu nộp thuế vào ngân sách"),
        QStringLiteral("DTLNPLNT"), QStringLiteral("DTLNPLNTID"), QStringLiteral("Lượng nộp thuế")));
    r.append(
        {.file = QStringLiteral("BC05"),
         .title = QStringLiteral("Báo cáo tổng hợp nguyên phụ liệu thanh lý"),
         .query = QStringLiteral("SELECT T.SOTK, T.MA_LH, T.NAMDK, T.MA_NPL, T.TON_DAU, T.TON, ")
                  + kMaterialName + QStringLiteral(", ") + usedOn("DTLNPLSD", "LUONG_SD")
                  + QStringLiteral(" AS LUONG_SD, COALESCE(XH.Q, 0.0) AS LUONG_XH, ")
                  + QStringLiteral("COALESCE((SELECT SUM(COALESCE(U.XUAT, U.LUONG_SD)) FROM DTLNPLTX U "
                                   "WHERE U.MA_DV = T.MA_DV AND U.MA_HQ = T.MA_HQ AND U.LAN_TL = T.LAN_TL "
                                   "AND U.SOTKN = T.SOTK AND U.MA_LHN = T.MA_LH AND U.NAMDKN = T.NAMDK "
                                   "AND U.MA_NPL = T.MA_NPL), 0.0) AS LUONG_TX, ")
                  + QStringLiteral("COALESCE(NT.Q, 0.0) AS LUONG_NT FROM DNPLNHAP_TL T") + kMaterialJoin
                  + summedFor("DTLNPLXH", "LUONG_SD", "XH") + summedFor("DTLNPLNT", "LUONG_SD", "NT")
                  + kDossier
                  + QStringLiteral(" ORDER BY T.MA_NPL, T.NAMDK, T.SOTK, T.MA_LH, T.DNPLNHAP_TLID"),
         .columns
         = {rowNumber(),
            column(QStringLiteral("Tờ khai nhập"), QStringLiteral("{SOTK}/{MA_LH}/{NAMDK}"), 30, Kind::Text),
            column(QStringLiteral("Tồn đầu"), QStringLiteral("TON_DAU"), 39, Kind::Quantity, true),
            column(QStringLiteral("Dùng sản xuất hàng xuất khẩu"), QStringLiteral("LUONG_SD"), 39,
                   Kind::Quantity, true),
            column(QStringLiteral("Huỷ, biếu tặng"), QStringLiteral("LUONG_XH"), 39, Kind::Quantity, true),
            column(QStringLiteral("Tái xuất"), QStringLiteral("LUONG_TX"), 39, Kind::Quantity, true),
            column(QStringLiteral("Nộp thuế vào ngân sách"), QStringLiteral("LUONG_NT"), 39, Kind::Quantity,
                   true),
            column(QStringLiteral("Tồn cuối"), QStringLiteral("TON"), 39, Kind::Quantity, true)},
         .groupBy = QStringLiteral("MA_NPL"),
         .groupHeader = kMaterialGroup,
         .grandTotal = false});
    r.append(
        {.file = QStringLiteral("BC06"),
         .title
         = QStringLiteral("Báo cáo chi tiết tính thuế nguyên phụ liệu dùng để sản xuất hàng xuất khẩu"),
         .query = QStringLiteral("SELECT T.* FROM DTLNPLSD_TH T") + kDossier
                  + QStringLiteral(" ORDER BY T.NAMDKN, T.SOTKN, T.MA_LHN, T.MA_NPL, T.STT, T.DTLNPLSD_THID"),
         .columns
         = {rowNumber(), importDeclaration(),
            column(QStringLiteral("Ngày đăng ký"), QStringLiteral("NGAY_DKN"), 17, Kind::Date),
            column(QStringLiteral("Mã NPL"), QStringLiteral("MA_NPL"), 20, Kind::Text), exportDeclaration(),
            column(QStringLiteral("Lượng sử dụng"), QStringLiteral("LUONG_SD"), 20, Kind::Quantity),
            column(QStringLiteral("Đơn giá tính thuế"), QStringLiteral("DGIA_TT"), 24, Kind::Price),
            column(QStringLiteral("Tỷ giá"), QStringLiteral("TYGIA_VND"), 16, Kind::Money),
            column(QStringLiteral("Thuế suất XNK (%)"), QStringLiteral("TS_XNK"), 15, Kind::Rate),
            column(QStringLiteral("Thuế XNK"), QStringLiteral("THUE_XNK"), 22, Kind::Money, true),
            column(QStringLiteral("Thuế TTĐB"), QStringLiteral("THUE_TTDB"), 20, Kind::Money, true),
            column(QStringLiteral("Thuế GTGT"), QStringLiteral("THUE_VAT"), 22, Kind::Money, true),
            column(QStringLiteral("Thuế CLG"), QStringLiteral("THUE_CLGIA"), 20, Kind::Money, true),
            column(QStringLiteral("Ghi chú"), QStringLiteral("GHI_CHU"), 24, Kind::Text)}});
    r.append(penalties(
        "BC07",
        QStringLiteral("Báo cáo chi tiết tính phạt chậm nộp nguyên phụ liệu dùng để sản xuất hàng xuất khẩu"),
        QStringLiteral("DTLNPLSD_PH"), true));
    r.append(deductedTaxes("BC08",
                           QStringLiteral("Báo cáo chi tiết tính thuế nguyên phụ liệu huỷ, biếu tặng"),
                           QStringLiteral("DTLNPLXH_TH"), QStringLiteral("DTLNPLXH_THID"), false));
    r.append(penalties("BC09",
                       QStringLiteral("Báo cáo chi tiết tính phạt chậm nộp nguyên phụ liệu huỷ, biếu tặng"),
                       QStringLiteral("DTLNPLXH_PH"), false));
    r.append(deductedTaxes(
        "BC10", QStringLiteral("Báo cáo chi tiết tính thuế nguyên phụ liệu tái xuất trong hạn 1 năm"),
        QStringLiteral("DTLNPLTX_TH"), QStringLiteral("DTLNPLTX_THID"), true, {1},
        QStringLiteral(" AND T.TRONG_HAN = ?")));
    r.append(deductedTaxes(
        "BC11", QStringLiteral("Báo cáo chi tiết tính thuế nguyên phụ liệu tái xuất ngoài hạn 1 năm"),
        QStringLiteral("DTLNPLTX_TH"), QStringLiteral("DTLNPLTX_THID"), true, {0},
        QStringLiteral(" AND T.TRONG_HAN = ?")));
    r.append(penalties("BC12", QStringLiteral("Báo cáo chi tiết tính phạt chậm nộp nguyên phụ liệu tái xuất"),
                       QStringLiteral("DTLNPLTX_PH"), true));
    r.append(deductedTaxes(
        "BC13", QStringLiteral("Báo cáo chi tiết tính thuế nguyên phụ liệu nộp thuế vào ngân sách"),
        QStringLiteral("DTLNPLNT_TH"), QStringLiteral("DTLNPLNT_THID"), false));
    r.append(penalties(
        "BC14", QStringLiteral("Báo cáo chi tiết tính phạt chậm nộp nguyên phụ liệu nộp thuế vào ngân sách"),
        QStringLiteral("DTLNPLNT_PH"), false));
    r.append(
        {.file = QStringLiteral("BC15"),
         .title = QStringLiteral("Báo cáo tổng hợp thuế thanh lý"),
         .query = QStringLiteral("SELECT T.* FROM DTLNPLTH_TH T") + kDossier
                  + QStringLiteral(" ORDER BY T.NAMDK, T.SOTK, T.MA_LH, T.DTLNPLTH_THID"),
         .columns
         = {rowNumber(),
            column(QStringLiteral("Tờ khai nhập"), QStringLiteral("{SOTK}/{MA_LH}/{NAMDK}"), 28, Kind::Text),
            column(QStringLiteral("Ngày đăng ký"), QStringLiteral("NGAY_DK"), 18, Kind::Date),
            column(QStringLiteral("Thuế tồn đầu"), QStringLiteral("THUE_TONG_TON_DAU"), 24, Kind::Money,
                   true),
            column(QStringLiteral("Thuế XNK được hoàn"), QStringLiteral("THUE_XNK_HOAN"), 21, Kind::Money,
                   true),
            column(QStringLiteral("Thuế XNK không thu"), QStringLiteral("THUE_XNK_KHONGTHU"), 24, Kind::Money,
                   true),
            column(QStringLiteral("Thuế TTĐB được hoàn"), QStringLiteral("THUE_TTDB_HOAN"), 20, Kind::Money,
                   true),
            column(QStringLiteral("Thuế TTĐB không thu"), QStringLiteral("THUE_TTDB_KHONGTHU"), 20,
                   Kind::Money, true),
            column(QStringLiteral("Thuế GTGT được hoàn"), QStringLiteral("THUE_VAT_HOAN"), 21, Kind::Money,
                   true),
            column(QStringLiteral("Thuế GTGT không thu"), QStringLiteral("THUE_VAT_KHONGTHU"), 24,
                   Kind::Money, true),
            column(QStringLiteral("Thuế CLG được hoàn"), QStringLiteral("THUE_CLGIA_HOAN"), 20, Kind::Money,
                   true),
            column(QStringLiteral("Thuế CLG không thu"), QStringLiteral("THUE_CLGIA_KHONGTHU"), 20,
                   Kind::Money, true),
            column(QStringLiteral("Thuế tồn"), QStringLiteral("THUE_TONG_TON"), 24, Kind::Money, true)}});
    return r;
}

// --- Layouts ----------------------------------------------------------------------------------

// Page geometry in millimetres.
constexpr double kMargin = 10;
constexpr double kRow = 5.5;
constexpr double kHeadingRow = 12;
const QString kPadding = QStringLiteral("1");
const QString kFont = QStringLiteral("Times New Roman");
constexpr double kFontSize = 8;
const QString kLocale = QStringLiteral("vi_VN");

QString number(double value)
{
    return QString::number(value, 'f', 1);
}

QString formatOf(Kind kind)
{
    switch (kind) {
    case Kind::Quantity:
        // The decimals a quantity carries, up to the eight the settlement keeps.
        return QStringLiteral("#,##0.########");
    case Kind::Money:
        return QStringLiteral("#,##0");
    case Kind::Price:
        // A declaration's unit prices and rates have four places at most.
        return QStringLiteral("#,##0.####");
    case Kind::Rate:
        return QStringLiteral("#,##0.##");
    default:
        return {};
    }
}

// A column's text: a plain column name becomes a reference in the column's format.
QString valueText(const Column &c)
{
    if (c.value.contains(QLatin1Char('{'))) {
        return c.value;
    }
    const QString format = formatOf(c.kind);
    return QLatin1Char('{') + c.value + (format.isEmpty() ? QString() : QLatin1Char('|') + format)
           + QLatin1Char('}');
}

// The query's columns a fixed report's own layout prints, groups by or sums.
QStringList printedColumns(const FixedReport &report)
{
    static const QRegularExpression named(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList names;
    const auto take = [&](const QString &text) {
        if (!text.contains(QLatin1Char('{'))) {
            names.append(text);
            return;
        }
        for (const QRegularExpressionMatch &m : named.globalMatch(text)) {
            names.append(m.captured(1));
        }
    };
    for (const Column &c : report.columns) {
        take(c.value);
    }
    if (!report.groupBy.isEmpty()) {
        take(report.groupBy);
        take(report.groupHeader);
    }
    names.removeDuplicates();
    return names;
}

// The query reading only the columns of its table that are printed: the database layer
// converts every column it is handed, and a year's allocation has 44 of them.
QString narrowed(const QString &query, const QStringList &printed)
{
    static const QRegularExpression all(QStringLiteral("^SELECT T\\.\\*(.*?) FROM (\\w+) T "));
    const QRegularExpressionMatch m = all.match(query);
    if (!m.hasMatch()) {
        return query;
    }
    const QStringList columns = gConn().dialect().tableColumns(gConn().database(), m.captured(2));
    QStringList kept;
    for (const QString &name : printed) {
        if (columns.contains(name, Qt::CaseInsensitive)) {
            kept.append(QStringLiteral("T.") + name);
        }
    }
    if (kept.isEmpty()) {
        return query;
    }
    return QStringLiteral("SELECT ") + kept.join(QStringLiteral(", ")) + m.captured(1)
           + query.mid(m.capturedEnd(1));
}

// The query reading only a fixed report's figures, in the rows' order: the raw material's name and
// the types' are not looked up for them (their joins keep each row once and leave their order).
QString figureQuery(const FixedReport &report, const QStringList &figures)
{
    static const QRegularExpression names(QStringLiteral("\\b(N|LN|LX)\\."));
    QString query = report.query;
    query.remove(QStringLiteral(", ") + kMaterialName);
    query.remove(kMaterialJoin);
    query.remove(QStringLiteral(", ") + kTypeNames);
    query.remove(kTypeJoins);
    if (query.contains(names)) {
        query = report.query;
    }
    return narrowed(query, figures);
}

// A fixed report's query read in pages, when its order ends with its table's own row key (so no
// two rows share a place): the statement before its ORDER BY, whose conditions are all joined by
// AND, and the order's columns.
std::optional<ReportRows::KeyedQuery> keyedQuery(const QString &query, const QVariantList &params)
{
    static const QRegularExpression table(QStringLiteral(" FROM (\\w+) T "));
    static const QRegularExpression term(QStringLiteral("^T\\.(\\w+)$"));
    const QString orderBy = QStringLiteral(" ORDER BY ");
    const qsizetype order = query.lastIndexOf(orderBy);
    const QRegularExpressionMatch from = table.match(query);
    if (order < 0 || !from.hasMatch() || !query.left(order).contains(QStringLiteral(" WHERE "))) {
        return std::nullopt;
    }
    ReportRows::KeyedQuery keyed{query.left(order), params, {}, {}};
    for (const QString &column : query.mid(order + orderBy.size()).split(QStringLiteral(", "))) {
        const QRegularExpressionMatch m = term.match(column);
        if (!m.hasMatch()) {
            return std::nullopt;
        }
        keyed.key.append(column);
        keyed.keyFields.append(m.captured(1));
    }
    // The row key must be read: a statement naming its columns may leave it out.
    const QString rowKey = from.captured(1) + QStringLiteral("ID");
    const QStringList selected = query.left(from.capturedStart()).mid(7).split(QStringLiteral(", "));
    const auto reads = [&](const QString &column) {
        return column == QLatin1String("T.*")
               || column.compare(QStringLiteral("T.") + rowKey, Qt::CaseInsensitive) == 0;
    };
    if (keyed.keyFields.last().compare(rowKey, Qt::CaseInsensitive) != 0
        || !std::any_of(selected.begin(), selected.end(), reads)) {
        return std::nullopt;
    }
    return keyed;
}

bool rightAligned(Kind kind)
{
    return kind != Kind::Text && kind != Kind::Date;
}

class LayoutWriter
{
public:
    explicit LayoutWriter(QByteArray &out)
        : m_xml(&out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.writeStartDocument();
    }
    ~LayoutWriter() { m_xml.writeEndDocument(); }

    QXmlStreamWriter &xml() { return m_xml; }

    void start(const char *tag, std::initializer_list<std::pair<const char *, QString>> attributes = {})
    {
        m_xml.writeStartElement(QLatin1String(tag));
        for (const auto &[name, value] : attributes) {
            m_xml.writeAttribute(QLatin1String(name), value);
        }
    }
    void end() { m_xml.writeEndElement(); }
    void empty(const char *tag, std::initializer_list<std::pair<const char *, QString>> attributes)
    {
        start(tag, attributes);
        end();
    }
    struct Box
    {
        double x, y, w, h;
    };
    void text(const Box &b, const QString &content,
              std::initializer_list<std::pair<const char *, QString>> attributes = {})
    {
        start("text", {{"x", number(b.x)}, {"y", number(b.y)}, {"w", number(b.w)}, {"h", number(b.h)}});
        for (const auto &[name, value] : attributes) {
            m_xml.writeAttribute(QLatin1String(name), value);
        }
        m_xml.writeCharacters(content);
        end();
    }

private:
    QXmlStreamWriter m_xml;
};

const QString yes = QStringLiteral("true");
const QString all = QStringLiteral("all");

// The columns' widths filling the printable width by their weights; a figure column whose
// widest figure needs more (`least`) takes it from the figure and date columns whose own
// figures leave them room to spare. The texts keep their shares: they wrap already. What
// cannot be had that way the figure's font gives (the layouts' "shrink").
QList<double> widths(const FixedReport &report, double printable, const QList<double> &least)
{
    const qsizetype n = report.columns.size();
    double sum = 0;
    for (const Column &c : report.columns) {
        sum += c.width;
    }
    QList<double> w;
    for (const Column &c : report.columns) {
        w.append(c.width * printable / sum);
    }
    QList<double> wanted(n, 0.0);
    QList<double> spare(n, 0.0);
    double short_ = 0;
    double free = 0;
    for (qsizetype i = 0; i < n && i < least.size(); ++i) {
        wanted[i] = std::max(0.0, least.at(i) - w[i]);
        if (report.columns.at(i).kind != Kind::Text) {
            spare[i] = std::max(0.0, w[i] - least.at(i));
        }
        short_ += wanted[i];
        free += spare[i];
    }
    const double moved = std::min(short_, free);
    if (moved > 0) {
        for (qsizetype i = 0; i < n; ++i) {
            w[i] += wanted[i] * moved / short_ - spare[i] * moved / free;
        }
    }
    double used = 0;
    for (double &width : w) {
        width = std::floor(width * 10) / 10;
        used += width;
    }
    // The last column takes what rounding left, so the rows end where the full-width ones do.
    w.last() += printable - used;
    return w;
}

// The most places a figure of the kind shows.
int mostPlaces(Kind kind)
{
    return kind == Kind::Money ? 0 : kind == Kind::Rate ? 2 : kind == Kind::Price ? 4 : 8;
}

// The characters of a figure's magnitude at `most` places (its places' trailing zeros dropped,
// separators counted), worked out from its binary digits: exactly what writing it out gives, for a
// fraction of the time a year's figures took. Nothing when it is too large for that or lies
// halfway between two of its last places (left to the writing, which rounds such a one).
std::optional<int> countedLength(double magnitude, int most)
{
    static constexpr std::array<quint64, 9> tens{1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};
    if (!std::isfinite(magnitude) || most < 0 || most >= int(tens.size())) {
        return std::nullopt;
    }
    int exponent = 0;
    // magnitude = digits / 2^shift, digits a whole number below 2^53
    const quint64 digits = quint64(std::ldexp(std::frexp(magnitude, &exponent), 53));
    const int shift = 53 - exponent;
    using Wide = unsigned __int128;
    Wide scaled = Wide(digits) * tens[size_t(most)];
    if (shift <= 0) {
        if (shift < -10) {
            return std::nullopt;
        }
        scaled <<= -shift;
    } else if (shift >= 100) {
        scaled = 0; // below half the last place: scaled stays under 2^80
    } else {
        const Wide one = Wide(1) << shift;
        const Wide rest = scaled & (one - 1);
        const Wide half = one >> 1;
        if (rest == half) {
            return std::nullopt;
        }
        scaled = (scaled >> shift) + (rest > half ? 1 : 0);
    }
    if (scaled >> 63) {
        return std::nullopt;
    }
    quint64 units = quint64(scaled);
    int places = most;
    while (places > 0 && units % 10 == 0) {
        units /= 10;
        --places;
    }
    quint64 whole = units / tens[size_t(places)];
    int wholeDigits = 1;
    for (; whole >= 10; whole /= 10) {
        ++wholeDigits;
    }
    return wholeDigits + (wholeDigits - 1) / 3 + (places > 0 ? places + 1 : 0);
}

} // namespace

std::optional<int> longestLength(double value, Column::Kind kind)
{
    static constexpr std::array<double, 17> tens{1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    // Rounding at its places never takes the whole part past that of magnitude + 1.
    const double whole = std::abs(value) + 1.0;
    if (!(whole < tens.back())) {
        return std::nullopt;
    }
    int wholeDigits = 1;
    while (tens[size_t(wholeDigits - 1)] <= whole) {
        ++wholeDigits;
    }
    const int most = mostPlaces(kind);
    return wholeDigits + (wholeDigits - 1) / 3 + (most > 0 ? most + 1 : 0) + (value < 0 ? 1 : 0);
}

int shownLength(double value, Column::Kind kind)
{
    const int most = mostPlaces(kind);
    if (const std::optional<int> counted = countedLength(std::abs(value), most)) {
        return *counted + (value < 0 ? 1 : 0);
    }
    // Written into a buffer of its own: a year's figures are millions. Exact decimal rounding as
    // the shown text has; where the two round a tie apart, the length is the same.
    std::array<char, 400> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                       std::chars_format::fixed, most);
    std::string_view text;
    QByteArray fallback;
    if (written.ec == std::errc()) {
        text = std::string_view(buffer.data(), size_t(written.ptr - buffer.data()));
    } else {
        fallback = QByteArray::number(std::abs(value), 'f', most);
        text = std::string_view(fallback.constData(), size_t(fallback.size()));
    }
    if (most > 0 && text.find('.') != std::string_view::npos) {
        while (text.ends_with('0')) {
            text.remove_suffix(1);
        }
        if (text.ends_with('.')) {
            text.remove_suffix(1);
        }
    }
    const size_t point = text.find('.');
    const qsizetype whole = qsizetype(point == std::string_view::npos ? text.size() : point);
    return int(qsizetype(text.size()) + (whole - 1) / 3 + (value < 0 ? 1 : 0));
}

namespace {

QString shownFigure(double value, Kind kind, const QLocale &locale)
{
    const QString format = formatOf(kind);
    return format.isEmpty() ? DisplayFormat::generalNumber(value, locale)
                            : DisplayFormat::format(value, format, locale);
}

// A footer row: the label over the columns before the first total, then the totals.
void totalsRow(LayoutWriter &out, const FixedReport &report, const QList<double> &w, const QString &label,
               const QString &prefix)
{
    int first = 0;
    while (first < report.columns.size() && !report.columns.at(first).total) {
        ++first;
    }
    double x = 0;
    for (int i = 0; i < first; ++i) {
        x += w.at(i);
    }
    out.text({0, 0, x, kRow}, label,
             {{"border", all}, {"bold", yes}, {"valign", QStringLiteral("middle")}, {"padding", kPadding}});
    for (int i = first; i < report.columns.size(); ++i) {
        const Column &c = report.columns.at(i);
        const QString format = formatOf(c.kind);
        const QString content = c.total ? QStringLiteral("{#") + prefix + c.value
                                              + (format.isEmpty() ? QString() : QLatin1Char('|') + format)
                                              + QLatin1Char('}')
                                        : QString();
        out.text({x, 0, w.at(i), kRow}, content,
                 {{"border", all},
                  {"padding", kPadding},
                  {"bold", yes},
                  {"shrink", yes},
                  {"align", QStringLiteral("right")},
                  {"valign", QStringLiteral("middle")}});
        x += w.at(i);
    }
}

QByteArray slipLayout()
{
    QByteArray xml;
    {
        LayoutWriter out(xml);
        out.start("report", {{"title", QStringLiteral("Phiếu tiếp nhận khai báo bảng kê thanh lý")},
                             {"font", QStringLiteral("Times New Roman")},
                             {"size", QStringLiteral("12")},
                             {"locale", QStringLiteral("vi_VN")}});
        out.empty("page", {{"size", QStringLiteral("A4")},
                           {"left", QStringLiteral("20")},
                           {"top", QStringLiteral("20")},
                           {"right", QStringLiteral("20")},
                           {"bottom", QStringLiteral("20")}});
        // The slip's values are all texts as stored (TCVN3); the layout writes them as Unicode.
        for (const char *name : {"TENPTN", "LANTL", "NGAYBDTL", "MADV", "TENDV", "TENHQ"}) {
            out.empty("parameter", {{"name", QLatin1String(name)}});
        }
        for (int n = 1; n <= 9; ++n) {
            out.empty("parameter", {{"name", QStringLiteral("SoTNBK%1").arg(n, 2, 10, QLatin1Char('0'))}});
        }
        constexpr double width = 170;
        out.start("reportHeader", {{"height", number(70 + 9 * 7)}});
        out.text({0, 0, width, 6}, QStringLiteral("{?TENHQ}"), {{"align", QStringLiteral("center")}});
        out.text({0, 12, width, 9}, QStringLiteral("{?TENPTN}"),
                 {{"align", QStringLiteral("center")}, {"bold", yes}, {"size", QStringLiteral("16")}});
        out.text({0, 26, width, 12}, QStringLiteral("Doanh nghiệp: {?TENDV} ({?MADV})"), {{"wrap", yes}});
        out.text({0, 40, width, 6}, QStringLiteral("Hồ sơ thanh lý số: {?LANTL}"));
        out.text({0, 47, width, 6}, QStringLiteral("Ngày bắt đầu thanh lý: {?NGAYBDTL}"));
        const QString middle = QStringLiteral("middle");
        out.text({20, 58, 50, 7}, QStringLiteral("Bảng kê"),
                 {{"border", all}, {"bold", yes}, {"align", QStringLiteral("center")}, {"valign", middle}});
        out.text({70, 58, 80, 7}, QStringLiteral("Số tiếp nhận"),
                 {{"border", all}, {"bold", yes}, {"align", QStringLiteral("center")}, {"valign", middle}});
        for (int n = 1; n <= 9; ++n) {
            const QString code = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const double y = 65 + (n - 1) * 7;
            out.text({20, y, 50, 7}, QStringLiteral("BK") + code,
                     {{"border", all}, {"align", QStringLiteral("center")}, {"valign", middle}});
            out.text({70, y, 80, 7}, QStringLiteral("{?SoTNBK") + code + QLatin1Char('}'),
                     {{"border", all}, {"valign", middle}, {"padding", QStringLiteral("2")}});
        }
        out.end();
        out.end();
    }
    return xml;
}

// The layout beside the program when there is one, else the program's own, read from a file of
// its own (the report engine reads layouts from files).
ReportPtr openLayout(const QString &file, const QByteArray &builtIn)
{
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))
        || file.contains(QLatin1Char(':'))) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("RunPrints"),
                    QStringLiteral("Tªn tÖp b¸o c¸o kh«ng hîp lÖ: ") + file);
    }
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::Reports)).filePath(file);
    if (builtIn.isEmpty() || !ReportLayout::resolvePath(path).isEmpty()) {
        return Report::open(path);
    }
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".xml"));
    QFile out(copy);
    if (!folder.isValid() || !out.open(QIODevice::WriteOnly) || out.write(builtIn) != builtIn.size()) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("RunPrints"),
                    QStringLiteral("Kh«ng ghi \u00ae\u00adîc tÖp t¹m cña b¸o c¸o ") + file
                        + QStringLiteral(": ") + out.errorString());
    }
    out.close();
    return Report::open(copy);
}

// The dossier window the prints are asked from: what they open goes in front of it.
QWidget *dossierWindow()
{
    return Forms::existing<frmThanhly>();
}

void show(const ReportPtr &report)
{
    // Its rows read and its first page laid out before the window shows, so a failure leaves no
    // report window; the window finds the other pages while it is in use.
    const ReportDocument &document = report->document();
    document.paginate(0);
    document.provisionalPage(0);
    frmViewReport *viewer = Forms::instance<frmViewReport>();
    viewer->crViewer->setReportSource(report);
    FormPlacement::showOver(viewer, dossierWindow());
}

// The layout a report ends with, in the report window where that still shows it.
void showLaterLayout(const std::weak_ptr<Report> &shown, const QString &where)
{
    const ReportPtr report = shown.lock();
    if (!report) {
        return;
    }
    try {
        const int before = report->revision();
        report->settle(0);
        frmViewReport *viewer = Forms::existing<frmViewReport>();
        if (report->revision() != before && viewer && viewer->crViewer->reportSource() == report) {
            const int page = viewer->crViewer->currentPage();
            viewer->crViewer->viewReport();
            viewer->crViewer->goToPage(page);
        }
    } catch (const Error &error) {
        ReportError(error, where);
    } catch (...) {
        ReportCurrentError(where);
    }
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

const QList<FixedReport> &fixedReports()
{
    static const QList<FixedReport> all = buildReports();
    return all;
}

const FixedReport *fixedReport(const QString &reportFile)
{
    const QString name = QFileInfo(reportFile).completeBaseName();
    for (const FixedReport &r : fixedReports()) {
        if (r.file.compare(name, Qt::CaseInsensitive) == 0
            && QFileInfo(reportFile).suffix().compare(QLatin1String("rpt"), Qt::CaseInsensitive) == 0) {
            return &r;
        }
    }
    return nullptr;
}

namespace {

// The widest figures of each figure column, gathered a row at a time (a year's rows are read for
// them without being kept).
class FigureRoom
{
public:
    explicit FigureRoom(const FixedReport &report)
        : m_report(&report)
        , m_widest(report.columns.size())
    {}

    /// The columns' names a figure is looked for in.
    QStringList figureColumns() const
    {
        QStringList names;
        for (const Column &c : m_report->columns) {
            if (isFigure(c)) {
                names.append(c.value);
            }
        }
        names.removeDuplicates();
        return names;
    }

    /// Where each figure column's values are among a row's (by its fields' names).
    void setFields(const QStringList &fields)
    {
        for (qsizetype i = 0; i < m_report->columns.size(); ++i) {
            const Column &c = m_report->columns.at(i);
            m_widest[i].field = -1;
            if (isFigure(c)) {
                for (int f = 0; f < fields.size(); ++f) {
                    if (fields.at(f).compare(c.value, Qt::CaseInsensitive) == 0) {
                        m_widest[i].field = f;
                        break;
                    }
                }
            }
        }
    }
    int field(qsizetype column) const { return m_widest.at(column).field; }

    /// A row's figure of one column: a number as kept, else its value when it reads as one.
    static std::optional<double> figure(const std::optional<double> &kept, const QVariant &value)
    {
        if (kept) {
            return kept;
        }
        bool isNumber = false;
        const double n = value.isNull() ? 0 : value.toDouble(&isNumber);
        return isNumber ? std::optional<double>(n) : std::nullopt;
    }
    static std::optional<double> figure(const QVariant &value)
    {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            if (!value.isNull()) {
                return value.toDouble();
            }
            break;
        // Read in place, without a conversion: a year's figures pass here.
        case QMetaType::Double:
            if (!value.isNull()) {
                return *static_cast<const double *>(value.constData());
            }
            break;
        default:
            break;
        }
        return figure(std::nullopt, value);
    }

    // The figures that show the most characters are the widest: digits are as wide as each other.
    void add(qsizetype column, double n)
    {
        Widest &w = m_widest[column];
        w.sum += std::abs(n);
        w.negative = w.negative || n < 0;
        // Most of a year's figures are shorter than the widest ones already found: a bound on
        // the length tells them without writing them out.
        const Kind kind = m_report->columns.at(column).kind;
        if (const std::optional<int> most = longestLength(n, kind);
            most && (*most < w.length || (*most == w.length && w.values.size() >= 4))) {
            return;
        }
        if (!w.last || *w.last != n) {
            w.last = n;
            w.lastLength = shownLength(n, kind);
        }
        const int length = w.lastLength;
        if (length > w.length) {
            w.length = length;
            w.values = {n};
        } else if (length == w.length && w.values.size() < 4) {
            w.values.append(n);
        }
    }
    void addRow(const ReportRows::ScannedRow &values)
    {
        for (qsizetype i = 0; i < m_widest.size(); ++i) {
            const int f = m_widest.at(i).field;
            if (f < 0) {
                continue;
            }
            // A number as kept, read without a value made of it: a year's figures pass here.
            const std::optional<double> kept = values.number(f);
            if (const std::optional<double> n = kept               ? kept
                                                : values.isNull(f) ? std::nullopt
                                                                   : figure(values.at(f))) {
                add(i, *n);
            }
        }
    }

    QList<double> room() const;

private:
    static bool isFigure(const Column &c)
    {
        return c.kind != Kind::Text && c.kind != Kind::Date && !c.value.contains(QLatin1Char('{'));
    }

    struct Widest
    {
        int field = -1;
        int length = 0;
        QList<double> values;
        double sum = 0;
        bool negative = false;
        // The figure of the row above and its length: columns repeat their figures.
        std::optional<double> last;
        int lastLength = 0;
    };
    const FixedReport *m_report;
    QList<Widest> m_widest;
};

QList<double> FigureRoom::room() const
{
    const QLocale locale(kLocale);
    const ReportFontSpec plain{kFont, kFontSize};
    ReportFontSpec bold = plain;
    bold.bold = true;
    // The cell's padding on both sides, and a little for the face drawn.
    const double padding = 2 * kPadding.toDouble() + 0.5;
    QList<double> room(m_report->columns.size(), 0.0);
    for (qsizetype i = 0; i < m_report->columns.size(); ++i) {
        const Column &c = m_report->columns.at(i);
        const Widest &w = m_widest.at(i);
        // A heading wraps between its words, never inside one.
        for (const QString &word : c.heading.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            room[i] = std::max(room[i], ReportRenderer::textWidth(bold, word) + padding);
        }
        if (c.kind == Kind::Date) {
            room[i]
                = std::max(room[i], ReportRenderer::textWidth(plain, QStringLiteral("00/00/0000")) + padding);
            continue;
        }
        for (const double value : w.values) {
            room[i] = std::max(room[i], ReportRenderer::textWidth(plain, shownFigure(value, c.kind, locale))
                                            + padding);
        }
        if (c.total && w.field >= 0) {
            // No total of the column is larger than all its figures together.
            const QString total = shownFigure(w.negative ? -w.sum : w.sum, c.kind, locale);
            room[i] = std::max(room[i], ReportRenderer::textWidth(bold, total) + padding);
        }
    }
    return room;
}

// The widest figures of every row a report's figure query reads; nothing when `going` stopped it.
// Raises Error when the query fails.
// `readOnce`: the connection keeps none of the pages read (SQLite), a year's rows being read once.
std::optional<FigureRoom> scannedRoom(const FixedReport &report, Connection &connection, const QString &query,
                                      const QVariantList &params, const QStringList &fields,
                                      const std::function<bool()> &going, bool readOnce = false)
{
    FigureRoom room(report);
    int count = 0;
    const bool read = ReportRows::scan(
        connection, query, params, fields,
        [&](const QStringList &names) {
            room.setFields(names);
            if (readOnce && connection.settings().kind == DatabaseKind::SQLite) {
                QSqlQuery(QStringLiteral("PRAGMA cache_size = -1024"), connection.database());
            }
        },
        [&](const ReportRows::ScannedRow &values) {
            room.addRow(values);
            return ++count % kRowsBetweenAsks != 0 || going();
        });
    return read ? std::optional<FigureRoom>(room) : std::nullopt;
}

// A print's figure widths worked out from all its rows on a connection of its own, while its
// first page shows with the widths of its first rows: the layout they give, where it differs.
// A reading that could not be done there is done on the working connection when the layout is
// asked for, so the pages end as a reading before the first page would have made them.
class RoomAfterwards : public ReportLaterLayout
{
public:
    struct Reading
    {
        ConnectionSettings settings;
        QString query;
        QVariantList params;
        QStringList fields;
    };

    /// `done` is run on this thread once the rows are read, unless this is gone by then.
    RoomAfterwards(const FixedReport &report, Reading reading, QByteArray shown, std::function<void()> done)
        : m_report(report)
        , m_reading(std::move(reading))
        , m_shown(std::move(shown))
        , m_state(std::make_shared<State>())
    {
        m_thread = std::thread([this, done = std::move(done)] {
            std::optional<FigureRoom> room;
            try {
                Connection connection;
                if (connection.open(m_reading.settings)) {
                    // Only a reader: a write of its own (SQLite's statistics as it closes) would
                    // make the working connection drop every page it holds and read them again.
                    if (m_reading.settings.kind == DatabaseKind::SQLite) {
                        connection.execute(QStringLiteral("PRAGMA query_only = 1"));
                    }
                    // Stopped as the report goes, between rows: its first come at once.
                    room = scannedRoom(
                        m_report, connection, m_reading.query, m_reading.params, m_reading.fields,
                        [this] { return !m_state->stop.load(); }, true);
                }
            } catch (...) {
                room.reset();
            }
            {
                const std::lock_guard lock(m_state->mutex);
                m_state->room = std::move(room);
                m_state->done = true;
            }
            m_state->finished.notify_all();
            QCoreApplication *application = QCoreApplication::instance();
            if (!m_state->stop && done && application) {
                QMetaObject::invokeMethod(application, done, Qt::QueuedConnection);
            }
        });
    }
    ~RoomAfterwards() override
    {
        m_state->stop = true;
        m_thread.join();
    }
    RoomAfterwards(const RoomAfterwards &) = delete;
    RoomAfterwards &operator=(const RoomAfterwards &) = delete;

    std::optional<QByteArray> take(int waitMs) override
    {
        std::optional<FigureRoom> room;
        {
            std::unique_lock lock(m_state->mutex);
            const auto done = [this] { return m_state->done; };
            if (waitMs < 0) {
                m_state->finished.wait(lock, done);
            } else if (!m_state->finished.wait_for(lock, std::chrono::milliseconds(waitMs), done)) {
                return std::nullopt;
            }
            room = std::move(m_state->room);
        }
        if (!room) {
            room = scannedRoom(m_report, gConn(), m_reading.query, m_reading.params, m_reading.fields,
                               [] { return true; });
        }
        const QByteArray layout = layoutOf(m_report, room->room());
        return layout == m_shown ? QByteArray() : layout;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::optional<FigureRoom> room;
        std::atomic<bool> stop{false};
    };
    const FixedReport &m_report;
    const Reading m_reading;
    const QByteArray m_shown;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// The rows of a figure query and whether one lacks any of `keys`, counted by the database.
std::pair<int, bool> countedRows(const QString &figures, const QVariantList &params, const QStringList &keys)
{
    QString sql = QStringLiteral("SELECT COUNT(*)");
    for (const QString &key : keys) {
        sql += QStringLiteral(", COUNT(Q.") + key + QLatin1Char(')');
    }
    const qsizetype order = figures.lastIndexOf(QStringLiteral(" ORDER BY "));
    sql += QStringLiteral(" FROM (") + (order < 0 ? figures : figures.left(order)) + QStringLiteral(") Q");
    const auto counted = ReportRows::fromQuery(gConn(), sql, params);
    const int count = counted->value(0, 0).toInt();
    bool lacking = false;
    for (int k = 1; k <= keys.size(); ++k) {
        lacking = lacking || counted->value(0, k).toInt() != count;
    }
    return {count, lacking};
}

// The widest figures of the first `limit` rows.
FigureRoom roomOfRows(const FixedReport &report, const ReportRows &rows, int limit)
{
    FigureRoom room(report);
    room.setFields(rows.columns);
    for (int row = 0; row < std::min(limit, rows.rowCount()); ++row) {
        for (qsizetype i = 0; i < report.columns.size(); ++i) {
            const int f = room.field(i);
            if (f < 0) {
                continue;
            }
            const std::optional<double> kept = rows.number(row, f);
            if (const std::optional<double> n
                = FigureRoom::figure(kept, kept ? QVariant() : rows.value(row, f))) {
                room.add(i, *n);
            }
        }
    }
    return room;
}

} // namespace

QList<double> figureRoom(const FixedReport &report, const ReportRows &rows)
{
    return roomOfRows(report, rows, rows.rowCount()).room();
}

QByteArray layoutOf(const FixedReport &report, const QList<double> &least)
{
    const double pageWidth = report.landscape ? 297 : 210;
    const double printable = pageWidth - 2 * kMargin;
    const QList<double> w = widths(report, printable, least);
    QByteArray xml;
    {
        LayoutWriter out(xml);
        out.start("report", {{"title", report.title},
                             {"font", kFont},
                             {"size", number(kFontSize)},
                             {"locale", kLocale},
                             {"source", kRows}});
        out.empty("page", {{"size", QStringLiteral("A4")},
                           {"orientation",
                            report.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")},
                           {"left", number(kMargin)},
                           {"top", number(kMargin)},
                           {"right", number(kMargin)},
                           {"bottom", number(kMargin)}});
        // Names arrive in Unicode; codes and the dossier's number as they are.
        const QString unicode = QStringLiteral("unicode");
        out.empty("parameter", {{"name", QStringLiteral("Company")}, {"encoding", unicode}});
        out.empty("parameter", {{"name", QStringLiteral("CUC_HQ")}, {"encoding", unicode}});
        out.empty("parameter", {{"name", QStringLiteral("SO_HS_TL")}});
        out.empty("parameter", {{"name", QStringLiteral("CHI_CUC")}, {"encoding", unicode}});
        out.empty("parameter", {{"name", QStringLiteral("@MADV")}});
        out.empty("parameter", {{"name", QStringLiteral("@LANTL")}, {"type", QStringLiteral("integer")}});
        out.empty("parameter", {{"name", QStringLiteral("@MAHQ")}});
        out.empty("table", {{"name", kRows}});
        const QString group = QStringLiteral("g");
        for (const Column &c : report.columns) {
            if (!c.total) {
                continue;
            }
            // Running totals: they are shown in footers only, after the rows they add, so the
            // rows are read as the pages are laid out, never ahead of them.
            if (!report.groupBy.isEmpty()) {
                out.empty("total",
                          {{"name", QStringLiteral("G_") + c.value}, {"value", c.value}, {"reset", group}});
            }
            out.empty("total", {{"name", QStringLiteral("R_") + c.value}, {"value", c.value}});
        }

        out.start("reportHeader", {{"height", QStringLiteral("36")}, {"size", QStringLiteral("10")}});
        const double half = printable / 2;
        out.text({0, 0, half, 5}, QStringLiteral("{?CUC_HQ}"));
        out.text({0, 5, half, 5}, QStringLiteral("{?CHI_CUC}"), {{"bold", yes}});
        out.text({half, 0, half, 5}, QStringLiteral("Doanh nghiệp: {?Company}"),
                 {{"align", QStringLiteral("right")}});
        out.text({half, 5, half, 5}, QStringLiteral("Mã doanh nghiệp: {?@MADV} - Mã hải quan: {?@MAHQ}"),
                 {{"align", QStringLiteral("right")}});
        // A long title takes a second line on a page upright.
        out.text({0, 13, printable, 14}, report.title.toUpper(),
                 {{"align", QStringLiteral("center")},
                  {"valign", QStringLiteral("middle")},
                  {"wrap", yes},
                  {"bold", yes},
                  {"size", QStringLiteral("13")}});
        out.text({0, 28, printable, 6}, QStringLiteral("Hồ sơ thanh lý số {?@LANTL} - Số hồ sơ: {?SO_HS_TL}"),
                 {{"align", QStringLiteral("center")}, {"italic", yes}});
        out.end();

        out.start("pageHeader", {{"height", number(kHeadingRow)}});
        double x = 0;
        for (int i = 0; i < report.columns.size(); ++i) {
            out.text({x, 0, w.at(i), kHeadingRow}, report.columns.at(i).heading,
                     {{"border", all},
                      {"bold", yes},
                      {"canGrow", yes},
                      {"align", QStringLiteral("center")},
                      {"valign", QStringLiteral("middle")}});
            x += w.at(i);
        }
        out.end();

        if (!report.groupBy.isEmpty()) {
            out.start("group", {{"name", group},
                                {"by", report.groupBy},
                                {"order", QStringLiteral("original")},
                                {"repeatHeader", yes}});
            out.start("header", {{"height", number(kRow)}});
            out.text({0, 0, printable, kRow}, report.groupHeader,
                     {{"border", all},
                      {"bold", yes},
                      {"valign", QStringLiteral("middle")},
                      {"padding", kPadding}});
            out.end();
            out.start("footer", {{"height", number(kRow)}});
            totalsRow(out, report, w, QStringLiteral("Cộng"), QStringLiteral("G_"));
            out.end();
            out.end();
        }

        out.start("details", {{"height", number(kRow)}});
        x = 0;
        for (int i = 0; i < report.columns.size(); ++i) {
            const Column &c = report.columns.at(i);
            // A note or a declaration wraps, the row growing with it; a figure or a date, which
            // must not break, takes a smaller font where its column is too narrow.
            out.text({x, 0, w.at(i), kRow}, valueText(c),
                     {{"border", all},
                      {"padding", kPadding},
                      {c.kind == Kind::Text ? "canGrow" : "shrink", yes},
                      {"align", rightAligned(c.kind) ? QStringLiteral("right") : QStringLiteral("left")},
                      {"valign", QStringLiteral("middle")}});
            x += w.at(i);
        }
        out.end();

        if (report.grandTotal) {
            out.start("reportFooter", {{"height", number(kRow)}});
            totalsRow(out, report, w, QStringLiteral("Tổng cộng"), QStringLiteral("R_"));
            out.end();
        }

        out.start("pageFooter", {{"height", QStringLiteral("6")}});
        out.text({0, 1, printable, 5}, QStringLiteral("Trang {PageNumber}/{TotalPageCount}"),
                 {{"align", QStringLiteral("right")}});
        out.end();
        out.end();
    }
    return xml;
}

bool BCTL(const QString &reportFile, qint32 lanTL, const QString &soHS, const QString &errorLocation)
{
    return BCTL(reportFile, DossierCommands::currentDossier(lanTL), soHS, errorLocation);
}

bool BCTL(const QString &reportFile, const DossierKey &dossier, const QString &soHS,
          const QString &errorLocation)
{
    const qint32 lanTL = dossier.number;
    const QString where = errorLocation.isEmpty() ? location(u"BCTL") : errorLocation;
    SetMouseWait();
    try {
        const FixedReport *fixed = fixedReport(reportFile);
        const QString &enterprise = dossier.enterprise;
        const QString &office = dossier.office;
        // A year's allocation is hundreds of thousands of rows: what is read before the first
        // page takes a while, and the clerk sees it and may stop it.
        WorkProgress reading(
            QStringLiteral("\u00a7ang \u00ae\u00e4c s\u00e8 li\u00d6u c\u00f1a b\u00b8o c\u00b8o..."),
            QStringLiteral("dlgReadingRows"));
        std::shared_ptr<const ReportRows> rows;
        QByteArray builtIn;
        std::optional<RoomAfterwards::Reading> aside;
        if (fixed) {
            QVariantList params = fixed->columnParameters;
            params << enterprise << office << lanTL;
            params += fixed->extraParameters;
            if (ReportLayout::resolvePath(
                    QDir(AppPaths::folder(AppPaths::Folder::Reports)).filePath(reportFile))
                    .isEmpty()) {
                // The program's own layout prints only its columns, in the query's order: the rows
                // are counted, the figures read once for the columns' widths, and the rows
                // themselves as the pages are laid out, so the first page needs only its own.
                const QStringList printed = printedColumns(*fixed);
                // Read in pages by their order's key where it has one and no row lacks it: a
                // statement over all the rows would be planned for all of them (on PostgreSQL a
                // sort of the whole dossier before its first row).
                std::optional<ReportRows::KeyedQuery> keyed = keyedQuery(fixed->query, params);
                const QStringList keyFields = keyed ? keyed->keyFields : QStringList();
                const QString query = narrowed(fixed->query, printed + keyFields);
                // The row key that ends the order is never null: the others are looked at.
                const QStringList maybeNull = keyFields.mid(0, keyFields.size() - 1);
                FigureRoom room(*fixed);
                // Only the figures (and the key): the driver converts every column a row has.
                const QString figures = figureQuery(*fixed, room.figureColumns() + maybeNull);
                const QStringList figureFields = room.figureColumns() + maybeNull;
                // Every row's figures are read on a connection of their own while the first page
                // shows, where that connection sees what this one does: no transaction of this
                // one holds rows back, and the database is a file or a server, not its memory.
                const ConnectionSettings &settings = gConn().settings();
                const bool readAside = !gConn().inTransaction()
                                       && !(settings.kind == DatabaseKind::SQLite
                                            && settings.file == QLatin1String(":memory:"));
                int count = 0;
                if (readAside) {
                    const auto [counted, lacking]
                        = countedRows(figureQuery(*fixed, maybeNull), params, maybeNull);
                    count = counted;
                    if (lacking) {
                        keyed.reset();
                    }
                    if (!reading.going()) {
                        SetMouseDefault();
                        return false; // the clerk stopped it
                    }
                } else {
                    std::vector<int> keyAt;
                    const bool read = ReportRows::scan(
                        gConn(), figures, params, figureFields,
                        [&](const QStringList &fields) {
                            room.setFields(fields);
                            for (const QString &name : maybeNull) {
                                const auto at
                                    = std::find_if(fields.begin(), fields.end(), [&](const QString &f) {
                                          return f.compare(name, Qt::CaseInsensitive) == 0;
                                      });
                                keyAt.push_back(int(at - fields.begin()));
                                if (at == fields.end()) {
                                    keyed.reset();
                                }
                            }
                        },
                        [&](const ReportRows::ScannedRow &values) {
                            room.addRow(values);
                            if (keyed) {
                                for (const int k : keyAt) {
                                    if (values.isNull(k)) {
                                        keyed.reset();
                                        break;
                                    }
                                }
                            }
                            // Asked now and then: each time it may repaint its window.
                            return ++count % kRowsBetweenAsks != 0 || reading.going();
                        });
                    if (!read) {
                        SetMouseDefault();
                        return false; // the clerk stopped it
                    }
                }
                if (std::optional<ReportRows::KeyedQuery> paged
                    = keyed ? keyedQuery(query, params) : std::nullopt) {
                    rows = ReportRows::streamed(gConn(), *paged, printed, count);
                } else {
                    rows = ReportRows::streamed(gConn(), query, params, printed, count);
                }
                if (readAside) {
                    // The first page's rows are among the first few thousand.
                    builtIn = layoutOf(*fixed, roomOfRows(*fixed, *rows, kFirstRows).room());
                    aside = RoomAfterwards::Reading{settings, figures, params, figureFields};
                } else {
                    builtIn = layoutOf(*fixed, room.room());
                }
            } else {
                // A layout of the user's may print any column, in any order of its groups.
                rows = ReportRows::fromQuery(gConn(), fixed->query, params, {},
                                             [&reading](int) { return reading.going(); });
                if (!rows) {
                    SetMouseDefault();
                    return false; // the clerk stopped it
                }
            }
        }
        ReportPtr report = openLayout(reportFile, builtIn);
        report->setParameterValue(QStringLiteral("Company"),
                                  TCVN3ToUnicode(dossier.enterpriseName.trimmed()));
        // No log-on value names the department; the field stays empty.
        report->setParameterValue(QStringLiteral("CUC_HQ"), QString());
        report->setParameterValue(QStringLiteral("SO_HS_TL"), soHS);
        report->setParameterValue(QStringLiteral("CHI_CUC"), TCVN3ToUnicode(dossier.officeName.trimmed()));
        report->setParameterValue(QStringLiteral("@MADV"), enterprise);
        report->setParameterValue(QStringLiteral("@LANTL"), lanTL);
        report->setParameterValue(QStringLiteral("@MAHQ"), office);
        for (int t = 0; t < report->tableCount(); ++t) {
            ReportTable &table = report->table(t);
            if (table.hasQuery()) {
                // Through the working connection: the report is never given a log-on.
                table.setConnection(gConn());
            } else if (fixed && table.name().compare(kRows, Qt::CaseInsensitive) == 0) {
                table.setRows(rows);
            }
        }
        if (aside) {
            const std::weak_ptr<Report> shown = report;
            report->setLaterLayout(std::make_unique<RoomAfterwards>(
                *fixed, *aside, builtIn, [shown, where] { showLaterLayout(shown, where); }));
        }
        show(report);
        SetMouseDefault();
        return true;
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, where);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where);
    }
    return false;
}

bool BC_PhanTich(qint32 dossierKey)
{
    try {
        QWidget *window = WindowCatalog::create(QStringLiteral("frmTheoDoiTLNPLSD"));
        SetMouseDefault();
        if (!window) {
            StandardMessages::notice(QStringLiteral("Chøc n¨ng nµy ch\u00ada cã trong phiªn b¶n nµy"));
            return false;
        }
        // The window hands the key to its controller, which finds the dossier number itself.
        window->setProperty("Key_LanTL", dossierKey);
        if (auto *form = qobject_cast<FormBase *>(window)) {
            FormPlacement::showOver(form, dossierWindow());
        } else {
            window->show();
            window->raise();
        }
        return true;
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, location(u"BC_PhanTich"));
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location(u"BC_PhanTich"));
    }
    return false;
}

bool InPTN(const DossierKey &dossier)
{
    SetMouseWait();
    try {
        ReportPtr report = openLayout(kSlipFile, slipLayout());
        const RecordsetPtr rs
            = OpenRs(QStringLiteral(
                         "SELECT LAN_TL, NGAY_BD_TL, _SoTNBK01, _SoTNBK02, _SoTNBK03, _SoTNBK04, _SoTNBK05, "
                         "_SoTNBK06, _SoTNBK07, _SoTNBK08, _SoTNBK09 FROM DLANTHANHLY "
                         "WHERE _DLanThanhLyID = ? AND MA_DV = ?"),
                     {dossier.id, dossier.enterprise});
        if (!rs) {
            SetMouseDefault();
            return false;
        }
        if (rs->eof()) {
            SetMouseDefault();
            StandardMessages::notice(QStringLiteral("Hå s¬ thanh lý kh«ng tån t¹i"));
            return false;
        }
        const QVariant started = rs->value(QStringLiteral("NGAY_BD_TL"));
        report->setParameterValue(QStringLiteral("TENPTN"),
                                  QStringLiteral("PhiÕu tiÕp nhËn khai b¸o b¶ng kª thanh lý"));
        report->setParameterValue(QStringLiteral("LANTL"), text(rs->value(QStringLiteral("LAN_TL"))));
        report->setParameterValue(QStringLiteral("NGAYBDTL"),
                                  started.isNull() ? QString()
                                                   : started.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        report->setParameterValue(QStringLiteral("MADV"), dossier.enterprise);
        // As stored: the layout writes TCVN3 out as Unicode.
        report->setParameterValue(QStringLiteral("TENDV"), dossier.enterpriseName.trimmed());
        report->setParameterValue(QStringLiteral("TENHQ"), dossier.officeName.trimmed());
        for (int n = 1; n <= 9; ++n) {
            const QString code = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            report->setParameterValue(QStringLiteral("SoTNBK") + code,
                                      text(rs->value(QStringLiteral("_SoTNBK") + code)));
        }
        show(report);
        SetMouseDefault();
        return true;
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, location(u"InPTN"));
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location(u"InPTN"));
    }
    return false;
}

} // namespace RunPrints
