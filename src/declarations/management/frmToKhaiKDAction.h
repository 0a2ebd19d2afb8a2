#pragma once

#include "clsToKhaiKDActionForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DateInput;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// "CËp nhËt sè tê khai,ngµy ®¨ng ký vµ tr¹ng th¸i xö lý cña tê khai": one business declaration's
/// number, registration date and state, corrected by hand. Every event goes to objForm.
class frmToKhaiKDAction : public FormBase
{
    Q_OBJECT

public:
    explicit frmToKhaiKDAction(QWidget *parent = nullptr);
    ~frmToKhaiKDAction() override;

    Lazy<clsToKhaiKDActionForm> objForm;

    QLineEdit *txtToKhaiSo() const { return m_sequence; }
    QLineEdit *txtSoTK() const { return m_number; }
    DateInput *txtNgayDK() const { return m_date; }
    QLineEdit *txtTrangThai() const { return m_state; }
    QPlainTextEdit *txtSQL() const { return m_sql; }
    QPushButton *cmdThucHien() const { return m_execute; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void loadForm() override;

private:
    QLineEdit *m_sequence;
    QLineEdit *m_number;
    DateInput *m_date;
    QLineEdit *m_state;
    QPlainTextEdit *m_sql;
    QPushButton *m_execute;
    QPushButton *m_cancel;
};
