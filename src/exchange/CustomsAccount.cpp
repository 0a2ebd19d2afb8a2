#include "CustomsAccount.h"

#include "common/Key.h"
#include "common/clsMD5.h"
#include "common/core/GlobalState.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"

namespace {

QString &currentPassword()
{
    static QString password;
    return password;
}

QString value(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

namespace CustomsAccount {

QString userName()
{
    return Global::state().VanUserName;
}

void setUserName(const QString &name)
{
    Global::state().VanUserName = name;
}

QString password()
{
    return currentPassword();
}

void setPassword(const QString &password)
{
    currentPassword() = password;
}

void clearPassword()
{
    currentPassword().clear();
}

bool hasPassword()
{
    return !currentPassword().isEmpty();
}

QString credentialDigest()
{
    return digestOf(currentPassword());
}

QString digestOf(const QString &password)
{
    return digestOf(userName(), password);
}

QString digestOf(const QString &userName, const QString &password)
{
    return GetMD5(userName + QLatin1Char('+') + password);
}

QString app()
{
    return cipherKeyApp();
}

QString section()
{
    return QStringLiteral("Login");
}

QString accountKeyValueName()
{
    return QStringLiteral("VanCipherKey");
}

QString defaultAccountKey()
{
    return QStringLiteral("V:") + defaultCipherKey();
}

QString accountKey()
{
    return Registry::read(Registry::Hive::LocalMachine, app(), {}, accountKeyValueName(),
                          defaultAccountKey());
}

bool isPasswordRemembered()
{
    return GetSettingHKLM(app(), section(), value(RememberValue)) == QLatin1String("1");
}

QString rememberedPassword()
{
    if (!isPasswordRemembered()) {
        return {};
    }
    try {
        return DecryptByKey(accountKey(), GetSettingHKLM(app(), section(), value(PasswordValue)));
    } catch (...) {
        // A value edited by hand: the user types the password again.
        return {};
    }
}

void rememberPassword(bool remember, const QString &password)
{
    SaveSettingHKLM(app(), section(), value(PasswordValue),
                    remember ? EncryptByKey(accountKey(), password) : QString());
    SaveSettingHKLM(app(), section(), value(RememberValue),
                    remember ? QStringLiteral("1") : QStringLiteral("0"));
}

void saveUserName(const QString &name)
{
    SaveSettingHKLM(app(), section(), value(UserNameValue), name);
}

void reencipherRemembered(const QString &newPassword)
{
    if (isPasswordRemembered()) {
        SaveSettingHKLM(app(), section(), value(PasswordValue), EncryptByKey(accountKey(), newPassword));
    }
}

} // namespace CustomsAccount
