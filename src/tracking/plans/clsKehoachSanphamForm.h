#pragma once

#include "PlanKind.h"
#include "platform/forms/FormController.h"

class frmKehoachSanpham;

/// Controller of the product plan list frmKehoachSanpham: the plans of the enterprise and office
/// with their total planned quantity, narrowed to one plan or to plans starting within two dates,
/// and the openings of the editor.
class clsKehoachSanphamForm : public FormController
{
public:
    explicit clsKehoachSanphamForm(const PlanKind &kind = PlanKinds::yearly());

    /// The one plan the list is narrowed to by the filter button; 0 for none.
    qint32 Key_KHID = 0;

    void LoadForm();
    void InitForm();
    /// Refills the plan-number box under the date filter. The editors call it, then LoadData.
    void LoadDanhMuc();
    /// Refills the list under the filter the controller holds.
    void LoadData();
    void NGAY_AD_LostFocus();
    void NGAY_HH_LostFocus();
    /// A year chosen in the year box: the plan numbers of that year; the list waits for the filter.
    void cmbCombo_Close();
    /// The filter button: the plan chosen in the box, or every plan when the box is empty.
    void cmbSO_KHClose();
    /// Opens the current plan in the editor.
    void Detail();
    /// Opens the editor for a new plan.
    void AddNew();
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    void CloseForm();

    RecordsetPtr list() const { return m_list; }

private:
    /// " AND <column> within the boxes' dates" while both were visited; an empty box is no bound.
    QString dateCondition(const QString &column, QVariantList &params) const;

    frmKehoachSanpham *form() const;

    const PlanKind &m_kind;
    bool m_fromSet = false;
    bool m_toSet = false;
    /// A year was chosen in the year box: the box's year counts, else the database's current year.
    bool m_yearChosen = false;
    RecordsetPtr m_numbers;
    RecordsetPtr m_list;
};
