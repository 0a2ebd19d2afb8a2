#include "GoodsWorkbook.h"

#include "common/Global.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"

void GoodsWorkbook::write(const Output &output, DataGrid *grid, const RecordsetPtr &rows)
{
    if (!grid || !rows || !rows->isOpen() || rows->recordCount() == 0) {
        Dialogs::messageBox(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã d÷ liÖu!!!"),
                            MsgStyle::OkOnly + MsgStyle::Information, CommonText::notice);
        return;
    }
    Output byField = output;
    if (!byField.rule) {
        // The running number, then each column as its field holds it.
        byField.rule
            = [grid](int column) { return column == 0 ? CellRule::Number : CellRuleOfField(*grid, column); };
    }
    WriteGridToTemplate(byField, *grid);
}
