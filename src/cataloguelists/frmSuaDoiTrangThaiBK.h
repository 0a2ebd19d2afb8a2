#pragma once

#include "clsSuaDoiTrangThaiBKfrm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

/// "Söa ®æi, cËp nhËt tr¹ng th¸i b¶ng kª": the state for the catalogue declaration lists marked
/// in the management window, chosen from three options. Opened not modal by that window's
/// cmdChuyenTrangThai_NSD; every event goes to objForm.
class frmSuaDoiTrangThaiBK : public FormBase
{
    Q_OBJECT

public:
    explicit frmSuaDoiTrangThaiBK(QWidget *parent = nullptr);
    ~frmSuaDoiTrangThaiBK() override;

    Lazy<clsSuaDoiTrangThaiBKfrm> objForm;

    QRadioButton *chkChuaKhaibao() const { return m_notDeclared; }
    QRadioButton *chkDaKhaiBao() const { return m_declared; }
    QRadioButton *chkDaDuyet() const { return m_approved; }
    QPushButton *cmdThucHien() const { return m_apply; }
    QPushButton *cmdBoQua() const { return m_cancel; }

protected:
    void loadForm() override;

private:
    QButtonGroup *m_options;
    QRadioButton *m_notDeclared;
    QRadioButton *m_declared;
    QRadioButton *m_approved;
    QPushButton *m_apply;
    QPushButton *m_cancel;
};
