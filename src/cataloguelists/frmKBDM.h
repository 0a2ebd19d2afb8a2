#pragma once

#include "CatalogueListController.h"
#include "CatalogueListWindow.h"
#include "platform/forms/Forms.h"

/// Controller of the norm list (KBDM, its products in SSP) window frmKBDM.
class clsKBDM : public CatalogueListController
{
public:
    clsKBDM();

    /// The list to show; 0 for a new list.
    qint32 Key_KBDMID = 0;

    RecordsetPtr GetoRsSPDMKBClone() { return itemsClone(); }
    void SPSelectedPro() { selectedPro(); }
    /// No key calls it: products leave a norm list through the picker.
    void DeleteOneSP() { DeleteOne(); }

protected:
    qint32 &key() override { return Key_KBDMID; }
    CatalogueListWindow *listWindow() const override;
};

/// The norm list (KBDM, its products in SSP) window, a child window of the main window.
class frmKBDM : public CatalogueListWindow
{
    Q_OBJECT

public:
    explicit frmKBDM(QWidget *parent = nullptr);
    ~frmKBDM() override;

    Lazy<clsKBDM> objForm;

    CatalogueListController &controller() override { return objForm.get(); }
};
