#include "LayoutSixtyExportTemplate.h"

#include "FormTemplateParts.h"
#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The labels are TCVN3 and stand in cells the print never writes: on the annex and list sheets
// within one page (53 and 39 rows), so that every pasted page carries them.

namespace {

using FormTemplates::writeLabels;
using Label = FormTemplates::WideLabel;

constexpr Label kFormLabels[] = {
    {"B5", u"Chi c\u00f4c H\u00b6i quan \u00ae\u00a8ng k\u00fd t\u00ea khai:"},
    {"B7", u"Chi c\u00f4c H\u00b6i quan c\u00f6a kh\u00c8u xu\u00cat h\u00b5ng:"},
    {"R5", u"S\u00e8 tham chi\u00d5u:"},
    {"R7", u"Ng\u00b5y, gi\u00ea g\u00f6i:"},
    {"AA4", u"S\u00e8 t\u00ea khai:"},
    {"X6", u"Ng\u00b5y, gi\u00ea \u00ae\u00a8ng k\u00fd:"},
    {"AC7", u"S\u00e8 l\u00ad\u00eeng ph\u00f4 l\u00f4c t\u00ea khai:"},
    {"B9", u"1. Ng\u00ad\u00eai xu\u00cat kh\u00c8u:"},
    {"B12", u"M\u00b7 s\u00e8:"},
    {"B13", u"2. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u:"},
    {"B16", u"M\u00b7 s\u00e8:"},
    {"B17", u"3. Ng\u00ad\u00eai u\u00fb th\u00b8c:"},
    {"B19", u"M\u00b7 s\u00e8:"},
    {"B20", u"4. \u00a7\u00b9i l\u00fd h\u00b6i quan:"},
    {"B22", u"M\u00b7 s\u00e8:"},
    {"R9", u"5. Lo\u00b9i h\u00d7nh:"},
    {"T10", u"6. Gi\u00cay ph\u00d0p:"},
    {"AB10", u"7. H\u00eep \u00ae\u00e5ng:"},
    {"S13", u"8. H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i:"},
    {"X16", u"9. N\u00ad\u00edc nh\u00cbp kh\u00c8u:"},
    {"AB13", u"10. C\u00f6a kh\u00c8u xu\u00cat h\u00b5ng:"},
    {"X19", u"11. \u00a7i\u00d2u ki\u00d6n giao h\u00b5ng:"},
    {"V21", u"12. \u00a7\u00e5ng ti\u00d2n:"},
    {"AC21", u"T\u00fb gi\u00b8:"},
    {"AD20", u"13. Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n:"},
    {"B23", u"S\u00e8 TT"},
    {"C23", u"14. M\u00ab t\u00b6 h\u00b5ng h\u00e3a"},
    {"R23", u"15. M\u00b7 s\u00e8 h\u00b5ng h\u00e3a"},
    {"V23", u"16. Xu\u00cat x\u00f8"},
    {"Y23", u"17. L\u00ad\u00eeng h\u00b5ng"},
    {"AB23", u"18. \u00a7\u00acn v\u00de t\u00ddnh"},
    {"AD23", u"19. \u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6"},
    {"AG23", u"20. Tr\u00de gi\u00b8 nguy\u00aan t\u00d6"},
    {"AD29", u"C\u00e9ng:"},
    {"B30", u"I/F:"},
    {"B32", u"S\u00e8 TT"},
    {"C32", u"21. Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
    {"I32", u"Thu\u00d5 su\u00cat (%)"},
    {"M32", u"Ti\u00d2n thu\u00d5 xu\u00cat kh\u00c8u"},
    {"R32", u"22. Tr\u00de gi\u00b8 t\u00ddnh thu kh\u00b8c"},
    {"Y32", u"T\u00fb l\u00d6 (%)"},
    {"AD32", u"S\u00e8 ti\u00d2n thu kh\u00b8c"},
    {"B36", u"C\u00e9ng:"},
    {"B37", u"23. T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5 v\u00b5 thu kh\u00b8c:"},
    {"B38", u"B\u00bbng ch\u00f7:"},
    {"B40", u"S\u00e8 TT"},
    {"C40", u"24. S\u00e8 hi\u00d6u container/S\u00e8 ch\u00d7"},
    {"M40", u"S\u00e8 l\u00ad\u00eeng ki\u00d6n"},
    {"T40", u"Tr\u00e4ng l\u00ad\u00eeng h\u00b5ng"},
    {"AB40", u"\u00a7\u00dea \u00aei\u00d3m \u00ae\u00e3ng h\u00b5ng"},
    {"B45", u"C\u00e9ng:"},
    {"B46", u"25. Ch\u00f8ng t\u00f5 \u00aei k\u00ccm:"},
    {"B48", u"26. T\u00abi xin cam \u00aeoan ch\u00deu tr\u00b8ch nhi\u00d6m tr\u00ad\u00edc ph\u00b8p "
            u"lu\u00cbt v\u00d2 n\u00e9i dung khai b\u00b8o"},
    {"B52", u"27. K\u00d5t qu\u00b6 ph\u00a9n lu\u00e5ng v\u00b5 h\u00ad\u00edng d\u00c9n l\u00b5m th\u00f1 "
            u"t\u00f4c h\u00b6i quan:"},
    {"B56", u"28. Ghi ch\u00d0p kh\u00b8c:"},
};

constexpr Label kAnnexLabels[] = {
    {"B5", u"Chi c\u00f4c H\u00b6i quan \u00ae\u00a8ng k\u00fd t\u00ea khai:"},
    {"B7", u"Chi c\u00f4c H\u00b6i quan c\u00f6a kh\u00c8u xu\u00cat h\u00b5ng:"},
    {"T5", u"Ph\u00f4 l\u00f4c s\u00e8:"},
    {"T7", u"Ng\u00b5y, gi\u00ea \u00ae\u00a8ng k\u00fd:"},
    {"AB5", u"S\u00e8 t\u00ea khai:"},
    {"AB7", u"Lo\u00b9i h\u00d7nh:"},
    {"B10", u"S\u00e8 TT"},
    {"C10", u"M\u00ab t\u00b6 h\u00b5ng h\u00e3a"},
    {"P10", u"M\u00b7 s\u00e8"},
    {"S10", u"Xu\u00cat x\u00f8"},
    {"V10", u"L\u00ad\u00eeng"},
    {"Y10", u"\u00a7\u00acn v\u00de t\u00ddnh"},
    {"AB10", u"\u00a7\u00acn gi\u00b8"},
    {"AE10", u"Tr\u00de gi\u00b8"},
    {"B25", u"C\u00e9ng:"},
    {"B27", u"S\u00e8 TT"},
    {"C27", u"Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
    {"J27", u"Thu\u00d5 su\u00cat (%)"},
    {"N27", u"Ti\u00d2n thu\u00d5"},
    {"S27", u"Tr\u00de gi\u00b8 t\u00ddnh thu kh\u00b8c"},
    {"Y27", u"T\u00fb l\u00d6 (%)"},
    {"AB27", u"S\u00e8 ti\u00d2n"},
    {"B35", u"C\u00e9ng:"},
    {"B37", u"S\u00e8 TT"},
    {"C37", u"S\u00e8 hi\u00d6u container/S\u00e8 ch\u00d7"},
    {"J37", u"S\u00e8 l\u00ad\u00eeng ki\u00d6n"},
    {"S37", u"Tr\u00e4ng l\u00ad\u00eeng h\u00b5ng"},
    {"AB37", u"\u00a7\u00dea \u00aei\u00d3m \u00ae\u00e3ng h\u00b5ng"},
    {"B45", u"C\u00e9ng:"},
    {"W47", u"Ng\u00ad\u00eai khai h\u00b6i quan k\u00fd t\u00aan"},
};

constexpr Label kListLabels[] = {
    {"B3", u"T\u00aan doanh nghi\u00d6p:"},
    {"B4", u"M\u00b7 doanh nghi\u00d6p:"},
    {"B5", u"S\u00e8 t\u00ea khai:"},
    {"R5", u"Ng\u00b5y \u00ae\u00a8ng k\u00fd:"},
    {"B7", u"S\u00e8 TT"},
    {"D7", u"S\u00e8 hi\u00d6u container"},
    {"L7", u"S\u00e8 ch\u00d7"},
    {"W35", u"Ng\u00ad\u00eai khai h\u00b6i quan k\u00fd t\u00aan"},
};

} // namespace

void writeExportSixtyBoxes(Workbook &book)
{
    writeLabels(book.Worksheets(1), kFormLabels);
    for (const int annex : {2, 3}) {
        writeLabels(book.Worksheets(annex), kAnnexLabels);
    }
    for (const int list : {4, 5}) {
        writeLabels(book.Worksheets(list), kListLabels);
    }
    // The declaration number gets room beyond one grid column; the blank pages carry it to every
    // pasted page.
    FormTemplates::mergeCells(book.Worksheets(1), {"AA5:AE5"});
    for (const int annex : {2, 3}) {
        FormTemplates::mergeCells(book.Worksheets(annex), {"AD5:AH5"});
    }
    for (const int list : {4, 5}) {
        FormTemplates::mergeCells(book.Worksheets(list), {"G5:L5"});
    }
}
