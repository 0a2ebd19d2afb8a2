#pragma once

#include "platform/forms/FormController.h"

/// Controller of the list of served enterprises frmKhachHangList: every SYSDNUSER row that has
/// its enterprise in the catalogue SDONVI, and the openings of the detail that adds one.
class clsKhachHangListForm : public FormController
{
public:
    clsKhachHangListForm();

    void InitForm();
    /// Reads the list and binds it to grdKhachHang. The detail calls it after a save.
    void LoadData();
    /// Writes what the grid changed in the list (the grid is read-only, so normally nothing).
    bool SaveData();
    void LoadForm();
    /// Column 0 ("STT") gets the bookmark; nothing while the list is empty.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    void CloseForm();
    /// Opens the detail for a new served enterprise.
    void AddNew();
    /// Opens the detail for the current row; nothing on an empty list.
    void Detail();
    /// Writes the list into a new workbook shown to the user; nothing on an empty list.
    void BaoCao();

    RecordsetPtr list() const { return m_rsList; }

private:
    RecordsetPtr m_rsList;
};
