#pragma once

#include "PlanKind.h"
#include "platform/forms/FormController.h"

#include <QDate>
#include <QHash>

class frmKeHoachNPL;

/// Controller of the raw-material plan frmKeHoachNPL: the raw materials one product plan needs
/// through the norms, with the stock, imports and exports that decide what is still to import;
/// the plan's products with what was exported of them on the second tab.
class clsKeHoachNPLForm : public FormController
{
public:
    explicit clsKeHoachNPLForm(const PlanKind &kind = PlanKinds::yearly());

    /// The plan shown and written; 0 for none.
    qint32 Key_KHID = 0;
    /// The plan handed in by the product plan editor; 0 from the menu.
    qint32 KHID = 0;
    /// The choice dates were left holding a date (1); the plan list keeps to them while both are.
    qint16 Key_DateAD = 0;
    qint16 Key_DateHH = 0;
    QString SO_KH;
    /// Plans chosen by year: 1 lists the plans of the year shown in cmbNam, 0 every plan.
    qint16 Key_nam = 0;

    /// The editor's opening on its plan: its number, and its dates as the choice range.
    void openPlan(qint32 key, const QString &number, const QDate &from, const QDate &to);

    void LoadForm();
    void InitForm();
    void LoadDanhMuc();
    void LoadData();
    /// A year chosen: its plans only, and no plan number.
    void cmbCombo_Close();
    void NGAY_AD_LostFocus();
    void NGAY_HH_LostFocus();
    /// The filter button: loads the plan chosen in the box, creating its rows when it has none.
    void cmbSO_KHClose();
    bool SaveForm();
    bool CloseForm();
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    void UbcFetchNam(const QVariant &bookmark, int column, QVariant &value);
    void DataChange();
    void GrdChanged(int column);
    bool IsPassDataChanged();
    void InAsEXCELTemplate();
    /// Recomputes the current row after an edit of `column`.
    void AutoCaculate(int column);
    /// Rebuilds the rows from the norms and computes every row's figures (not yet saved).
    void Caculate();
    /// The raw material's stock left by the last settlement batch for the plan (0 when none of the
    /// plan's products uses it); a failure is reported and gives 0.
    double TinhTonNPLThanhLy(qint32 key, const QString &material);

    RecordsetPtr materials() const { return oRsNPL; }
    RecordsetPtr products() const { return oRsSP; }

private:
    QString dateCondition(const QString &column, QVariantList &params) const;
    /// The year choice's reference year, year box and plan list.
    void initYears();
    QString yearCondition(QVariantList &params) const;
    /// The exports' bounds of a year-chosen plan: the shown plan's own dates.
    QString periodCondition(const QString &column, QVariantList &params) const;
    /// The monthly plan's recomputation after an edit of the `changed` field.
    void monthlyAutoCaculate(const QString &changed);

    frmKeHoachNPL *form() const;

    const PlanKind &m_kind;
    RecordsetPtr oRsSoKH;
    RecordsetPtr oRsNPL;
    RecordsetPtr oRsSP;
    QHash<QString, QString> m_unitNames;
};
