#pragma once

#include "platform/forms/FormController.h"
#include "platform/xml/XmlDocument.h"

class frmChangeVanPW;

/// The password change of the customs-connection account, one design for both exchange models:
/// the request carries the user name and the digests of the old and the new password; during the
/// attempt the account holds the old password typed, so the call is authenticated with it. Any
/// attempt that does not end in the change puts the account's previous password back; a change
/// that customs has made becomes the account's password (and the remembered one, when a
/// password is remembered).
class clsChangeVanPWForm : public FormController
{
public:
    clsChangeVanPWForm(frmChangeVanPW *form, bool queueModel);

    bool isQueueModel() const { return m_queue; }

    /// Shows the account's user name.
    void LoadData();
    /// One attempt ("Thùc hiÖn"). True when customs made the change.
    bool CHPW();
    /// Acts on customs' reply to an attempt; true when the change was made. A reply without the
    /// expected element or attribute is reported and answers false.
    bool XuLy_KQ_CHPW(const XmlDocument &reply);

    /// The request texts of the two models (old and new digests given).
    QString Create_SXXK_CHPW(const QString &oldDigest, const QString &newDigest) const;
    QString Create_KDT_CHPW(const QString &oldDigest, const QString &newDigest) const;

private:
    bool isValidBoxes();
    void VAN_DoiMatKhauVAN_Update();
    void restorePrevious();
    QString payload(const QString &oldDigest, const QString &newDigest) const;

    frmChangeVanPW *m_form;
    bool m_queue;
    QString m_previousPassword;
};
