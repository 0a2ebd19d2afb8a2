#pragma once

#include "clsChonToKhaiForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class ComboList;
class QLabel;
class QLineEdit;
class QPushButton;

/// "Chän tê khai": the declaration chooser of the main window's inspection, tax, tax-adjustment
/// and cancel commands, shown modally. Every event goes to objForm.
class frmChonToKhai : public FormBase
{
    Q_OBJECT

public:
    explicit frmChonToKhai(QWidget *parent = nullptr);
    ~frmChonToKhai() override;

    /// Opens the chooser modally for a direction ("N", "X") and a purpose ("K", "S", "C", "H").
    static void open(const QString &xorn, const QString &purpose);

    Lazy<clsChonToKhaiForm> objForm;

    QLineEdit *txtSoTK() const { return m_soTK; }
    QLineEdit *txtMA_LH() const { return m_maLH; }
    QLineEdit *txtNamDK() const { return m_namDK; }
    QLineEdit *txtMa_HQ() const { return m_maHQ; }
    ComboList *cmbLHINHMD() const { return m_types; }
    ComboList *cmbChiCucHQ() const { return m_offices; }
    QLabel *LabTT() const { return m_status; }
    QPushButton *cmdChon() const { return m_choose; }
    QPushButton *cmDDong() const { return m_close; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    QLineEdit *m_soTK;
    QLineEdit *m_maLH;
    QLineEdit *m_namDK;
    QLineEdit *m_maHQ;
    ComboList *m_types;
    ComboList *m_offices;
    QLabel *m_status;
    QPushButton *m_choose;
    QPushButton *m_close;
};
