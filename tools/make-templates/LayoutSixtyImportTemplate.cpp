#include "LayoutSixtyImportTemplate.h"
#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

// The boxes of the layout-60 import form: the merged boxes the boxed codes spread over, and the
// captions of the rows the print fills (texts in TCVN3). The print leaves a row it does not need
// as drawn here.

namespace {

struct Caption
{
    const char *address;
    const char *tcvn3;
};

void writeCaptions(WorkbookSheet &sheet, std::initializer_list<Caption> captions, int base = 0)
{
    for (const Caption &caption : captions) {
        const QString address = QString::fromLatin1(caption.address);
        qsizetype digits = 0;
        while (digits < address.size() && !address.at(digits).isDigit()) {
            ++digits;
        }
        const int row = address.mid(digits).toInt() + base;
        writeTemplateText(sheet.Range(address.left(digits) + QString::number(row)),
                          QString::fromLatin1(caption.tcvn3));
    }
}

void writeForm(WorkbookSheet &sheet)
{
    // Boxed codes: the partner, the importer, the entrusting enterprise and the agent.
    for (const char *box : {"G12:P12", "G16:P16", "G19:P19", "G22:P22"}) {
        sheet.Range(QString::fromLatin1(box)).Merge();
    }
    writeCaptions(sheet, {
                             {"A3", "C\xf4\x63 H\xb6i quan:"},
                             {"B28", "Thu\xd5 NK"},
                             {"B29", "Thu\xd5 TT\xa7\x42"},
                             {"B30", "Thu\xd5 BVMT"},
                             {"B31", "Thu\xd5 GTGT"},
                             {"B32", "T\xe6ng s\xe8 ti\xd2n thu\xd5:"},
                             {"B40", "S\xe8 ki\xd6n:"},
                         });
}

// One annex page (52 rows): the header captions, three goods blocks and the container rows.
void writeAnnexPage(WorkbookSheet &sheet)
{
    writeCaptions(sheet, {{"R4", "Ph\xf4 l\xf4\x63 s\xe8:"}, {"Y4", "S\xe8 t\xea khai:"}});
    for (int block = 0; block < 3; ++block) {
        writeCaptions(
            sheet,
            {{"A13", "NK"}, {"A14", "TT\xa7\x42"}, {"A15", "BVMT"}, {"A16", "GTGT"}, {"A17", "C\xe9ng"}},
            10 * block);
    }
    writeCaptions(sheet, {{"B39", "Container"}, {"B44", "C\xe9ng"}});
}

// One container list page (39 rows).
void writeListPage(WorkbookSheet &sheet)
{
    writeCaptions(sheet, {{"B7", "STT"}, {"D7", "S\xe8 container"}, {"L7", "S\xe8 seal"}});
}

} // namespace

void writeLayoutSixtyImportBoxes(Workbook &book)
{
    writeForm(book.Worksheets(1));
    writeAnnexPage(book.Worksheets(2));
    writeAnnexPage(book.Worksheets(3));
    writeListPage(book.Worksheets(4));
    writeListPage(book.Worksheets(5));
}
