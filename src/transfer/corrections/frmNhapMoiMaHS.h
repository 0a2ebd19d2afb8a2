#pragma once

#include "platform/forms/FormBase.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// New HS codes for the current enterprise's raw materials or products from a workbook: on each
/// row an item code and its HS code. The layout is kept machine-wide (section INHANG); every
/// row is written in one transaction, none when a statement fails.
class frmNhapMoiMaHS : public FormBase
{
    Q_OBJECT

public:
    explicit frmNhapMoiMaHS(QWidget *parent = nullptr);
    ~frmNhapMoiMaHS() override;

    // The working state of a run; an opener may set the regime and the contract.
    /// The kind of item of the last run: the text of cmbLOAI_HANG.
    QVariant Key_Loai;
    QString TABLE_NAME;
    QString KEY_MA;
    /// "GC" updates the processing-contract tables.
    QString KEY_CHUONG_TRINH;
    /// Above 0: only that contract's items.
    qint32 KEY_HDGCID = 0;

    QLineEdit *txtFileName() const { return m_txtFileName; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    QComboBox *cmbLOAI_HANG() const { return m_cmbLOAI_HANG; }
    QLineEdit *txtTenSheet() const { return m_txtTenSheet; }
    QLineEdit *txtHangDau() const { return m_txtHangDau; }
    QLineEdit *txtCotMaNPL() const { return m_txtCotMaNPL; }
    QLineEdit *txtCotHS() const { return m_txtCotHS; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmdDong; }
    QCheckBox *chkUnicode() const { return m_chkUnicode; }
    QLabel *lblHuongDan() const { return m_lblHuongDan; }
    QLabel *lblFileMau() const { return m_lblFileMau; }

    /// The run of cmdGhi.
    void cmdGhi_Click();
    /// Stores the four layout boxes as typed.
    void SaveThongSo();

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void browse();
    /// The first check the boxes fail: its message shown and the focus moved; false then.
    bool IsValid();

    QLineEdit *m_txtFileName;
    QPushButton *m_cmdBrowse;
    QComboBox *m_cmbLOAI_HANG;
    QLineEdit *m_txtTenSheet;
    QLineEdit *m_txtHangDau;
    QLineEdit *m_txtCotMaNPL;
    QLineEdit *m_txtCotHS;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    QCheckBox *m_chkUnicode;
    QLabel *m_lblHuongDan;
    QLabel *m_lblFileMau;
    QString m_lastChosen;
};
