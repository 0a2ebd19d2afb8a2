#pragma once

#include "PlanKind.h"
#include "platform/forms/FormController.h"

#include <QHash>

class frmKehoachSanphamDetail;

/// Controller of the product plan editor frmKehoachSanphamDetail: one plan's header and product
/// lines, saved together; the deletion of the whole plan; the print, the workbook import's line
/// append and the opening of the plan's raw-material plan.
class clsKehoachSanphamDetailForm : public FormController
{
public:
    explicit clsKehoachSanphamDetailForm(const PlanKind &kind = PlanKinds::yearly());

    /// KehoachID of the plan being edited; 0 for a new plan.
    qint32 Key_KHID = 0;
    /// The plan's product lines, the source of grdData.
    RecordsetPtr oRsKHSPList;
    /// Header or lines hold edits not yet saved.
    bool isDataChanged() const { return m_changed; }

    /// The list's opening of a plan (0: a new one). A plan open here with unsaved changes is
    /// asked about first; a Cancel keeps it.
    void openPlan(qint32 key);

    void LoadForm();
    void InitForm();
    void LoadDanhMuc();
    void LoadTTDM();
    void LoadData();
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    /// A product chosen in the code column: the line takes the product's catalogue unit.
    void drpSPClose();
    void GrdChanged(int column);
    void DataChange();
    /// SL_TONG of the current line = domestic + export quantity.
    void AutoCaculate();
    bool IsValidate();
    bool SaveForm();
    bool IsPassDataChanged();
    void AddNew();
    void Cancel();
    void Delete();
    void DeleteRow();
    void InAsEXCEL();
    void ViewNPL();
    void CloseForm();
    /// Appends a line (the workbook import); the unit is found by its name.
    void AddOneSP(const QString &code, const QString &name, const QString &unitName, double domestic,
                  double exported, double total, const QString &note);
    /// The same with every part quantity of the kind, in its order.
    void AddOneSP(const QString &code, const QString &name, const QString &unitName,
                  const QList<double> &parts, double total, const QString &note);

private:
    frmKehoachSanphamDetail *form() const;

    const PlanKind &m_kind;
    bool m_loading = false;
    QHash<QString, QString> m_productNames;
    QHash<QString, QString> m_productUnits;
    QHash<QString, QString> m_unitNames;
};
