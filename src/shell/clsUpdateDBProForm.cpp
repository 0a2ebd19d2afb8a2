#include "clsUpdateDBProForm.h"

#include "UpdateDBPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "constants.h"
#include "frmUpdateDBPro.h"
#include "mdShell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

frmUpdateDBPro *form()
{
    return Forms::instance<frmUpdateDBPro>();
}

QString versionText(int version)
{
    return QString::number(version) + QStringLiteral(".0");
}

} // namespace

clsUpdateDBProForm::clsUpdateDBProForm()
    : FormController(QStringLiteral("clsUpdateDBProForm"))
{}

void clsUpdateDBProForm::LoadForm()
{
    prepareWindow(form());
    mdShell::centreInMainWindow(form()); // a modal window, over the main window
}

void clsUpdateDBProForm::InitForm()
{
    initOnce([this] { ShowInfo(QString()); });
}

QString clsUpdateDBProForm::stateText(int version)
{
    const int required = UpdateDBPro::requiredVersion();
    if (version == required) {
        return Shell::Text::upgradeValid;
    }
    return version > required ? Shell::Text::upgradeNewer : Shell::Text::upgradeOlder;
}

QString clsUpdateDBProForm::failureText(const QList<SchemaObject> &missing)
{
    QString text = Shell::Text::upgradeFailed;
    if (missing.isEmpty()) {
        return text;
    }
    text += QStringLiteral("\r\n") + Shell::Text::upgradeMissing;
    for (const SchemaObject &o : missing) {
        text += QStringLiteral("\r\n");
        switch (o.kind) {
        case SchemaObject::Kind::Table:
            text += Shell::Text::upgradeMissingTable.arg(o.name);
            break;
        case SchemaObject::Kind::Column:
            text += Shell::Text::upgradeMissingColumn.arg(o.name, o.table);
            break;
        case SchemaObject::Kind::Index:
            text += Shell::Text::upgradeMissingIndex.arg(o.name, o.table);
            break;
        case SchemaObject::Kind::View:
            text += Shell::Text::upgradeMissingView.arg(o.name);
            break;
        }
    }
    return text;
}

void clsUpdateDBProForm::ShowInfo(const QString &message)
{
    frmUpdateDBPro *f = form();
    const int version = UpdateDBPro::GetCurrDBVersion();
    VnText::setText(f->txtCurrDBVersion(), versionText(version));
    VnText::setText(f->txtDBversionRep(), versionText(UpdateDBPro::requiredVersion()));
    VnText::setText(f->txtMsg(), message.isEmpty() ? stateText(version) : message);
}

bool clsUpdateDBProForm::CapNhat()
{
    SetMouseWait();
    if (UpdateDBPro::GetCurrDBVersion() == UpdateDBPro::requiredVersion()) {
        SetMouseDefault();
        StandardMessages::notice(Shell::Text::upgradeNothing);
        return false;
    }
    UpdateDBPro::UpgradeOutcome outcome;
    try {
        outcome = UpdateDBPro::RunUpgrade(form()->Key_DBname);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Function", "CapNhat()"));
        return false;
    }
    SetMouseDefault();
    switch (outcome.result) {
    case UpdateDBPro::UpgradeResult::Foreign:
        ShowInfo(Shell::Text::upgradeNotOurs);
        return false;
    case UpdateDBPro::UpgradeResult::Failed:
        ShowInfo(failureText(outcome.missing));
        return false;
    case UpdateDBPro::UpgradeResult::Created:
        ShowInfo(Shell::Text::upgradeCreated);
        return true;
    default:
        ShowInfo(QString());
        return true;
    }
}

bool clsUpdateDBProForm::CloseForm(bool fromWindow)
{
    if (UpdateDBPro::GetCurrDBVersion() < UpdateDBPro::requiredVersion()) {
        Dialogs::messageBox(Shell::Text::upgradeCloseWarning, MsgStyle::Critical,
                            Shell::Text::upgradeWarningTitle);
        return fromWindow;
    }
    return true;
}
