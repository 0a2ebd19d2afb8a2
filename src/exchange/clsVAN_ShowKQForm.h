#pragma once

#include <QString>

class frmVAN_ShowKQ;

/// The controller of the result window: the caller sets the four values, then shows the
/// window; its first activation fills the boxes and writes the message log row.
class clsVAN_ShowKQForm
{
public:
    explicit clsVAN_ShowKQForm(frmVAN_ShowKQ &form)
        : m_form(form)
    {}

    /// The declaration's key; 0 or less writes no row.
    qint32 key_ToKhaiID = 0;
    QString TrangThai;
    /// Already in TCVN3.
    QString NoiDung;
    /// Kind of record; empty means "TK".
    QString Key_Loai;

    void InitForm();
    void LoadData();
    void LoadForm();
    void CloseForm();

private:
    frmVAN_ShowKQ &m_form;
    bool m_filled = false;
};
