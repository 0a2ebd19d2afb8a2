#pragma once

#include "CatalogueListController.h"
#include "CatalogueListWindow.h"
#include "platform/forms/Forms.h"

/// Controller of the product list (KBSP, items SSP) window frmKhaiBaoSP.
class clsKhaiBaoSPForm : public CatalogueListController
{
public:
    clsKhaiBaoSPForm();

    /// The list to show; 0 for a new list.
    qint32 Key_KBSPID = 0;

    RecordsetPtr GetoRsSPKBClone() { return itemsClone(); }
    void SPSelectedPro() { selectedPro(); }
    void ChonSP() { choose(); }
    void DeleteOneSP() { DeleteOne(); }

protected:
    qint32 &key() override { return Key_KBSPID; }
    CatalogueListWindow *listWindow() const override;
};

/// The product list (KBSP, items SSP) window, a child window of the main window.
class frmKhaiBaoSP : public CatalogueListWindow
{
    Q_OBJECT

public:
    explicit frmKhaiBaoSP(QWidget *parent = nullptr);
    ~frmKhaiBaoSP() override;

    Lazy<clsKhaiBaoSPForm> objForm;

    CatalogueListController &controller() override { return objForm.get(); }
};
