#pragma once

#include <QString>

/// The customs-connection account of the running program: the user name (loaded at start into
/// GlobalState::VanUserName) and the password, which lives in memory only and is empty at every
/// start. Everything that talks to customs reads both at the moment of the call and sends only
/// the credential digest.
///
/// The registry keeps, machine-wide in "Software\NVQ\PARV_SX\Login", the user name
/// (VanUserName), the remembered password enciphered under the account key (VanPassword) and
/// whether it is remembered (IsSaveVanPassword). The account key is a setting of its own, never
/// the application key sent to customs; no password is ever logged or shown.
namespace CustomsAccount {

QString userName();
void setUserName(const QString &name);
QString password();
void setPassword(const QString &password);
/// Empties the password (program start; tests).
void clearPassword();
bool hasPassword();

/// Lower-case hexadecimal MD5 of user name + "+" + password, as customs expects it.
QString credentialDigest();
/// The same digest for another password of the current user (the password change).
QString digestOf(const QString &password);
/// The same for any user name (what customs computes: MD5 of user "+" password).
QString digestOf(const QString &userName, const QString &password);

/// Registry: application, section and value names.
QString app();
QString section();
inline constexpr const char *UserNameValue = "VanUserName";
inline constexpr const char *PasswordValue = "VanPassword";
inline constexpr const char *RememberValue = "IsSaveVanPassword";
/// Where the account key is kept: machine-wide, directly under the program key.
QString accountKeyValueName();

/// The account key: the setting, or by default "V:" in front of the program's built-in key.
/// It must not change once passwords are stored.
QString accountKey();
QString defaultAccountKey();

/// Whether the registry says the password is remembered ("1").
bool isPasswordRemembered();
/// The remembered password, deciphered; empty when none is remembered or it cannot be read.
QString rememberedPassword();
/// Writes VanPassword (enciphered, or "" when not remembered) and IsSaveVanPassword.
void rememberPassword(bool remember, const QString &password);
void saveUserName(const QString &name);
/// After a change at customs: the remembered password follows the new one, when one is
/// remembered; nothing is written otherwise.
void reencipherRemembered(const QString &newPassword);

} // namespace CustomsAccount
