#pragma once

#include "clsTheoDoiTLNPLSDForm.h"

#include "platform/forms/FormBase.h"

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;

/// "Ph©n tÝch nguyªn phô liÖu sö dông trong Thanh lý": a batch's raw materials, the import
/// declarations each was taken from, the exports that used one, and their products. The dossier
/// hands the batch's row key in the property Key_LanTL before showing it.
class frmTheoDoiTLNPLSD : public FormBase
{
    Q_OBJECT
    Q_PROPERTY(int Key_LanTL READ keyLanTL WRITE setKeyLanTL)

public:
    explicit frmTheoDoiTLNPLSD(QWidget *parent = nullptr);

    clsTheoDoiTLNPLSDForm &objForm() { return m_controller; }

    int keyLanTL() const { return m_controller.Key_LanTL; }
    void setKeyLanTL(int key) { m_controller.Key_LanTL = key; }

    DataGrid *drgDataNPL() const { return m_grids[0]; }
    DataGrid *drgDataTKN() const { return m_grids[1]; }
    DataGrid *drgDataTKX() const { return m_grids[2]; }
    DataGrid *drgDataSP() const { return m_grids[3]; }
    QLineEdit *txtLAN_TL() const { return m_txtLAN_TL; }
    QLineEdit *txtMA_NPL() const { return m_txtMA_NPL; }
    QLabel *lblKQNPL() const { return m_lblKQNPL; }
    QPushButton *cmdView() const { return m_cmdView; }

protected:
    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;

private:
    clsTheoDoiTLNPLSDForm m_controller;
    DataGrid *m_grids[4];
    QLineEdit *m_txtLAN_TL;
    QLineEdit *m_txtMA_NPL;
    QLabel *m_lblKQNPL;
    QPushButton *m_cmdView;
};
