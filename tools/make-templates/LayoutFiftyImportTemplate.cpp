#include "LayoutFiftyImportTemplate.h"
#include "FormTemplateParts.h"

// The boxes of the layout-50 import form: the merged box the importer's boxed code spreads over,
// and the captions of the rows the print fills (texts in TCVN3). The print leaves a row it does
// not need as drawn here.

using namespace FormTemplates;

namespace {

void writeForm(WorkbookSheet &sheet)
{
    // The importer's boxed code, and room for the declaration number.
    mergeCells(sheet, {"G15:P15", "AA5:AE5"});
    writeLabels(sheet, {
                           {"B27", "Thu\u00d5 NK"},
                           {"B28", "Thu\u00d5 TT\u00a7B"},
                           {"B29", "Thu kh\u00b8c"},
                           {"B30", "Thu\u00d5 GTGT"},
                           {"B31", "T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5:"},
                           {"B34", "Container"},
                       });
}

// One annex page (51 rows): the header captions, the tax rows of its three goods blocks and the
// container rows.
void writeAnnexPage(WorkbookSheet &sheet)
{
    // Room for the declaration number; the blank page carries it to every pasted page.
    mergeCells(sheet, {"AD3:AH3"});
    writeLabels(sheet, {
                           {"R3", "Ph\u00f4 l\u00f4c s\u00e8:"},
                           {"Y3", "S\u00e8 t\u00ea khai:"},
                           {"A12", "NK"},
                           {"A13", "TT\u00a7B"},
                           {"A14", "Thu kh\u00b8c"},
                           {"A15", "GTGT"},
                           {"A16", "C\u00e9ng"},
                           {"A22", "NK"},
                           {"A23", "TT\u00a7B"},
                           {"A24", "Thu kh\u00b8c"},
                           {"A25", "GTGT"},
                           {"A26", "C\u00e9ng"},
                           {"A32", "NK"},
                           {"A33", "TT\u00a7B"},
                           {"A34", "Thu kh\u00b8c"},
                           {"A35", "GTGT"},
                           {"A36", "C\u00e9ng"},
                           {"B38", "Container"},
                       });
}

} // namespace

void writeLayoutFiftyImportBoxes(Workbook &book)
{
    writeForm(book.Worksheets(1));
    writeAnnexPage(book.Worksheets(2));
    writeAnnexPage(book.Worksheets(3));
}
