#include "UpdateHandOver.h"

#include "common/core/constants.h"
#include "common/update/CheckProcess.h"
#include "common/update/PackageSignature.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "shell/ShellForms.h"
#include "shell/mdShell.h"

#include <QFile>
#include <QWidget>

namespace UpdateHandOver {

std::function<void(const QString &)> &endProcess()
{
    static std::function<void(const QString &)> end;
    return end;
}

bool verifyOrTell(const QString &file)
{
    const PackageSignature::Result result = PackageSignature::verify(file);
    if (result == PackageSignature::Result::Valid) {
        return true;
    }
    Dialogs::messageBox(PackageSignature::refusalText(result), MsgStyle::Exclamation, CommonText::notice);
    return false;
}

namespace {

// The checked copy of a downloaded program, or the empty text once the user was told why not.
QString checkedCopy(const QString &file)
{
    PackageSignature::Result result = PackageSignature::Result::Missing;
    const QString copy = PackageSignature::verifiedCopy(file, &result);
    if (copy.isEmpty()) {
        Dialogs::messageBox(PackageSignature::refusalText(result), MsgStyle::Exclamation, CommonText::notice);
    }
    return copy;
}

} // namespace

bool startDownloaded(const QString &file)
{
    // The remote-help tool is started again from where it was downloaded, once checked.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    const QString copy = checkedCopy(file);
    return !copy.isEmpty() && mdShell::startProgram(copy);
}

HandOver handOver(const QString &package, QWidget *window)
{
    // Checked before the windows close, which may wait on the clerk: what starts afterwards is
    // this copy, never whatever lies at the package's path by then.
    const QString copy = checkedCopy(package);
    if (copy.isEmpty()) {
        return HandOver::Refused;
    }
    if (!Forms::closeAll(window)) {
        return HandOver::WindowKept;
    }
    if (window && !window->isHidden()) {
        window->close();
    }
    // The updater holds no file of the package; the program itself has ended its windows.
    const QString updater = mdShell::executableFileName(QStringLiteral("AutoUpdateORIMX"));
    if (endProcess()) {
        endProcess()(updater);
    } else {
        CheckProcess::KillProcessByName(updater);
    }
    mdShell::startProgram(copy);
    ShellForms::endProgram();
    return HandOver::Ending;
}

} // namespace UpdateHandOver
