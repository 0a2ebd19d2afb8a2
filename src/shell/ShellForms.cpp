#include "ShellForms.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/Key.h"
#include "common/TablePro.h"
#include "common/core/RegPrg.h"
#include "common/core/constants.h"
#include "mdShell.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCoreApplication>
#include <QIcon>
#include <QStyle>
#include <QToolButton>

namespace ShellForms {

QString appKey()
{
    return QStringLiteral("PARV_SX");
}

void setProgramIcon(QWidget *window)
{
    if (window) {
        window->setWindowIcon(mdShell::programIcon());
    }
}

void attention(const QString &text)
{
    notice(text, CommonText::attention);
}

QVariant enterpriseName(const QVariant &code)
{
    if (code.isNull()) {
        return {};
    }
    RecordsetPtr rs = OpenRsRoot(QStringLiteral("Select TEN_DV From SDONVI Where MA_DV = ?"), {code});
    if (!rs || rs->recordCount() == 0) {
        return {};
    }
    rs->moveFirst();
    return rs->value(QStringLiteral("TEN_DV"));
}

bool storeMachineSettings(const QString &section, const QList<Setting> &values)
{
    const QString key = Registry::keyPath(appKey(), section);
    for (const Setting &setting : values) {
        if (!WriteRegValue(Registry::Hive::LocalMachine, key, setting.name, setting.value)) {
            ReportError(QStringLiteral("0"), appKey(),
                        QStringLiteral("Module:ShellForms\\Function:storeMachineSettings()\\") + key
                            + QLatin1Char('\\') + setting.name + QStringLiteral(": ")
                            + Registry::lastError());
            return false;
        }
    }
    return true;
}

QString cipherKey()
{
    const QString key = Global::state().gsCipherKey;
    return key.isEmpty() ? cipherKeyFromSettings() : key;
}

bool sameUserName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool findCode(Recordset &rows, const QString &field, const QString &code)
{
    if (rows.recordCount() == 0) {
        return false;
    }
    QString text = code;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    rows.moveFirst();
    return rows.find(field + QStringLiteral("='") + text + QLatin1Char('\''));
}

void fillCodeList(ComboList *combo, Recordset &rows, const QString &nameField, const QString &codeField)
{
    combo->clearRows();
    if (rows.recordCount() == 0) {
        return;
    }
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        combo->addRow({checkNull(rows.value(nameField)), checkNull(rows.value(codeField))});
    }
    rows.moveFirst();
}

std::function<void()> &endProgramHandler()
{
    static std::function<void()> handler = [] { QCoreApplication::exit(0); };
    return handler;
}

void endProgram()
{
    if (endProgramHandler()) {
        endProgramHandler()();
    }
}

QToolButton *exportButton(QWidget *parent, const QString &objectName, DataGrid *grid)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    VnText::setToolTip(button, QStringLiteral("XuÊt Excel"));
    if (grid) {
        QObject::connect(button, &QToolButton::clicked, grid, [grid] { Grid2EXCEL(*grid); });
    }
    return button;
}

} // namespace ShellForms
