#include "clsVanAcountForm.h"

#include "CustomsAccount.h"
#include "frmChangeVanPW.h"
#include "frmChangeVanPW_Qe.h"
#include "frmVanAcount.h"

#include "common/core/GlobalState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

frmVanAcount *form()
{
    return Forms::instance<frmVanAcount>();
}

/// The retyped password agrees with the first one; else the user is told.
bool retypedAgrees()
{
    if (VnText::text(form()->txtPassWord2()) != VnText::text(form()->txtPassWord())) {
        StandardMessages::notice(QStringLiteral("Gâ l¹i Password ch\u00ada ®óng"));
        return false;
    }
    return true;
}

} // namespace

clsVanAcountForm::clsVanAcountForm()
    : FormController(QStringLiteral("frmVanAcount"))
{}

void clsVanAcountForm::LoadData()
{
    QString offered;
    const bool remembered = CustomsAccount::isPasswordRemembered();
    form()->chkSave()->setChecked(remembered);
    if (remembered && !CustomsAccount::hasPassword()) {
        offered = CustomsAccount::rememberedPassword();
    }
    VnText::setText(form()->txtUserName(), CustomsAccount::userName());
    VnText::setText(form()->txtPassWord(), offered);
    VnText::setText(form()->txtPassWord2(), offered);
}

bool clsVanAcountForm::ChapNhan()
{
    const QString userName = VnText::text(form()->txtUserName());
    const QString password = VnText::text(form()->txtPassWord());
    if (userName.isEmpty()) {
        StandardMessages::notice(QStringLiteral("UserName kh«ng ®\u00adîc trèng "));
        form()->txtUserName()->setFocus();
        return false;
    }
    if (password.isEmpty()) {
        StandardMessages::notice(QStringLiteral("Password kh«ng ®\u00adîc trèng "));
        form()->txtPassWord()->setFocus();
        return false;
    }
    // The password is taken only once it was typed the same twice.
    if (!retypedAgrees()) {
        form()->txtPassWord2()->setFocus();
        return false;
    }
    const QString current = CustomsAccount::userName();
    if (current.isEmpty()) {
        CustomsAccount::saveUserName(userName);
    } else if (current != userName
               && Dialogs::messageBox(QStringLiteral("Tªn Account ®· thay ®æi, b¹n cã muèn ghi vµo kh«ng? "),
                                      MsgStyle::YesNo | MsgStyle::Question, StandardMessages::noticeTitle())
                      == MsgResult::Yes) {
        CustomsAccount::saveUserName(userName);
    }
    CustomsAccount::setUserName(userName);
    CustomsAccount::setPassword(password);
    CustomsAccount::rememberPassword(form()->chkSave()->isChecked(), password);
    form()->close();
    return true;
}

bool clsVanAcountForm::Ghi()
{
    if (!retypedAgrees()) {
        return false;
    }
    CustomsAccount::setUserName(VnText::text(form()->txtUserName()));
    CustomsAccount::setPassword(VnText::text(form()->txtPassWord()));
    CustomsAccount::saveUserName(CustomsAccount::userName());
    StandardMessages::notice(QStringLiteral("§· ghi xong"));
    return true;
}

void clsVanAcountForm::DoiMatKhau()
{
    if (Global::state().gsKDTMode == QLatin1String("Mode1")) {
        Forms::instance<frmChangeVanPW>()->showModal();
    } else {
        Forms::instance<frmChangeVanPW_Qe>()->showModal();
    }
}
