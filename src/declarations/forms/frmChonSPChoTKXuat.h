#pragma once

#include "GoodsPicker.h"
#include "clsChonSPChoTKXuatForm.h"
#include "platform/forms/Forms.h"

/// "Chän danh s¸ch SP xuÊt khÈu": the product picker of the export declaration, shown modally.
class frmChonSPChoTKXuat : public GoodsPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonSPChoTKXuat(QWidget *parent = nullptr);
    ~frmChonSPChoTKXuat() override;

    Lazy<clsChonSPChoTKXuatForm> objForm;

    DataGrid *grdSPChuaChon() const { return notChosenGrid(); }
    DataGrid *grdSPDaChon() const { return chosenGrid(); }
    QLineEdit *txtMA_SP() const { return quickCodeBox(); }
    QLineEdit *txtTEN_SP() const { return quickNameBox(); }

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
    RecordsetPtr quickFindList() override { return objForm->oRsSP; }
};
