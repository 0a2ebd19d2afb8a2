#pragma once

#include "CatalogueListController.h"
#include "CatalogueListWindow.h"
#include "platform/forms/Forms.h"

/// Controller of the raw-material list (KBNPL, items SNPL) window frmKhaiBaoNPL.
class clsKhaiBaoNPLForm : public CatalogueListController
{
public:
    clsKhaiBaoNPLForm();

    /// The list to show; 0 for a new list.
    qint32 Key_KBNPLID = 0;

    /// The picker reads the items and hands its choice back through these.
    RecordsetPtr GetOrsNPLKBClone() { return itemsClone(); }
    void NPLSelectedPro() { selectedPro(); }
    void ChonNPL() { choose(); }
    void DeleteOneNPL() { DeleteOne(); }

protected:
    qint32 &key() override { return Key_KBNPLID; }
    CatalogueListWindow *listWindow() const override;
};

/// The raw-material list (KBNPL, items SNPL) window, a child window of the main window.
class frmKhaiBaoNPL : public CatalogueListWindow
{
    Q_OBJECT

public:
    explicit frmKhaiBaoNPL(QWidget *parent = nullptr);
    ~frmKhaiBaoNPL() override;

    Lazy<clsKhaiBaoNPLForm> objForm;

    CatalogueListController &controller() override { return objForm.get(); }
};
