#pragma once

#include "platform/forms/FormController.h"

#include <QString>

class frmChonSPChepDM;

/// Controller of the window that copies the norm of another product to the product open in the
/// norms window: the candidate products (other products of the enterprise and office with norm
/// lines) and the copy, which replaces the target's header and imported lines in one transaction.
class clsChonSPChepDMForm : public FormController
{
public:
    clsChonSPChepDMForm();
    ~clsChonSPChepDMForm() override;

    /// The product receiving the copy; set by the norms window.
    QString Key_Ma_SPDich;
    /// The product picked in the list.
    QString Key_Ma_SPNguon;

    void LoadForm();
    void InitForm();
    void LoadSPList();
    /// A row was picked.
    void SPPicked();
    /// Copies; true when the copy was committed.
    bool ChepDM();

    RecordsetPtr products() const { return m_products; }

private:
    frmChonSPChepDM *window() const;

    RecordsetPtr m_products;
};
