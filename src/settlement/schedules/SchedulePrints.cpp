#include "SchedulePrints.h"
#include "common/PrintKit.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace {

using namespace PrintKit;

// A query that failed was reported by OpenRs; the operation ends there.
struct Rows
{
    RecordsetPtr rs;
    bool ok() const { return rs != nullptr; }
    bool empty() const { return !rs || rs->recordCount() == 0; }
};

Rows read(const QString &sql, const QVariantList &params)
{
    return {OpenRs(sql, params)};
}

// The rows a settlement procedure hands back for the dossier's enterprise, office and batch.
RecordsetPtr callProcedure(const QString &name, const DossierKey &dossier)
{
    const std::unique_ptr<Command> command = CreateCommand(name, true);
    command->setValue(QStringLiteral("@MADV"), dossier.enterprise);
    command->setValue(QStringLiteral("@MAHQ"), dossier.office);
    command->setValue(QStringLiteral("@LANTL"), dossier.number);
    RecordsetPtr rows = command->execute();
    if (!rows) {
        throw Error(ErrorNumber::DatabaseFailure, name,
                    QStringLiteral("Th\u00f1 t\u00f4c ") + name
                        + QStringLiteral(" kh\u00abng tr\u00b6 v\u00d2 d\u00dfng n\u00b5o"));
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------
// BK01 and BK02 into their templates: header block A1:?8 and footer block A41:?45 of sheet 2.

struct DeclarationPrint
{
    const char *owner;
    const char *member;
    const char *templateName;
    QChar lastColumn;
    QChar dateColumn;
    QString sql;
    // The cells of one row from B on.
    std::function<QList<QVariant>(const Recordset &)> cells;
};

void printDeclarations(const DeclarationPrint &p, const DossierKey &dossier)
{
    const Rows rows = read(p.sql, {dossier.enterprise, dossier.id});
    if (rows.empty()) {
        return;
    }
    RunWorkbookOutput(location(p.owner, p.member), [&](WorkbookApplication &excel) {
        WorkbookSheet &page = openTemplate(excel, QLatin1String(p.templateName));
        WorkbookSheet &blocks = page.Parent().Worksheets(2);
        const QString last(p.lastColumn);
        blocks.Activate();
        fillPlaceholders(blocks.Range(QStringLiteral("B3")),
                         {{QStringLiteral("(MADN)"), shown(dossier.enterprise)}});
        fillPlaceholders(blocks.Range(QStringLiteral("B4")),
                         {{QStringLiteral("(TENDN)"), shown(dossier.enterpriseName)}});
        copyBlock(blocks, QStringLiteral("A1:") + last + QStringLiteral("8"), page, QStringLiteral("A1"));

        int row = 9;
        int serial = 1;
        for (rows.rs->moveFirst(); !rows.rs->eof(); rows.rs->moveNext()) {
            put(page.Cells(row, 1), QString::number(serial));
            const QList<QVariant> cells = p.cells(*rows.rs);
            for (int c = 0; c < cells.size(); ++c) {
                put(page.Cells(row, c + 2), cells.at(c));
            }
            ++serial;
            ++row;
        }
        // At least rows 9 to 39; the footer's first row takes the place of the last framed row,
        // and the line above it is solid.
        const int lastRow = std::max(row, 40);
        frame(page.Range(QStringLiteral("A9:%1%2").arg(last).arg(lastRow)), xl::Dot, xl::Hairline);
        WorkbookRange end = page.Range(QStringLiteral("A%2:%1%3").arg(last).arg(lastRow - 1).arg(lastRow));
        end.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        end.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        end.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);

        blocks.Activate();
        fillPlaceholders(blocks.Range(QString(p.dateColumn) + QStringLiteral("43")), todayPlaceholders());
        copyBlock(blocks, QStringLiteral("A41:") + last + QStringLiteral("45"), page,
                  QStringLiteral("A%1").arg(lastRow));
        finish(excel, page, true);
    });
}

// Empty dates go first, as the schedules have always listed them, on either database.
QString nullsFirst(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(column);
}

// ---------------------------------------------------------------------------------------------
// Workbook lists: a new workbook, headers in row 1, one row per schedule row from row 2.

const QString kSTT = QStringLiteral("STT");
const QString kSoTKN = QStringLiteral("S\u00e8 TKN");
const QString kSoTKX = QStringLiteral("S\u00e8 TKX");
const QString kLoaiHinh = QStringLiteral("Lo\u00b9i h\u00d7nh");
const QString kNamDK = QStringLiteral("N\u00a8m \u00a7K");
const QString kGhiChu = QStringLiteral("Ghi ch\u00f3");
const QString kTenVietTat = QStringLiteral("T\u00aan vi\u00d5t t\u00bet lo\u00b9i h\u00d7nh");
const QString kMaNPL = QStringLiteral("M\u00b7 NPL");

// ---------------------------------------------------------------------------------------------
// BK03 and BK04 printed in place on the template's first sheet, rows from 10.

struct MaterialPrint
{
    const char *owner;
    const char *member;
    const char *templateName;
    QString table;
    QString keyColumn;
    QString extraColumns;
    QChar lastColumn;
    QString rightFooter; // the merged block of the right-hand footer, as "F%1:H%1"
    std::function<QList<QVariant>(const Recordset &)> cells;
};

void printMaterials(const MaterialPrint &p, const DossierKey &dossier)
{
    // The declaration and the catalogue row are the schedule row's enterprise's own.
    printInPlace(
        {.location = location(p.owner, p.member),
         .templateName = QLatin1String(p.templateName),
         .sql = QStringLiteral("SELECT A.*, B.NGAY_DK") + p.extraColumns
                + QStringLiteral(
                      ", C.TEN_VT, D.TEN_NPL, E.TEN_DVT FROM %1 A "
                      "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.MA_LH = B.MA_LH AND A.NAMDK = B.NAMDK "
                      "AND A.MA_HQ = B.MA_HQ AND A.MA_DV = B.MA_DV "
                      "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
                      "INNER JOIN SNPL D ON A.MA_NPL = D.MA_NPL AND A.MA_HQ = D.MA_HQ AND A.MA_DV = D.MA_DV "
                      "INNER JOIN SDVT E ON D.MA_DVT = E.MA_DVT "
                      "WHERE A._DLanThanhLyID = ? ORDER BY A.%2")
                      .arg(p.table, p.keyColumn),
         .params = {dossier.id},
         .nothingText = QStringLiteral("Kh«ng cã tê khai nµo"),
         .enterprise = dossier.enterprise,
         .enterpriseName = dossier.enterpriseName,
         .office = dossier.office,
         .headerRow = 3,
         .firstRow = 10,
         .leastLastRow = 28,
         .lastColumn = p.lastColumn,
         .rightBlock = p.rightFooter,
         .totals = {},
         .cells = p.cells});
}

} // namespace

namespace SchedulePrints {

void InBK01(const DossierKey &dossier)
{
    printDeclarations(
        {"clsBK01Form", "InBK01", "BK01.xls", u'E', u'D',
         QStringLiteral(
             "SELECT A.SOTK, C.Ten_VT, B.NGAY_DK, B.NGAY_THN_THX FROM DDSTKNFIFO A "
             "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.NAMDK = B.NAMDK AND A.MA_LH = B.MA_LH "
             "AND A.MA_HQ = B.MA_HQ AND A.MA_DV = B.MA_DV "
             "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
             "WHERE A.MA_DV = ? AND A._DLanThanhLyID = ? ORDER BY ")
             + nullsFirst(QStringLiteral("B.NGAY_THN_THX")) + QStringLiteral(", A.SOTK, A.MA_LH"),
         [](const Recordset &rs) -> QList<QVariant> {
             return {declarationText(rs.value(QStringLiteral("SOTK")), rs.value(QStringLiteral("Ten_VT"))),
                     dateText(rs.value(QStringLiteral("NGAY_DK"))),
                     dateText(rs.value(QStringLiteral("NGAY_THN_THX")))};
         }},
        dossier);
}

void InBK02(const DossierKey &dossier)
{
    // The office named is the schedule row's (the batch's), not the declaration's own.
    printDeclarations(
        {"clsBK02Form", "InBK02", "BK02.xls", u'F', u'E',
         QStringLiteral(
             "SELECT A.SOTKX, C.Ten_VT, B.NGAY_DK, A.NGAY_THX, "
             "COALESCE(B.NGAY_THUC_XN, B.NGAY_THN_THX) AS NGAY_THUC_XN, D.Ten_HQ FROM DDSTKXFIFO A "
             "INNER JOIN DTOKHAIMD B ON A.SOTKX = B.SOTK AND A.NAMDKX = B.NAMDK AND A.MA_LHX = B.MA_LH "
             "AND A.MA_HQX = B.MA_HQ AND A.MA_DV = B.MA_DV "
             "INNER JOIN SLHINHMD C ON A.MA_LHX = C.MA_LH "
             "INNER JOIN SHAIQUAN D ON A.MA_HQ = D.MA_HQ "
             "WHERE A.MA_DV = ? AND A._DLanThanhLyID = ? ORDER BY ")
             + nullsFirst(QStringLiteral("A.NGAY_THX")) + QStringLiteral(", A.SOTKX, A.MA_LHX"),
         [](const Recordset &rs) -> QList<QVariant> {
             return {declarationText(rs.value(QStringLiteral("SOTKX")), rs.value(QStringLiteral("Ten_VT"))),
                     dateText(rs.value(QStringLiteral("NGAY_DK"))),
                     dateText(rs.value(QStringLiteral("NGAY_THUC_XN"))),
                     shown(rs.value(QStringLiteral("Ten_HQ")))};
         }},
        dossier);
}

void InKiemTraBK01(const RecordsetPtr &list, const DossierKey &dossier)
{
    if (!list || list->recordCount() == 0) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        const RecordsetPtr rows = callProcedure(QStringLiteral("TL_KiemTra_TKN"), dossier);
        writeList(
            excel,
            {{},
             QStringLiteral("A1:G1"),
             firstColumns(6),
             {{kSTT, nullptr, true},
              {kSoTKN, field("SOTK")},
              {kLoaiHinh, field("MA_LH")},
              {kNamDK, field("NAMDK")},
              {QStringLiteral("Ng\u00b5y HL thu\u00d5"),
               [](const Recordset &rs) { return QVariant(dateText(rs.value(QStringLiteral("Ngay_HL")))); }},
              {QStringLiteral("T\u00e6ng ti\u00d2n thu\u00d5"),
               [](const Recordset &rs) {
                   return cellValue(RoundNumber(rs.value(QStringLiteral("TongThue")), 0));
               }},
              {kGhiChu, nullptr}}},
            *rows);
    });
}

void InKiemTraBK02(const RecordsetPtr &list, const DossierKey &dossier)
{
    if (!list || list->recordCount() == 0) {
        return;
    }
    const Rows rows
        = read(QStringLiteral("SELECT * FROM DDSTKXFIFO WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? "
                              "ORDER BY ")
                   + nullsFirst(QStringLiteral("NGAY_THX")) + QStringLiteral(", SOTKX, DDSTKXFIFOID"),
               {dossier.number, dossier.enterprise, dossier.office});
    if (!rows.ok()) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        writeList(
            excel,
            {{},
             QStringLiteral("A1:F1"),
             firstColumns(5),
             {{kSTT, nullptr, true},
              {kSoTKX, field("SOTKX")},
              {kLoaiHinh, field("MA_LHX")},
              {kNamDK, field("NAMDKX")},
              {QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"),
               [](const Recordset &rs) { return QVariant(dateText(rs.value(QStringLiteral("NGAY_THX")))); }},
              {kGhiChu, nullptr}}},
            *rows.rs);
    });
}

void InBK02_TT(const DossierKey &dossier)
{
    const QString where = location("clsBK02Form", "InBK02_TT");
    SetMouseWait();
    RecordsetPtr rows;
    try {
        rows = callProcedure(QStringLiteral("TL_ChungTuTT_TKX"), dossier);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where);
        return;
    }
    SetMouseDefault();
    if (rows->recordCount() == 0) {
        return;
    }
    RunWorkbookOutput(where, [&](WorkbookApplication &excel) {
        WorkbookSheet &page = openTemplate(excel, QStringLiteral("BK02_TT.xls"));
        WorkbookSheet &blocks = page.Parent().Worksheets(2);
        blocks.Activate();
        // Both header cells are replaced whole and stay text.
        for (const auto &[address, value] :
             {std::pair{QStringLiteral("A2"),
                        shown(QString(QStringLiteral("M\u00b7 S\u00e8 XNK: ") + dossier.enterprise))},
              std::pair{QStringLiteral("A1"), shown(dossier.enterpriseName)}}) {
            WorkbookRange cell = blocks.Range(address);
            cell.setNumberFormat(QStringLiteral("@"));
            cell.setValue(value);
        }
        copyBlock(blocks, QStringLiteral("A1:L7"), page, QStringLiteral("A1"));

        int row = 8;
        int serial = 1;
        double total = 0;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            put(page.Cells(row, 1), QString::number(serial));
            put(page.Cells(row, 2), shown(rows->value(QStringLiteral("SO_HD"))));
            // A document without a date keeps what the template has there.
            put(page.Cells(row, 3), dateText(rows->value(QStringLiteral("Ngay_HD"))));
            put(page.Cells(row, 6),
                declarationText(rows->value(QStringLiteral("SOTKX")), rows->value(QStringLiteral("Ten_VT"))));
            put(page.Cells(row, 7), dateText(rows->value(QStringLiteral("Ngay_THX"))));
            const QVariant value = rows->value(QStringLiteral("TongTGNT"));
            put(page.Cells(row, 8), cellValue(RoundNumber(value, 2)));
            // The total is summed unrounded and rounded once.
            total += value.isNull() ? 0.0 : value.toDouble();
            ++serial;
            ++row;
        }
        const int lastRow = std::max(row, 25);
        frame(page.Range(QStringLiteral("A8:L%1").arg(lastRow)), xl::Dot, xl::Hairline);

        blocks.Activate();
        fillPlaceholders(blocks.Range(QStringLiteral("I28")), todayPlaceholders());
        blocks.Range(QStringLiteral("H26")).setValue(RoundNumber(total, 2));
        copyBlock(blocks, QStringLiteral("A25:L34"), page, QStringLiteral("A%1").arg(lastRow));
        finish(excel, page, false);
    });
}

void KhaiBaoBK01(const RecordsetPtr &list)
{
    if (!list || list->recordCount() == 0) {
        return;
    }
    // A clone, so the window's current row stays where it is.
    const RecordsetPtr rows = list->clone();
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        writeList(excel,
                  {QStringLiteral("BK01"),
                   QStringLiteral("A1:C1"),
                   firstColumns(3),
                   {{kSoTKN, field("SOTK")}, {kTenVietTat, field("MA_LH")}, {kNamDK, field("NAMDK")}}},
                  *rows);
    });
}

void KhaiBaoBK02(const RecordsetPtr &list)
{
    if (!list || list->recordCount() == 0) {
        return;
    }
    const RecordsetPtr rows = list->clone();
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        writeList(excel,
                  {QStringLiteral("BK02"),
                   QStringLiteral("A1:C1"),
                   firstColumns(3),
                   {{kSoTKX, field("SOTKX")}, {kTenVietTat, field("MA_LHX")}, {kNamDK, field("NAMDKX")}}},
                  *rows);
    });
}

void KhaiBaoBK03(qint32 batchKey)
{
    const Rows rows
        = read(QStringLiteral("SELECT * FROM DNPLCHUATL WHERE _DLanThanhLyID = ? ORDER BY DNPLCHUATLID"),
               {batchKey});
    if (rows.empty()) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        writeList(excel,
                  {QStringLiteral("BK03"),
                   QStringLiteral("A1:I1"),
                   firstColumns(6),
                   {{kMaNPL, field("MA_NPL")},
                    {kSoTKN, field("SOTK")},
                    {kTenVietTat, field("MA_LH")},
                    {kNamDK, field("NAMDK")},
                    {QStringLiteral("L\u00ad\u00eeng ch\u00ada TL"), field("LUONG")}}},
                  *rows.rs);
    });
}

void KhaiBaoBK04(qint32 batchKey)
{
    const Rows rows = read(
        QStringLiteral("SELECT * FROM DNPLXHMAN WHERE _DLanThanhLyID = ? ORDER BY DNPLXHMANID"), {batchKey});
    if (rows.empty()) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        writeList(
            excel,
            {QStringLiteral("BK04"),
             QStringLiteral("A1:I1"),
             firstColumns(7),
             {{kMaNPL, field("MA_NPL")},
              {kSoTKN, field("SOTK")},
              {kTenVietTat, typeShortName("MA_LH")},
              {kNamDK, field("NAMDK")},
              {QStringLiteral("Bi\u00aan b\u00b6n hu\u00fb"), field("BB_HUY")},
              {QStringLiteral("Ng\u00b5y hu\u00fb"),
               [](const Recordset &rs) { return QVariant(dateText(rs.value(QStringLiteral("NGAY_HUY")))); }},
              {QStringLiteral("L\u00ad\u00eeng NPL hu\u00fb"), field("LUONG_HUY")}}},
            *rows.rs);
    });
}

void InBC03(const DossierKey &dossier)
{
    printMaterials(
        {"clsBK03", "InBC03", "BK03.xls", QStringLiteral("DNPLCHUATL"), QStringLiteral("DNPLCHUATLID"),
         QString(), u'H', QStringLiteral("F%1:H%1"),
         [](const Recordset &rs) -> QList<QVariant> {
             return {declarationText(rs.value(QStringLiteral("SOTK")), rs.value(QStringLiteral("TEN_VT"))),
                     dateText(rs.value(QStringLiteral("NGAY_DK"))),
                     shown(rs.value(QStringLiteral("MA_HQ"))),
                     shown(rs.value(QStringLiteral("MA_NPL"))),
                     shown(rs.value(QStringLiteral("TEN_NPL"))),
                     numberText(rs.value(QStringLiteral("LUONG"))),
                     shown(rs.value(QStringLiteral("TEN_DVT")))};
         }},
        dossier);
}

void InBC04(const DossierKey &dossier)
{
    printMaterials(
        {"clsBK04", "InBK04", "BK04.xls", QStringLiteral("DNPLXHMAN"), QStringLiteral("DNPLXHMANID"),
         QStringLiteral(", B.NGAY_THN_THX"), u'J', QStringLiteral("G%1:J%1"),
         [](const Recordset &rs) -> QList<QVariant> {
             return {declarationText(rs.value(QStringLiteral("SOTK")), rs.value(QStringLiteral("TEN_VT"))),
                     dateText(rs.value(QStringLiteral("NGAY_DK"))),
                     dateText(rs.value(QStringLiteral("NGAY_THN_THX"))),
                     shown(rs.value(QStringLiteral("MA_NPL"))),
                     shown(rs.value(QStringLiteral("TEN_NPL"))),
                     shown(rs.value(QStringLiteral("BB_HUY"))),
                     dateText(rs.value(QStringLiteral("NGAY_HUY"))),
                     numberText(rs.value(QStringLiteral("LUONG_HUY"))),
                     shown(rs.value(QStringLiteral("TEN_DVT")))};
         }},
        dossier);
}

} // namespace SchedulePrints
