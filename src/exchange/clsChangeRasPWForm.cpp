#include "clsChangeRasPWForm.h"

#include "frmChangeRasPW.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/frmThietLapThongSoKB.h"

#include <QLineEdit>

namespace {

frmChangeRasPW *form()
{
    return Forms::instance<frmChangeRasPW>();
}

} // namespace

clsChangeRasPWForm::clsChangeRasPWForm()
    : FormController(QStringLiteral("frmChangeRasPW"))
{}

QString &clsChangeRasPWForm::actionCode()
{
    static QString code;
    return code;
}

void clsChangeRasPWForm::LoadData()
{
    VnText::setText(form()->txtUserName(), GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("DialUp"),
                                                          QStringLiteral("TenTruyNhap")));
}

bool clsChangeRasPWForm::Doi()
{
    const QString userName = VnText::text(form()->txtUserName());
    const QString password = VnText::text(form()->txtPWNew1());
    if (userName.isEmpty()) {
        Dialogs::messageBox(
            QStringLiteral("B¹n ch\u00ada nhËp tªn truy nhËp trong phÇn thiÕt lËp th«ng sè khai b¸o"),
            MsgStyle::Critical, StandardMessages::noticeTitle());
        form()->close();
        Forms::instance<frmThietLapThongSoKB>()->showModal();
        return false;
    }
    if (password.isEmpty()) {
        StandardMessages::notice(QStringLiteral("Kh«ng ®\u00adîc ®Ó m· truy nhËp trèng"));
        form()->txtPWNew1()->setFocus();
        return false;
    }
    if (VnText::text(form()->txtPWNew2()) != password) {
        StandardMessages::notice(QStringLiteral("NhËp l¹i m· truy nhËp kh«ng ®óng"));
        form()->txtPWNew2()->setFocus();
        return false;
    }
    m_userName = userName;
    m_password = password;
    actionCode() = QStringLiteral("CPW");
    return true;
}
