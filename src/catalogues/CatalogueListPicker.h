#pragma once

#include "CataloguePicker.h"

#include <QVariantList>
#include <functional>

/// The catalogue declaration lists that a picker edits: the raw-material list (frmKhaiBaoNPL,
/// picker frmChonNPLKB), the product list (frmKhaiBaoSP, frmChonSPKB) and the norm list (frmKBDM,
/// frmChonSP).
enum class CatalogueList { RawMaterials, Products, Norms };

/// The list window's half: a second cursor on its list as edited so far (nullptr after a reported
/// failure) and the take-over that reads the picker's chosen list (CatalogueListLinks::pickerChosen)
/// and makes the list hold exactly the chosen codes.
struct CatalogueListOwner
{
    std::function<RecordsetPtr()> clone;
    std::function<void()> take;
};

namespace CatalogueListLinks {

/// Registers (or replaces) the window that owns a list.
void setOwner(CatalogueList list, CatalogueListOwner owner);
void clearOwners();
bool hasOwner(CatalogueList list);
/// The owner's clone; nullptr when no owner is registered or it failed.
RecordsetPtr ownerClone(CatalogueList list);
/// Runs the owner's take-over; false when no owner is registered.
bool ownerTake(CatalogueList list);
/// A second cursor on the picker's chosen list while the picker holds one; nullptr otherwise.
RecordsetPtr pickerChosen(CatalogueList list);
/// Shows the picker of the list modally for the open list's key (0 for a list not saved yet);
/// the owner has set the hourglass. False when no picker is registered.
bool openPicker(CatalogueList list, qint32 listKey);

/// The picker's half, registered by the picker at start.
struct PickerHalf
{
    std::function<void(qint32 listKey)> open;
    std::function<RecordsetPtr()> chosen;
};
void setPicker(CatalogueList list, PickerHalf picker);
bool hasPicker(CatalogueList list);

} // namespace CatalogueListLinks

/// One picker of a catalogue declaration list as a table entry (texts TCVN3).
struct CatalogueListPickerKind
{
    CatalogueList list = CatalogueList::RawMaterials;
    QString className;
    /// The window's look (items, caption, name caption, find keys).
    CataloguePickerLook look;
    /// The offered rows of the current enterprise and office; the values after them come from
    /// notChosenParams.
    QString notChosenSql;
    std::function<QVariantList(qint32 listKey)> notChosenParams;
    QString chosenSql;
    /// The lists are filled at the first activation (after the window shows) rather than at load.
    bool fillOnActivation = false;
};

/// Controller side of the catalogue-list pickers: the not-chosen list holds the catalogue rows
/// in no list or in the open one, the chosen list starts with the open list's codes. On OK the
/// list window takes the chosen list over. Nothing is written to the database.
class CatalogueListPicker : public CataloguePicker
{
public:
    const CatalogueListPickerKind &kind() const { return m_kind; }
    /// The open list's key (Key_KBNPLID, Key_KBSPID or Key_KBDMID).
    virtual qint32 listKey() const = 0;
    virtual void setListKey(qint32 key) = 0;

    /// At the window's load: fills the lists, or (fillOnActivation) only clears the prepared flag.
    void LoadData() override;
    /// First activation: the icon and the default pointer; the lists when they wait for it.
    void InitForm() override;

protected:
    CatalogueListPicker(const CatalogueListPickerKind &kind, std::function<TwoListPickerWindow *()> window);

    void handBack() override;

private:
    void fillLists();

    const CatalogueListPickerKind &m_kind;
};

/// Window of the catalogue-list pickers.
class CatalogueListPickerWindow : public CataloguePickerWindow
{
    Q_OBJECT

public:
    CatalogueListPicker *listPicker() { return static_cast<CatalogueListPicker *>(controller()); }

protected:
    explicit CatalogueListPickerWindow(const CatalogueListPickerKind &kind, QWidget *parent = nullptr);
};
