#include "LayoutFiftyExportTemplate.h"

#include "FormTemplateParts.h"
#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The labels are TCVN3 and stand in cells the print never writes: on the annex sheets within
// one page (53 rows), so that every pasted page carries them.

namespace {

using FormTemplates::writeLabels;
using Label = FormTemplates::WideLabel;

constexpr Label kFormLabels[] = {
    {"B5", u"Chi c\u00f4c H\u00b6i quan \u00ae\u00a8ng k\u00fd t\u00ea khai:"},
    {"B7", u"Chi c\u00f4c H\u00b6i quan c\u00f6a kh\u00c8u xu\u00cat h\u00b5ng:"},
    {"AA4", u"S\u00e8 t\u00ea khai:"},
    {"X6", u"Ng\u00b5y, gi\u00ea \u00ae\u00a8ng k\u00fd:"},
    {"AC7", u"S\u00e8 l\u00ad\u00eeng ph\u00f4 l\u00f4c t\u00ea khai:"},
    {"B9", u"1. Ng\u00ad\u00eai xu\u00cat kh\u00c8u:"},
    {"B12", u"M\u00b7 s\u00e8:"},
    {"B13", u"2. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u:"},
    {"B16", u"3. Ng\u00ad\u00eai u\u00fb th\u00b8c:"},
    {"B18", u"M\u00b7 s\u00e8:"},
    {"B19", u"4. \u00a7\u00b9i l\u00fd h\u00b6i quan:"},
    {"B21", u"M\u00b7 s\u00e8:"},
    {"R9", u"5. Lo\u00b9i h\u00d7nh:"},
    {"T10", u"6. Gi\u00cay ph\u00d0p:"},
    {"AB10", u"7. H\u00eep \u00ae\u00e5ng:"},
    {"S13", u"8. H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i:"},
    {"R16", u"9. N\u00ad\u00edc nh\u00cbp kh\u00c8u:"},
    {"AA13", u"10. C\u00f6a kh\u00c8u xu\u00cat h\u00b5ng:"},
    {"V20", u"11. \u00a7i\u00d2u ki\u00d6n giao h\u00b5ng:"},
    {"V21", u"12. \u00a7\u00e5ng ti\u00d2n:"},
    {"AB21", u"T\u00fb gi\u00b8:"},
    {"AD20", u"13. Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n:"},
    {"B23", u"S\u00e8 TT"},
    {"C23", u"14. M\u00ab t\u00b6 h\u00b5ng h\u00e3a"},
    {"S23", u"15. M\u00b7 s\u00e8 h\u00b5ng h\u00e3a"},
    {"V23", u"16. Xu\u00cat x\u00f8"},
    {"Y23", u"17. L\u00ad\u00eeng h\u00b5ng"},
    {"AB23", u"18. \u00a7\u00acn v\u00de t\u00ddnh"},
    {"AD23", u"19. \u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6"},
    {"AG23", u"20. Tr\u00de gi\u00b8 nguy\u00aan t\u00d6"},
    {"AD30", u"C\u00e9ng:"},
    {"B32", u"S\u00e8 TT"},
    {"C32", u"21. Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
    {"I32", u"Thu\u00d5 su\u00cat (%)"},
    {"M32", u"Ti\u00d2n thu\u00d5 xu\u00cat kh\u00c8u"},
    {"T32", u"22. Tr\u00de gi\u00b8 t\u00ddnh thu kh\u00b8c"},
    {"Z32", u"T\u00fb l\u00d6 (%)"},
    {"AC32", u"S\u00e8 ti\u00d2n thu kh\u00b8c"},
    {"B36", u"C\u00e9ng:"},
    {"B37", u"23. T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5 v\u00b5 thu kh\u00b8c:"},
    {"B38", u"B\u00bbng ch\u00f7:"},
    {"B40", u"S\u00e8 TT"},
    {"C40", u"24. S\u00e8 hi\u00d6u container/S\u00e8 ch\u00d7"},
    {"B46", u"25. Ch\u00f8ng t\u00f5 \u00aei k\u00ccm:"},
    {"B50", u"26. T\u00abi xin cam \u00aeoan ch\u00deu tr\u00b8ch nhi\u00d6m tr\u00ad\u00edc ph\u00b8p "
            u"lu\u00cbt v\u00d2 n\u00e9i dung khai b\u00b8o"},
    {"B56", u"27. Ghi ch\u00d0p kh\u00b8c:"},
};

constexpr Label kAnnexLabels[] = {
    {"B4", u"Chi c\u00f4c H\u00b6i quan \u00ae\u00a8ng k\u00fd t\u00ea khai:"},
    {"B6", u"Chi c\u00f4c H\u00b6i quan c\u00f6a kh\u00c8u xu\u00cat h\u00b5ng:"},
    {"T4", u"Ph\u00f4 l\u00f4c s\u00e8:"},
    {"T6", u"Ng\u00b5y, gi\u00ea \u00ae\u00a8ng k\u00fd:"},
    {"AB4", u"S\u00e8 t\u00ea khai:"},
    {"AB6", u"Lo\u00b9i h\u00d7nh:"},
    {"B9", u"S\u00e8 TT"},
    {"C9", u"M\u00ab t\u00b6 h\u00b5ng h\u00e3a"},
    {"P9", u"M\u00b7 s\u00e8"},
    {"S9", u"Xu\u00cat x\u00f8"},
    {"V9", u"L\u00ad\u00eeng"},
    {"Y9", u"\u00a7\u00acn v\u00de t\u00ddnh"},
    {"AB9", u"\u00a7\u00acn gi\u00b8"},
    {"AE9", u"Tr\u00de gi\u00b8"},
    {"B24", u"C\u00e9ng:"},
    {"B26", u"S\u00e8 TT"},
    {"C26", u"Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
    {"I26", u"Thu\u00d5 su\u00cat (%)"},
    {"N26", u"Ti\u00d2n thu\u00d5"},
    {"T26", u"Tr\u00de gi\u00b8 t\u00ddnh thu kh\u00b8c"},
    {"Y26", u"T\u00fb l\u00d6 (%)"},
    {"AB26", u"S\u00e8 ti\u00d2n"},
    {"B34", u"C\u00e9ng:"},
    {"B36", u"S\u00e8 TT"},
    {"C36", u"S\u00e8 hi\u00d6u container/S\u00e8 ch\u00d7"},
    {"W49", u"Ng\u00ad\u00eai khai h\u00b6i quan k\u00fd t\u00aan"},
};

// The boxes whose texts run over several lines: the partner, the parties, the contract and
// the notes, each one merged box from its written cell.
constexpr const char *kFormLongBoxes[] = {"B14:Q15", "B17:Q17", "B20:Q20", "B47:X47", "B57:AH59"};

void wrap(WorkbookRange range)
{
    range.setWrapText(true);
    range.setVerticalAlignment(xl::Top);
}

// A goods line's description, quantity and unit show a second line (the HTS code's).
void wrapGoodsCells(WorkbookSheet &sheet, std::initializer_list<qint32> rows,
                    std::initializer_list<const char *> columns)
{
    for (const qint32 row : rows) {
        for (const char *column : columns) {
            wrap(sheet.Range(QLatin1String(column) + QString::number(row)));
        }
    }
}

} // namespace

void writeExportFiftyBoxes(Workbook &book)
{
    WorkbookSheet &form = book.Worksheets(1);
    writeLabels(form, kFormLabels);
    for (const char *box : kFormLongBoxes) {
        FormTemplates::mergeCells(form, {box});
        wrap(form.Range(QLatin1String(box)));
    }
    wrapGoodsCells(form, {24, 26, 28}, {"C", "Y", "AB"});
    // The declaration number gets room beyond one grid column; the blank page carries it to
    // every pasted page.
    FormTemplates::mergeCells(form, {"AA5:AE5"});
    for (const int annex : {2, 3}) {
        writeLabels(book.Worksheets(annex), kAnnexLabels);
        wrapGoodsCells(book.Worksheets(annex), {10, 12, 14, 16, 18, 20, 22}, {"C", "V", "Y"});
        FormTemplates::mergeCells(book.Worksheets(annex), {"AD4:AH4"});
    }
}
