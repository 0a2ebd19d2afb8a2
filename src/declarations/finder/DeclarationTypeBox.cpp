#include "DeclarationTypeBox.h"

#include "common/STRPro.h"
#include "platform/forms/ComboList.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QLineEdit>

namespace DeclarationTypeBox {

namespace {
const QString kCode = QStringLiteral("Ma_LH");
const QString kName = QStringLiteral("Ten_LH");
} // namespace

void fill(ComboList *types, const RecordsetPtr &rows)
{
    types->clearRows();
    if (rows) {
        ShellForms::fillCodeList(types, *rows, kName, kCode);
        rows->moveFirst();
    }
}

void showCurrent(Recordset &rows, ComboList *types, QLineEdit *code)
{
    types->setText(rows.value(kName).toString());
    VnText::setText(code, rows.value(kCode).toString());
}

void codeLeft(const RecordsetPtr &rows, ComboList *types, QLineEdit *code)
{
    if (!rows || rows->recordCount() == 0) {
        return;
    }
    const QString previous = rows->eof() || rows->bof() ? QString() : rows->value(kCode).toString();
    const QString typed = StandardString(VnText::text(code));
    // A code that is not in the list gives way to the type chosen before.
    if (!ShellForms::findCode(*rows, kCode, typed) && !ShellForms::findCode(*rows, kCode, previous)) {
        return;
    }
    showCurrent(*rows, types, code);
}

void listClosed(const RecordsetPtr &rows, ComboList *types, QLineEdit *code)
{
    VnText::setText(code, types->columnText(1));
    if (rows) {
        ShellForms::findCode(*rows, kCode, types->columnText(1));
    }
}

} // namespace DeclarationTypeBox
