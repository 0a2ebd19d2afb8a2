#include "StartupNotices.h"

#include "OfficeVersionCheck.h"
#include "frmThongBao4.h"
#include "frmThongBao5.h"
#include "frmThongBao6.h"
#include "frmThongBaoTT.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"

namespace StartupNotices {

namespace {
const QString App = QStringLiteral("PARV_SX");
} // namespace

QString windowName(Notice notice)
{
    switch (notice) {
    case Notice::NewSettlementVersion:
        return QStringLiteral("frmThongBaoTT");
    case Notice::HsCodes8:
        return QStringLiteral("frmThongBao4");
    case Notice::EnvironmentTax:
        return QStringLiteral("frmThongBao5");
    case Notice::DeclarationForm15:
        return QStringLiteral("frmThongBao6");
    }
    return {};
}

QString switchOffValue(Notice notice)
{
    switch (notice) {
    case Notice::NewSettlementVersion:
        return QStringLiteral("HienThongBao");
    case Notice::HsCodes8:
        return QStringLiteral("ThongBao03012012");
    case Notice::EnvironmentTax:
        return QStringLiteral("ThongBao20012012");
    case Notice::DeclarationForm15:
        return QStringLiteral("ThongBao26032012");
    }
    return {};
}

bool isDue(Notice notice)
{
    const QString value = notice == Notice::NewSettlementVersion
                              ? GetSettingHKCU(App, QStringLiteral("UserInfo"), switchOffValue(notice))
                              : GetSettingHKLM(App, QStringLiteral("ORIMVAR"), switchOffValue(notice));
    return value != QStringLiteral("1");
}

void switchOff(Notice notice)
{
    // A write the user has no right to is not reported: the notice shows again next time.
    if (notice == Notice::NewSettlementVersion) {
        SaveSettingHKCU(App, QStringLiteral("UserInfo"), switchOffValue(notice), QStringLiteral("1"));
    } else {
        SaveSettingHKLM(App, QStringLiteral("ORIMVAR"), switchOffValue(notice), QStringLiteral("1"));
    }
}

void runAtStart(const std::function<void(Notice)> &showNotice, const std::function<void()> &backupReminder,
                const std::function<void()> &officeCheck)
{
    if (isDue(Notice::NewSettlementVersion) && showNotice) {
        showNotice(Notice::NewSettlementVersion);
    }
    if (backupReminder) {
        backupReminder();
    }
    for (Notice notice : {Notice::HsCodes8, Notice::EnvironmentTax, Notice::DeclarationForm15}) {
        if (isDue(notice) && showNotice) {
            showNotice(notice);
        }
    }
    if (officeCheck) {
        officeCheck();
    }
}

void showNotice(Notice notice)
{
    switch (notice) {
    case Notice::NewSettlementVersion:
        Forms::instance<frmThongBaoTT>()->showModal();
        break;
    case Notice::HsCodes8:
        Forms::instance<frmThongBao4>()->showModal();
        break;
    case Notice::EnvironmentTax:
        Forms::instance<frmThongBao5>()->showModal();
        break;
    case Notice::DeclarationForm15:
        Forms::instance<frmThongBao6>()->showModal();
        break;
    }
}

void showHsCodeNotice()
{
    Forms::instance<frmThongBao4>()->showWithoutSwitchOff();
}

} // namespace StartupNotices
