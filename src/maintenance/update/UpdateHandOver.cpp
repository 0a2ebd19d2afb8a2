#include "UpdateHandOver.h"

#include "common/constants.h"
#include "maintenance/shared/CheckProcess.h"
#include "maintenance/shared/PackageSignature.h"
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

bool startDownloaded(const QString &file)
{
    // A file that came over the network carries no execute right where the platform has them.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    return mdShell::startProgram(file);
}

bool handOver(const QString &package, QWidget *window)
{
    if (!Forms::closeAll(window)) {
        return false; // a window kept its changes: the program goes on, nothing started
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
    startDownloaded(package);
    ShellForms::endProgram();
    return true;
}

} // namespace UpdateHandOver
