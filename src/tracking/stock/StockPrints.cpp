#include "StockPrints.h"

#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tracking/prints/CopyPrint.h"
#include "tracking/prints/RuledList.h"

namespace StockPrints {

bool writeNormCheck(const NormCheck::Sheet &sheet, const Recordset &list)
{
    RuledList::Print p{.templateName = QStringLiteral("BCQD79_08.xls"),
                       .location = QStringLiteral("Module:frmKiemTraDMSP\\Sub:InBC()\\"),
                       .nothingFound = QStringLiteral("Kh«ng cã SP nµo"),
                       .firstRow = NormCheck::Sheet::kFirstRow,
                       .columns = 5,
                       .leastLastRow = NormCheck::Sheet::kMinimumRuledRow};
    p.header = [&sheet](WorkbookSheet &ws) {
        RuledList::text(ws.Range(QStringLiteral("B2")), sheet.title);
        const auto replaced = [&ws](const char *address, const char *marker, const QString &value) {
            WorkbookRange cell = ws.Range(QLatin1String(address));
            RuledList::text(cell, cell.Text().replace(QLatin1String(marker), value));
        };
        replaced("B4", "(TenDN)", sheet.enterprise);
        replaced("B5", "(MaDN)", sheet.code);
        ws.Range(QStringLiteral("D1")).setValue(QString());
    };
    p.entry = [&sheet](WorkbookSheet &ws, const Recordset &, int row, int number) {
        const NormCheck::Line &line = sheet.lines.at(number - 1);
        const QString r = QString::number(row);
        RuledList::typed(ws.Range(QStringLiteral("A") + r), line.position);
        RuledList::text(ws.Range(QStringLiteral("B") + r), line.name);
        RuledList::text(ws.Range(QStringLiteral("C") + r), line.code);
        return 1;
    };
    p.below = [&sheet](WorkbookSheet &ws, int last) {
        // Centred across; the customs side's first two rows also down.
        const auto pair
            = [&ws](const QString &range, const QString &text, bool italic, bool bold, bool down = false) {
                  WorkbookRange cells = ws.Range(range);
                  cells.Merge();
                  cells.setHorizontalAlignment(xl::Center);
                  if (down) {
                      cells.setVerticalAlignment(xl::Center);
                  }
                  RuledList::text(cells, text);
                  cells.Font().setItalic(italic);
                  cells.Font().setBold(bold);
              };
        const int at = last + 2;
        pair(QStringLiteral("A%1:B%1").arg(at), sheet.customsDate, true, false, true);
        pair(QStringLiteral("C%1:E%1").arg(at), sheet.enterpriseDate, true, false);
        pair(QStringLiteral("A%1:B%1").arg(at + 1), sheet.customsSigner, false, true, true);
        pair(QStringLiteral("C%1:E%1").arg(at + 1), sheet.enterpriseSigner, false, true);
        pair(QStringLiteral("A%1:B%1").arg(at + 2), sheet.customsNote, false, false);
        pair(QStringLiteral("C%1:E%1").arg(at + 2), sheet.enterpriseNote, false, false);
        ws.Rows(at).AutoFit();
        ws.Rows(at + 1).AutoFit();
    };
    return RuledList::print(p, list);
}

bool writeStock(const DataGrid &list)
{
    return CopyPrints::print(CopyPrints::layout(QStringLiteral("TheoDoiTonNPL.xlsx")), {}, list,
                             QStringLiteral("Class:clsTheoDoiTonNPL\\Sub:EportEXCEL()\\"));
}

bool writeFreeStock(const DataGrid &list)
{
    return CopyPrints::print(CopyPrints::layout(QStringLiteral("TheoDoiTonNPLKhongCanTL.xlsx")), {}, list,
                             QStringLiteral("Class:clsTheoDoiTonNPLKhongCanTLForm\\Sub:EportEXCEL()\\"));
}

} // namespace StockPrints
