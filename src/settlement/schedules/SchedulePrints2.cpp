#include "SchedulePrints2.h"
#include "common/PrintKit.h"

#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace SchedulePrints2 {

namespace {

using namespace PrintKit;

void writeList(qint32 batchKey, const QString &sql, const QString &sheetName, const QString &boldRange,
               const QList<ListColumn> &columns)
{
    writeBatchList(sql, {batchKey}, {sheetName, boldRange, firstColumns(int(columns.size())), columns});
}

} // namespace

void InBC07(const DossierKey &dossier)
{
    // The declaration and the catalogue row are the schedule row's enterprise's own.
    printInPlace(
        {.location = QStringLiteral("Class:clsBK07\\Sub:InBK07()\\"),
         .templateName = QStringLiteral("BK07.xls"),
         .sql = QStringLiteral(
             "SELECT A.*, B.NGAY_DK, B.NGAY_THN_THX, C.TEN_VT, D.TEN_NPL, E.TEN_DVT FROM DNPLNTMAN A "
             "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.MA_LH = B.MA_LH AND A.NAMDK = B.NAMDK "
             "AND A.MA_HQ = B.MA_HQ AND A.MA_DV = B.MA_DV "
             "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
             "INNER JOIN SNPL D ON A.MA_NPL = D.MA_NPL AND A.MA_HQ = D.MA_HQ AND A.MA_DV = D.MA_DV "
             "INNER JOIN SDVT E ON D.MA_DVT = E.MA_DVT "
             "WHERE A._DLanThanhLyID = ? ORDER BY A.DNPLNTMANID"),
         .params = {dossier.id},
         .nothingText = QStringLiteral("Kh«ng cã tê khai nµo"),
         .enterprise = dossier.enterprise,
         .enterpriseName = dossier.enterpriseName,
         .office = dossier.office,
         .headerRow = 2,
         .firstRow = 8,
         .leastLastRow = 28,
         .lastColumn = u'H',
         .rightBlock = QStringLiteral("F%1:H%1"),
         .totals = {},
         .cells = cellsOf({declarationAndType("SOTK", "TEN_VT"), dayOf("NGAY_DK"), dayOf("NGAY_THN_THX"),
                           field("MA_NPL"), field("TEN_NPL"), field("LUONG_NT"), field("TEN_DVT")})});
}

void InBK09A(const DossierKey &dossier)
{
    printInPlace({.location = QStringLiteral("Class:clsBK09\\Sub:InBK09A()\\"),
                  .templateName = QStringLiteral("BK09.xls"),
                  .sql = QStringLiteral(
                      "SELECT A.*, B.TEN_VT, C.TEN_NPL FROM DCHITIETNT A "
                      "INNER JOIN SLHINHMD B ON A.MA_LH = B.MA_LH "
                      "INNER JOIN SNPL C ON A.MA_NPL = C.MA_NPL AND A.MA_HQ = C.MA_HQ AND A.MA_DV = C.MA_DV "
                      "WHERE A._DLanThanhLyID = ? ORDER BY A.DCHITIETNTID"),
                  .params = {dossier.id},
                  .nothingText = QStringLiteral("Kh«ng cã NPL nµo"),
                  .enterprise = dossier.enterprise,
                  .enterpriseName = dossier.enterpriseName,
                  .office = dossier.office,
                  .headerRow = 3,
                  .firstRow = 10,
                  .leastLastRow = 32,
                  .lastColumn = u'I',
                  .rightBlock = QStringLiteral("F%1:I%1"),
                  .totals = QStringLiteral("FGHI"),
                  .cells = cellsOf({declarationAndType("SOTK", "TEN_VT"), dayOf("NGAY_NT"), field("MA_NPL"),
                                    field("TEN_NPL"), field("NOP_NK"), field("NOP_VAT"), field("NOP_TTDB"),
                                    field("NOP_CLGIA")})});
}

void InBK09(const DossierKey &dossier)
{
    // One line per declaration of the schedule, of the dossier's enterprise; those without an
    // actual import date first, as in the BK01 print.
    SetMouseWait();
    const RecordsetPtr rows
        = OpenRs(QStringLiteral(
                     "SELECT A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, C.TEN_VT, B.NGAY_DK, B.NGAY_THN_THX "
                     "FROM DCHITIETNT A "
                     "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.NAMDK = B.NAMDK AND A.MA_LH = B.MA_LH "
                     "AND A.MA_HQ = B.MA_HQ AND A.MA_DV = B.MA_DV "
                     "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
                     "WHERE A.MA_DV = ? AND A._DLanThanhLyID = ? "
                     "GROUP BY A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, C.TEN_VT, B.NGAY_DK, B.NGAY_THN_THX "
                     "ORDER BY CASE WHEN B.NGAY_THN_THX IS NULL THEN 0 ELSE 1 END, B.NGAY_THN_THX, A.SOTK, "
                     "A.MA_LH"),
                 {dossier.enterprise, dossier.id});
    if (!rows || rows->recordCount() == 0) {
        SetMouseDefault();
        return;
    }
    RunWorkbookOutput(QStringLiteral("Class:clsBK09Form\\Sub:InBK09()\\"), [&](WorkbookApplication &excel) {
        WorkbookSheet &page = openTemplate(excel, QStringLiteral("BK01.xls"));
        WorkbookSheet &blocks = page.Parent().Worksheets(2);
        blocks.Activate();
        fillPlaceholders(blocks.Range(QStringLiteral("B3")),
                         {{QStringLiteral("(MADN)"), dossier.enterprise}});
        fillPlaceholders(blocks.Range(QStringLiteral("B4")),
                         {{QStringLiteral("(TENDN)"), shown(dossier.enterpriseName)}});
        // The subtitle cell may lie in a merged block: the block's first cell holds what it shows.
        blocks.Range(QStringLiteral("C2"))
            .MergeArea()
            .Cells(1, 1)
            .setValue(Tcvn3::toUnicode(QStringLiteral("(Tê khai nhËp hoµn thuÕ)")));
        copyBlock(blocks, QStringLiteral("A1:E8"), page, QStringLiteral("A1"));

        const auto cells
            = cellsOf({declarationAndType("SOTK", "TEN_VT"), dayOf("NGAY_DK"), dayOf("NGAY_THN_THX")});
        int row = 9;
        int serial = 1;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++row, ++serial) {
            put(page.Cells(row, 1), QString::number(serial));
            const QList<QVariant> values = cells(*rows);
            for (int c = 0; c < values.size(); ++c) {
                put(page.Cells(row, c + 2), values.at(c));
            }
        }
        // At least rows 9 to 39; the closing block's first row takes the place of the last framed
        // row, and the line above it is solid.
        const int lastRow = std::max(row, 40);
        frame(page.Range(QStringLiteral("A9:E%1").arg(lastRow)), xl::Dot, xl::Hairline);
        WorkbookRange end = page.Range(QStringLiteral("A%1:E%2").arg(lastRow - 1).arg(lastRow));
        end.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        end.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        end.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);

        blocks.Activate();
        blocks.Range(QStringLiteral("D43")).setValue(Tcvn3::toUnicode(placeAndDate(dossier.office)));
        copyBlock(blocks, QStringLiteral("A41:E45"), page, QStringLiteral("A%1").arg(lastRow));
        finish(excel, page, true);
    });
}

void KhaiBaoBK07(qint32 batchKey)
{
    writeList(batchKey,
              QStringLiteral("SELECT * FROM DNPLNTMAN WHERE _DLanThanhLyID = ? ORDER BY DNPLNTMANID"),
              QStringLiteral("BK07"), QStringLiteral("A1:J1"),
              {{QStringLiteral("M· NPL"), field("MA_NPL")},
               {QStringLiteral("Sè TKN"), field("SOTK")},
               {QStringLiteral("M· LH"), typeShortName("MA_LH")},
               {QStringLiteral("N¨m ®¨ng ký"), field("NAMDK")},
               {QStringLiteral("L\u00adîng nép thuÕ"), field("LUONG_NT")}});
}

void KhaiBaoBK09(qint32 batchKey)
{
    writeList(batchKey,
              QStringLiteral("SELECT * FROM DCHITIETNT WHERE _DLanThanhLyID = ? ORDER BY DCHITIETNTID"),
              QStringLiteral("BK09"), QStringLiteral("A1:I1"),
              {{QStringLiteral("Sè TKN"), field("SOTK")},
               {QStringLiteral("Tªn viÕt t¾t lo¹i h×nh"), typeShortName("MA_LH")},
               {QStringLiteral("N¨m §K"), field("NAMDK")},
               {QStringLiteral("Ngµy nép thuÕ"), dayOf("NGAY_NT")},
               {QStringLiteral("M· NPL"), field("MA_NPL")},
               {QStringLiteral("TiÒn nép NK"), field("NOP_NK")},
               {QStringLiteral("TiÒn nép VAT"), field("NOP_VAT")},
               {QStringLiteral("TiÒn nép TT§B"), field("NOP_TTDB")},
               {QStringLiteral("TiÒn nép CL gi¸"), field("NOP_CLGIA")}});
}

} // namespace SchedulePrints2
