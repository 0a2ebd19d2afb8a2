#pragma once

#include "clsUserDetailForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// One user ("Ng­êi sö dông"), shown modally over the user list.
class frmUserDetail : public FormBase
{
    Q_OBJECT

public:
    explicit frmUserDetail(QWidget *parent = nullptr);
    ~frmUserDetail() override;

    Lazy<clsUserDetailForm> objForm;

    QLineEdit *txtFullName() const { return m_txtFullName; }
    QLineEdit *txtUserName() const { return m_txtUserName; }
    QLineEdit *txtPassWord() const { return m_txtPassWord; }
    QLineEdit *txtGhiChu() const { return m_txtGhiChu; }
    QCheckBox *chkActive() const { return m_chkActive; }
    QRadioButton *optQT() const { return m_optQT; }
    QRadioButton *optC1() const { return m_optC1; }
    QRadioButton *optC2() const { return m_optC2; }
    DataGrid *grdDN() const { return m_grdDN; }
    QPushButton *cmdSetPassWord() const { return m_cmdSetPassWord; }
    QPushButton *cmdXoa() const { return m_cmdXoa; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    QLineEdit *m_txtFullName;
    QLineEdit *m_txtUserName;
    QLineEdit *m_txtPassWord;
    QLineEdit *m_txtGhiChu;
    QCheckBox *m_chkActive;
    QRadioButton *m_optQT;
    QRadioButton *m_optC1;
    QRadioButton *m_optC2;
    DataGrid *m_grdDN;
    QPushButton *m_cmdSetPassWord;
    QPushButton *m_cmdThemXoaKH;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdXoa;
    QPushButton *m_cmdDong;
};
