#include "DeadlineGrid.h"

namespace DeadlineGrid {

QList<GridValueItem> declarationStates()
{
    return {{QStringLiteral("N"), QStringLiteral("Ch\u00ada khai b¸o")},
            {QStringLiteral("D"), QStringLiteral("§· ®¨ng ký")},
            {QStringLiteral("K"), QStringLiteral("§· kiÓm ho¸")},
            {QStringLiteral("S"), QStringLiteral("§· tÝnh thuÕ sau kiÓm ho¸")},
            {QStringLiteral("C"), QStringLiteral("Cã ®iÒu chØnh thuÕ")}};
}

QList<GridValueItem> settlementStates(bool beingSettledShownSettled)
{
    return {{QString(), QStringLiteral("Ch\u00ada thanh lý")},
            {QStringLiteral(" "), QStringLiteral("Ch\u00ada thanh lý")},
            {QStringLiteral("L"),
             beingSettledShownSettled ? QStringLiteral("§· thanh lý xong") : QStringLiteral("§ang thanh lý")},
            {QStringLiteral("H"), QStringLiteral("§· thanh lý xong")}};
}

QList<GridColumn> declarationColumns(bool beingSettledShownSettled)
{
    return {
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Sè tê khai"), .dataField = QStringLiteral("SOTK"), .width = 80},
        GridColumn{.caption = QStringLiteral("Lo¹i h×nh"), .dataField = QStringLiteral("Ma_LH"), .width = 80},
        GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                   .dataField = QStringLiteral("Ngay_DK"),
                   .width = 95,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{.caption = QStringLiteral("Ngµy thùc nhËp"),
                   .dataField = QStringLiteral("NGAY_THN_THX"),
                   .width = 105,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i khai b¸o"),
                   .dataField = QStringLiteral("TTTK"),
                   .width = 170,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = declarationStates()},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i thanh lý"),
                   .dataField = QStringLiteral("THANH_LY"),
                   .width = 130,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = settlementStates(beingSettledShownSettled)},
        GridColumn{.caption = QStringLiteral("Sè ngµy cßn trong h¹n"),
                   .dataField = QStringLiteral("SoNgay"),
                   .width = 140},
    };
}

} // namespace DeadlineGrid
