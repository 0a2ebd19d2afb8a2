#include "LayoutSixtyImportTemplate.h"
#include "FormTemplateParts.h"

// The boxes of the layout-60 import form: the merged boxes the boxed codes spread over, and the
// captions of the rows the print fills (texts in TCVN3). The print leaves a row it does not need
// as drawn here.

using namespace FormTemplates;

namespace {

void writeForm(WorkbookSheet &sheet)
{
    // Boxed codes: the partner, the importer, the entrusting enterprise and the agent.
    mergeCells(sheet, {"G12:P12", "G16:P16", "G19:P19", "G22:P22"});
    writeLabels(sheet, {
                           {"A3", "C\u00f4c H\u00b6i quan:"},
                           {"B28", "Thu\u00d5 NK"},
                           {"B29", "Thu\u00d5 TT\u00a7B"},
                           {"B30", "Thu\u00d5 BVMT"},
                           {"B31", "Thu\u00d5 GTGT"},
                           {"B32", "T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5:"},
                           {"B40", "S\u00e8 ki\u00d6n:"},
                       });
}

// One annex page (52 rows): the header captions, the tax rows of its three goods blocks and the
// container rows.
void writeAnnexPage(WorkbookSheet &sheet)
{
    writeLabels(sheet, {
                           {"R4", "Ph\u00f4 l\u00f4c s\u00e8:"},
                           {"Y4", "S\u00e8 t\u00ea khai:"},
                           {"A13", "NK"},
                           {"A14", "TT\u00a7B"},
                           {"A15", "BVMT"},
                           {"A16", "GTGT"},
                           {"A17", "C\u00e9ng"},
                           {"A23", "NK"},
                           {"A24", "TT\u00a7B"},
                           {"A25", "BVMT"},
                           {"A26", "GTGT"},
                           {"A27", "C\u00e9ng"},
                           {"A33", "NK"},
                           {"A34", "TT\u00a7B"},
                           {"A35", "BVMT"},
                           {"A36", "GTGT"},
                           {"A37", "C\u00e9ng"},
                           {"B39", "Container"},
                           {"B44", "C\u00e9ng"},
                       });
}

// One container list page (39 rows).
void writeListPage(WorkbookSheet &sheet)
{
    writeLabels(sheet, {{"B7", "STT"}, {"D7", "S\u00e8 container"}, {"L7", "S\u00e8 seal"}});
}

} // namespace

void writeLayoutSixtyImportBoxes(Workbook &book)
{
    writeForm(book.Worksheets(1));
    writeAnnexPage(book.Worksheets(2));
    writeAnnexPage(book.Worksheets(3));
    writeListPage(book.Worksheets(4));
    writeListPage(book.Worksheets(5));
    // The declaration number and the page's package total get room beyond one grid column; the
    // blank pages carry it to every pasted page.
    mergeCells(book.Worksheets(1), {"AA5:AE5"});
    for (const int annex : {2, 3}) {
        mergeCells(book.Worksheets(annex), {"AD4:AH4", "AD5:AH5", "N44:U44"});
    }
    for (const int list : {4, 5}) {
        mergeCells(book.Worksheets(list), {"G5:L5"});
    }
}
