#include "Form18Fast.h"

#include "reports/circular59/ThanhLyBCTT59.h"

#include "common/PrintKit.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QCoreApplication>

namespace ThanhLyBCTT79 {

SettlementReport::Form formBCTT79_18_PhanTrang_TocDo()
{
    SettlementReport::Form form = ThanhLyBCTT59::formBCTT59_04();
    form.module = QStringLiteral("ThanhLyBCTT79");
    form.operation = QStringLiteral("InBCTT79_18_PhanTrang_TocDo");
    form.templateName = QStringLiteral("BCTT79_18.xls");
    // The closing block ends a row above form 04's, in two parts: A to G keeps only its columns'
    // lines (the outlines part its rows), H to S the grid.
    form.closingRule = [](WorkbookSheet &sheet, int firstRow, int end) {
        WorkbookRange left = sheet.Range(QStringLiteral("A%1:G%2").arg(firstRow).arg(end - 1));
        left.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        left.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        left.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
        PrintKit::frame(sheet.Range(QStringLiteral("H%1:S%2").arg(firstRow).arg(end - 1)), xl::Continuous,
                        xl::Thin);
    };
    return form;
}

ThanhLyBCTT59::Form04Layout layoutBCTT79_18_PhanTrang_TocDo(std::function<void()> yield)
{
    ThanhLyBCTT59::Form04Layout layout;
    layout.paged = true;
    layout.outlines = true;
    layout.yield = std::move(yield);
    return layout;
}

SettlementReport::Outcome InBCTT79_18_PhanTrang_TocDo(const DossierKey &dossier)
{
    // The windows paint while it writes; what the clerk types waits, so no other report starts
    // and the dossier stays open until it has done.
    return ThanhLyBCTT59::writeForm04(formBCTT79_18_PhanTrang_TocDo(), dossier,
                                      layoutBCTT79_18_PhanTrang_TocDo([] {
                                          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                      }));
}

} // namespace ThanhLyBCTT79
