#pragma once

#include "CatalogueListRules.h"
#include "CatalogueListView.h"
#include "platform/forms/FormController.h"

class CatalogueListWindow;
class XmlDocument;

/// The controller of a catalogue declaration list window, one design for the three kinds (its
/// row of CatalogueListKind): it loads the list named by the key (0: a new list), follows the
/// changes, saves and deletes the list with its links in one transaction each, takes the
/// picker's choice over, shows the list's state and changes it by hand. The messages and the
/// prints drive it through CatalogueListView.
class CatalogueListController : public FormController, public CatalogueListView
{
public:
    ~CatalogueListController() override;

    /// True when the catalogue-list management window opened the window: then the catalogue
    /// window's buttons are left alone. Every opening sets it.
    bool IsAlone = false;

    /// Opens the list of that key (0: a new list) in the window: a window showing another list
    /// first asks about its unsaved changes (Cancel keeps it).
    void open(qint32 key, bool alone);

    void LoadForm();
    void InitForm();
    void DataChanged();
    QVariant UbcFetch(int bookmark, int column);
    /// "§ã&ng": closes the window, which asks about unsaved changes first.
    void CloseForm();
    /// The window's closing, however it was asked: the standard question on unsaved changes;
    /// true when it may close.
    bool mayClose();
    /// The closing was agreed: the opener's buttons work again.
    void closed();

    bool SaveForm();
    void DeleteForm();
    /// F8 in the item grid: removes the current item while the grid is editable.
    void DeleteOne();
    bool isValidKhaiBao();
    /// The picker of the kind for this list.
    void choose();
    /// The picker's confirmation: the items become its chosen rows.
    void selectedPro();
    void ChangeTrangThai();
    /// Writes the state on the list and its catalogue rows together (in the caller's transaction
    /// when one is open); true when written. A failure has been reported.
    bool UpdateTrangThai(qint16 tt);

    /// The items (oRsNPLKB, oRsSPKB, oRsSPDMKB) and the list's row (oRsKBNPL, ...).
    RecordsetPtr items() const { return m_items; }
    RecordsetPtr listRow() const { return m_listRow; }
    /// What the state label and the commands show now.
    const ListCommands &shownCommands() const { return m_shown; }

    // CatalogueListView
    const CatalogueListKind &kind() const override { return m_kind; }
    qint32 listKey() const override { return const_cast<CatalogueListController *>(this)->key(); }
    bool isDataChanged() const override { return m_changed; }
    int rememberedState() const override { return iTrangThai; }
    QString rememberedWaiting() const override { return sKDTWaiting; }
    void applyState(int state, const QString &waiting, bool remember = true) override;
    void showReceipt(const QString &receiptNumber, const QDate &receiptDate) override;
    void reloadListRow() override;
    RecordsetPtr itemsClone() override;
    QWidget *window() const override;

    // The commands the messages and prints own.
    void KDT_DangKy();
    void DangKy();
    bool CheckHuyKB();
    void Huy();
    void KDT_HuyKB();
    void XNKB();
    void KDT_XNKB();
    void KDT_LayPhanHoi_TuHQ();
    /// The queue's answer to a reply request, and customs' replies by request and model.
    bool KDT_XULY_KQ_PHANHOI(const XmlDocument *DOM_KQ);
    void XuLy_KQ_DangKy(const XmlDocument &reply);
    void KDT_XuLy_KQ_DangKy(const XmlDocument &reply);
    void XuLy_KQ_Huy(const XmlDocument &reply);
    void KDT_XuLy_KQ_Huy(const XmlDocument &reply);
    void XuLy_KQ_XNKB(const XmlDocument &reply);
    void KDT_XuLy_KQ_XNKB(const XmlDocument &reply);
    void InPTN();
    /// Raw materials and products: the item list print. Norms: the norm-table print window and
    /// the enterprise's norm workbook.
    void InBC();
    void SPXuatKhauIN();
    void InExcelMauDN();
    void KhaiBaoByExcel();
    /// The buttons that follow the transport setting.
    void declare();
    void cancelDeclaration();
    void askResult();

protected:
    explicit CatalogueListController(CatalogueList list);
    /// Key_KBNPLID, Key_KBSPID or Key_KBDMID.
    virtual qint32 &key() = 0;
    virtual CatalogueListWindow *listWindow() const = 0;

    qint16 iTrangThai = 0;
    QString sKDTWaiting;

private:
    void load();
    void showDisplay(ListDisplay display);
    void showCommands(const ListCommands &commands);
    void SetTTKhaiBao();
    bool ValidForm();
    /// The list row and the links, in one transaction; the new key, or 0 when it failed.
    qint32 writeList();
    void refreshLists();
    /// The opener's buttons: the catalogue window's or the norm history window's.
    void setOpenerButtons(bool enabled);

    const CatalogueListKind &m_kind;
    RecordsetPtr m_items;
    RecordsetPtr m_listRow;
    ListCommands m_shown;
    bool m_filling = false;
};
