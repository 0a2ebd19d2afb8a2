#pragma once

#include "platform/forms/FormController.h"

/// Controller of frmKhachHangDetail: shows a served enterprise, or adds one by its code when the
/// code is not served yet and the enterprises catalogue SDONVI has it. A saved one cannot be
/// changed here.
class clsKhachHangDetailForm : public FormController
{
public:
    clsKhachHangDetailForm();

    /// Code of the served enterprise to show; the empty text for a new one. Set by the list.
    QString Key_MaDNUser;

    void InitForm();
    /// A new served enterprise: empty boxes, the code editable.
    void InitNew();
    /// Shows the served enterprise Key_MaDNUser with the catalogue's name, address, telephone.
    void LoadData();
    void LoadForm();
    /// Closes the detail (asking first when a code was typed and not saved).
    void CloseForm();
    /// Has no action.
    void Xoa();
    /// Every change of the code box the user makes.
    void ChangeMa();
    /// Checks the typed code and shows the catalogue's data for it; writes nothing.
    void AddDNByMa();
    /// Adds the typed code as a served enterprise; false when nothing was added.
    bool SaveTN();

private:
    void SetButton_New();
    void setSavedState();
    /// The two checks of adding: not served yet, and in the catalogue (which it leaves in
    /// m_rsLookup). Shows the refusal and answers false.
    bool checkCode(const QString &code);
    void showCatalogueRow();

    RecordsetPtr m_rsLookup;
};
