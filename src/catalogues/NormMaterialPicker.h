#pragma once

#include "shell/TwoListPicker.h"
#include "shell/TwoListPickerWindow.h"

class QLabel;
class QLineEdit;

/// Controller of the two raw-material pickers of the norms window: on the left the raw materials
/// of the current enterprise and customs office whose unit is in SDVT (the imported picker leaves
/// out those hidden from pickers), on the right the chosen ones, starting with the norm list's
/// codes. On OK the norms window makes its list equal to the chosen codes.
class NormMaterialPicker : public TwoListPicker
{
public:
    /// The not-chosen and the chosen list (NPLID, MA_NPL, Ten_NPL, Ma_DVT / MA_NPL, Ten_NPL, Ma_DVT).
    RecordsetPtr oRsNPL;
    RecordsetPtr oRsNPLChon;

    void LoadData() override;
    void AddOneNPL() { AddOneTK(); }
    void RemoveOneNPL() { RemoveOneTK(); }
    void AdSNPLAll() { AddTKAll(); }
    void RemoveNPLAll() { RemoveTKAll(); }
    /// Find box members: the not-chosen and the chosen list, code first.
    void FinSNPLChuaChon(const QString &code, const QString &name);
    void FinSNPLCHon(const QString &code, const QString &name);
    QVariant fetch(Side side, int bookmark, int column) override;

    bool isDomestic() const { return m_domestic; }

protected:
    NormMaterialPicker(QString className, bool domestic);

    RecordsetPtr notChosenList() const override { return oRsNPL; }
    RecordsetPtr chosenList() const override { return oRsNPLChon; }
    QWidget *window() const override;
    void handBack() override;

private:
    void find(Side side, const QString &code, const QString &name, const char *member);

    bool m_domestic;
};

/// Window of the two raw-material pickers: the design's window with the quick find by code and
/// by name under the not-chosen list.
class NormMaterialPickerWindow : public TwoListPickerWindow
{
    Q_OBJECT

public:
    DataGrid *grdNPLChuaChon() const { return notChosenGrid(); }
    DataGrid *grdNPLDaChon() const { return chosenGrid(); }
    QLineEdit *txtMa_NPL() const { return m_quickCode; }
    QLineEdit *txtTEN_NPL() const { return m_quickName; }
    QLabel *lblTrangThaiTimKiem() const { return m_quickState; }

protected:
    /// keys: the find box's request keys of the not-chosen and the chosen grid.
    NormMaterialPickerWindow(QString notChosenKey, QString chosenKey, QWidget *parent = nullptr);
    void findRequested(TwoListPicker::Side side) override;
    NormMaterialPicker *picker() { return static_cast<NormMaterialPicker *>(controller()); }

private:
    void quickFind(const QString &field);

    QString m_notChosenKey;
    QString m_chosenKey;
    QLineEdit *m_quickCode;
    QLineEdit *m_quickName;
    QLabel *m_quickState;
};
