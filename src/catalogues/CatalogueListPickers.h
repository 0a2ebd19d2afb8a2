#pragma once

#include "CatalogueListPicker.h"
#include "platform/forms/Forms.h"

#include <QList>

/// The pickers of the catalogue declaration lists: their table and their windows. Each registers
/// with CatalogueListLinks, the find boxes and the window catalogue when the program starts.
namespace CatalogueListPickers {

/// Every instance: raw-material list, product list, norm list.
const QList<const CatalogueListPickerKind *> &kinds();
const CatalogueListPickerKind &kindOf(CatalogueList list);
/// Links the three pickers to their lists and to the find box (the catalogues' install()).
void install();

} // namespace CatalogueListPickers

/// Controller of the raw-material list picker.
class clsChonNPLKBForm : public MaterialListsOf<CatalogueListPicker>
{
public:
    clsChonNPLKBForm();

    qint32 Key_KBNPLID = 0;

    qint32 listKey() const override { return Key_KBNPLID; }
    void setListKey(qint32 key) override { Key_KBNPLID = key; }
};

/// The two product pickers' lists and operations.
using CatalogueListProductPicker = ProductListsOf<CatalogueListPicker>;

/// Controller of the product list picker.
class clsChonSPKBForm : public CatalogueListProductPicker
{
public:
    clsChonSPKBForm();

    qint32 Key_KBSPID = 0;

    qint32 listKey() const override { return Key_KBSPID; }
    void setListKey(qint32 key) override { Key_KBSPID = key; }
    /// This picker's name of the load operation.
    void LoadForm() { LoadData(); }
};

/// Controller of the norm-list product picker.
class clsChonSPForm : public CatalogueListProductPicker
{
public:
    clsChonSPForm();

    qint32 Key_KBDMID = 0;

    qint32 listKey() const override { return Key_KBDMID; }
    void setListKey(qint32 key) override { Key_KBDMID = key; }
};

/// "Chän danh s¸ch NPL ": the raw-material list picker.
class frmChonNPLKB : public CatalogueListPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLKB(QWidget *parent = nullptr);
    ~frmChonNPLKB() override;

    Lazy<clsChonNPLKBForm> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// "Chän danh s¸ch SP ": the product list picker.
class frmChonSPKB : public CatalogueListPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonSPKB(QWidget *parent = nullptr);
    ~frmChonSPKB() override;

    Lazy<clsChonSPKBForm> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// The norm-list product picker.
class frmChonSP : public CatalogueListPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonSP(QWidget *parent = nullptr);
    ~frmChonSP() override;

    Lazy<clsChonSPForm> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};
