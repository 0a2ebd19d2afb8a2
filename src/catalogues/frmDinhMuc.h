#pragma once

#include "clsDinhMucForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class ComboList;
class DataGrid;
class DateInput;
class NumberInput;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// The norms window ("§Þnh møc thùc tÕ"): the product choice and norm header above, the imported
/// and domestic line grids on two tabs, the commands below. Every event goes to objForm.
class frmDinhMuc : public FormBase
{
    Q_OBJECT

public:
    explicit frmDinhMuc(QWidget *parent = nullptr);
    ~frmDinhMuc() override;

    Lazy<clsDinhMucForm> objForm;

    ComboList *cboSPList() const { return m_products; }
    QLineEdit *txtMaSP() const { return m_code; }
    NumberInput *txtSO_DM() const { return m_number; }
    DateInput *txtNgay_DK() const { return m_registered; }
    QLineEdit *txt_SO_HD_BAN() const { return m_contract; }
    DateInput *txt_NGAY_HD_BAN() const { return m_contractDate; }
    NumberInput *txt_SOLUONG() const { return m_quantity; }
    QLineEdit *txt_CO() const { return m_size; }
    QLabel *labTrangThai() const { return m_stateLabel; }
    QTabWidget *SSTab1() const { return m_tabs; }
    DataGrid *grdNPLDMList() const { return m_grid; }
    DataGrid *grdNPLDMList_VN() const { return m_gridVN; }
    QRadioButton *optCoDinh1() const { return m_keepNorm; }
    QRadioButton *optCoDinh2() const { return m_keepLoss; }
    QRadioButton *optCoDinh1_VN() const { return m_keepNormVN; }
    QRadioButton *optCoDinh2_VN() const { return m_keepLossVN; }
    QCheckBox *chkNPL_VN() const { return m_domestic; }
    QPushButton *cmdChonNPL() const { return m_choose; }
    QPushButton *cmdChonNPL_VN() const { return m_chooseVN; }
    QPushButton *cmdGhi() const { return m_save; }
    QPushButton *cmdXoa() const { return m_delete; }
    QPushButton *cmdIn() const { return m_print; }
    QPushButton *cmdInDN() const { return m_printEnterprise; }
    QPushButton *cmdCopyDM() const { return m_copy; }
    QPushButton *cmdQtKhaiBao() const { return m_history; }
    QPushButton *cmDDong() const { return m_close; }

    /// The option of a grid's pair that is selected.
    NormRecompute::Keep keepOption(bool domestic) const;
    /// The header inputs, in their order, and whether they take typing.
    QList<QWidget *> headerInputs() const;
    void setHeaderLocked(bool locked);
    /// The catalogue codes offered by the code column of both grids (code, name; TCVN3).
    void setMaterialCodes(const QList<std::pair<QString, QString>> &codes);
    /// The units of the unit column of both grids (code, name; TCVN3).
    void setUnits(const QList<std::pair<QVariant, QString>> &units);

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void gridKey(bool domestic, QKeyEvent *event);

    ComboList *m_products;
    QLineEdit *m_code;
    NumberInput *m_number;
    DateInput *m_registered;
    QLineEdit *m_contract;
    DateInput *m_contractDate;
    NumberInput *m_quantity;
    QLineEdit *m_size;
    QLabel *m_stateLabel;
    QTabWidget *m_tabs;
    DataGrid *m_grid;
    DataGrid *m_gridVN;
    QRadioButton *m_keepNorm;
    QRadioButton *m_keepLoss;
    QRadioButton *m_keepNormVN;
    QRadioButton *m_keepLossVN;
    QCheckBox *m_domestic;
    QPushButton *m_choose;
    QPushButton *m_chooseVN;
    QPushButton *m_save;
    QPushButton *m_delete;
    QPushButton *m_print;
    QPushButton *m_printEnterprise;
    QPushButton *m_copy;
    QPushButton *m_history;
    QPushButton *m_close;
};
