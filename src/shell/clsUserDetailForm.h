#pragma once

#include "platform/forms/FormController.h"

/// Controller of the user detail frmUserDetail: one user of SYSAPPUSER with its level and the
/// served enterprises it may work for (SYSAPPU_KH), chosen through the served-enterprise picker.
///
/// The user row and its links are written together in one transaction on the second
/// connection; a new user's password is the digest of the empty text until one is set.
class clsUserDetailForm : public FormController
{
public:
    clsUserDetailForm();

    /// The access name of the user shown; the empty text for a new user. Set by the opener.
    QString Key_UserName;
    /// The level chosen: "C0", "C1" or "C2".
    QString Leve;

    /// First activation after a load: LoadData for a set key, InitNew for the empty one.
    void InitForm();
    /// An empty new user of level "C2", active, without links.
    void InitNew();
    /// The rules of a save; at the first that fails: its message, the focus, false.
    bool IsValidata();
    /// Writes the user and its links; false when nothing was saved.
    bool SaveData();
    /// Shows the user Key_UserName with its links.
    void LoadData();
    /// Icon, centring, both flags cleared.
    void LoadForm();
    /// Closes the detail (asking first when something was changed and not saved).
    void CloseForm();
    /// Opens the set-password window for the user shown.
    void SetPassWord();
    /// A copy of the link rows, changes not yet saved included (the picker reads it).
    RecordsetPtr GetoRsKH();
    /// Opens the served-enterprise picker.
    void ChonKH();
    /// Column 0 the bookmark, column 2 the enterprise's name; nothing while there are no links.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    /// The picker's choice becomes the user's links (written at once for a saved user whose
    /// links both existed and were chosen, else by the next save).
    void DNSelectedPro();
    /// Deletes the user shown and its links after asking.
    void Xoa();

    RecordsetPtr links() const { return m_rsKH; }

private:
    void SetButton_New();
    void SetButton_Update();
    /// Replaces the user's links in the database by the link rows now held.
    bool writeLinks(const QString &oldName, const QString &newName);
    void showLevel();
    void bindLinks();
    QString typedUserName() const;

    RecordsetPtr m_rsUser;
    RecordsetPtr m_rsKH;
    RecordsetPtr m_rsCheck;
};
