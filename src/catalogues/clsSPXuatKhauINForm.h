#pragma once

#include "platform/forms/FormController.h"

#include <QString>
#include <QVariant>

/// Controller of the product list for norm printing frmSPXuatKhauIN: the export products of the
/// current enterprise and customs office with the state of their norm declaration, narrowed by
/// the window's filters, marked for printing (in memory only: IS_HIENTHI of the loaded list is
/// never written back), and the prints of the marked products.
class clsSPXuatKhauINForm : public FormController
{
public:
    clsSPXuatKhauINForm();

    /// Takes the products of a norm declaration list (rows with MA_SP) as the checked list: the
    /// next load shows only them, all marked.
    void InitListSPChecked(const RecordsetPtr &products);
    /// Drops the checked list once the window has loaded its list.
    void SetListSPCheckedNothing();
    /// Loads the list anew from the filters and the checked list; every mark is reset.
    void LoaSSPSDList();
    /// The codes of the checked list as quoted literals after "''" (for display and logs only:
    /// the codes reach the statement as bound values).
    QString GetSPFromList() const;
    /// True when the checked list holds the code.
    bool CheckSPFromList(const QString &code) const;
    /// Unbound cells: 0 the row number, 4 the unit name, 11 the norm declaration state.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    /// First activation after a load: the units, the state choice and the list.
    void InitForm();
    /// Centres the window and clears the initialised flag.
    void LoadForm();
    /// Writes the mark of every row (true -1, false 0).
    void CheckAll(bool value);

    // The prints of the marked products.
    void InDM79();
    void InDM222();
    void InDMDN();
    void InExcelMauDN();
    void KhaiBaoByExcel();

    RecordsetPtr products() const { return m_products; }
    RecordsetPtr checkedList() const { return m_checked; }

    /// The text of a norm declaration state (TCVN3); empty for any other value.
    static QString stateText(const QVariant &state);

private:
    void LoadDanhMuc();

    RecordsetPtr m_checked;
    RecordsetPtr m_products;
    RecordsetPtr m_units;
};
