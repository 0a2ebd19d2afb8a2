#pragma once

#include "GoodsPicker.h"
#include "clsChonNPLChoTKNhapForm.h"
#include "platform/forms/Forms.h"

/// The raw-material picker of the declaration windows (F9 in their goods grids), shown modally.
class frmChonNPLChoTKNhap : public GoodsPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoTKNhap(QWidget *parent = nullptr);
    ~frmChonNPLChoTKNhap() override;

    Lazy<clsChonNPLChoTKNhapForm> objForm;

    DataGrid *grdNPLChuaChon() const { return notChosenGrid(); }
    DataGrid *grdNPLDaChon() const { return chosenGrid(); }
    QLineEdit *txtMa_NPL() const { return quickCodeBox(); }
    QLineEdit *txtTEN_NPL() const { return quickNameBox(); }

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
    RecordsetPtr quickFindList() override { return objForm->oRsNPL; }
};
