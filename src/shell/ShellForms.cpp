#include "ShellForms.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/Key.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"

#include <QCoreApplication>

namespace ShellForms {

void attention(const QString &text)
{
    StandardMessages::notice(text, CommonText::attention);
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
    const QString key = Registry::keyPath(CommonSettings::appKey(), section);
    for (const Setting &setting : values) {
        if (!WriteRegValue(Registry::Hive::LocalMachine, key, setting.name, setting.value)) {
            ReportError(QStringLiteral("0"), CommonSettings::appKey(),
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

} // namespace ShellForms
