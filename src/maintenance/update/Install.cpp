#include "Install.h"

#include "UpdateHandOver.h"
#include "frmUpdateOnline.h"
#include "frmUpdateOnlineTQDT.h"
#include "frmUpdateOnlineTQDT4.h"
#include "frmUpdateTeamview.h"

#include "common/core/CommonHooks.h"
#include "common/update/PackageSignature.h"
#include "exchange/frmThongBao196.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"

void installMaintenanceUpdate()
{
    PARV_ADD_WINDOW(frmUpdateOnline);
    PARV_ADD_WINDOW(frmUpdateOnlineTQDT);
    PARV_ADD_WINDOW(frmUpdateOnlineTQDT4);
    PARV_ADD_WINDOW(frmUpdateTeamview);

    CommonHooks::updateTeamView() = [] { Forms::instance<frmUpdateTeamview>()->showModal(); };
    // The remote-help tool already downloaded runs only while its signature checks out; otherwise
    // it is fetched again.
    CommonHooks::verifyDownloadedTool() = [](const QString &path) {
        return PackageSignature::verify(path) == PackageSignature::Result::Valid;
    };
    frmThongBao196::openUpgradeWindow() = [] {
        if (auto *window
            = qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmUpdateOnlineTQDT4")))) {
            window->showModal();
        }
    };
}
