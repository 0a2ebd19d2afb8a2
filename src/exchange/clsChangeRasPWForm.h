#pragma once

#include "platform/forms/FormController.h"

/// The dial-up password window's logic: it checks the boxes and keeps the accepted user name and
/// password in the window's own texts. Nothing sends or stores them.
class clsChangeRasPWForm : public FormController
{
public:
    clsChangeRasPWForm();

    /// The dial-up user name from the settings ("DialUp", TenTruyNhap).
    void LoadData();
    /// "§æi": true when the boxes pass; without a user name the window closes and the exchange
    /// settings window opens.
    bool Doi();

    /// The accepted user name and new password (the window's two texts).
    QString acceptedUserName() const { return m_userName; }
    QString acceptedPassword() const { return m_password; }
    /// The action code left by the last accepted change ("CPW"); nothing reads it.
    static QString &actionCode();

private:
    QString m_userName;
    QString m_password;
};
