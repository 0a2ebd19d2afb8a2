#pragma once

#include "DossierClosing.h"
#include "platform/forms/FormBase.h"

class DateInput;
class QLineEdit;
class QPushButton;

/// "§ãng hå s¬ thanh lý": closes a first-engine dossier of the current enterprise and office,
/// named by its number, without the dossier window. The checks of the closing data, the question
/// and the call of TL_DongThanhLy are the dossier window's own (DossierClosing). No controller:
/// its few procedures live here.
class frmDongHSTL : public FormBase
{
    Q_OBJECT

public:
    explicit frmDongHSTL(QWidget *parent = nullptr);
    ~frmDongHSTL() override;

    /// The batch number (above 0, a batch of the enterprise and office, run and not closed by
    /// TRANG_THAI), then the closing fields. The first failing check says why and takes the
    /// focus. True when the close may go ahead.
    bool isTTDongTLValid();

    QLineEdit *txtMa_HQ() const { return m_txtMa_HQ; }
    QLineEdit *txtTenHQ() const { return m_txtTenHQ; }
    QLineEdit *txtLAN_TL() const { return m_txtLAN_TL; }
    QLineEdit *txtSoHSTLNew() const { return m_fields.number; }
    QLineEdit *txtSoQDTLNew() const { return m_fields.decision; }
    DateInput *txtNgayKTTLNew() const { return m_fields.end; }
    DateInput *txtNgayQDTLNew() const { return m_fields.decided; }
    QPushButton *cmDDongHSTL() const { return m_cmDDongHSTL; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;

private:
    void DongThanhLy();

    /// The dossier number the last check accepted.
    qint32 m_lanTL = 0;

    QLineEdit *m_txtMa_HQ;
    QLineEdit *m_txtTenHQ;
    QLineEdit *m_txtLAN_TL;
    DossierClosing::Fields m_fields;
    QPushButton *m_cmDDongHSTL;
    QPushButton *m_cmDDong;
};
