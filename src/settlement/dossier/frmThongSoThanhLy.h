#pragma once

#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/forms/Forms.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

/// Controller of frmThongSoThanhLy: the enterprise's settlement engine version and carry-over
/// dossier, the switch to version 2 and its undo, each behind the confirmation word.
class clsThongSoThanhLyForm : public FormController
{
public:
    clsThongSoThanhLyForm();
    ~clsThongSoThanhLyForm() override;

    /// The word the user types before a switch or its undo: the machine setting
    /// "MaXacNhanChuyenTon" of section "ThanhLy", "tttxd" when unset.
    static QString confirmationWord();

    /// Reads the enterprise's version row and sets up the window. False when it failed.
    bool LoadTT();
    /// The buttons: the typed word (any case, never trimmed) first, then the question.
    void cmdChuyenTon_Click();
    void cmdHuyChuyenTon_Click();
    void ChuyenTonChayV2();
    void HuyChuyenTonChayV2();

    qint16 version() const { return m_version; }
    qint16 carryOverBatch() const { return m_carryOverBatch; }

private:
    bool confirmed() const;

    qint16 m_version = 1;
    qint16 m_carryOverBatch = 0;
};

/// "Th«ng sè thanh lý": the settlement engine version of the enterprise and the switch between
/// the engines. Every event goes to objForm.
class frmThongSoThanhLy : public FormBase
{
    Q_OBJECT

public:
    explicit frmThongSoThanhLy(QWidget *parent = nullptr);
    ~frmThongSoThanhLy() override;

    Lazy<clsThongSoThanhLyForm> objForm;

    QLineEdit *txtPhienBanTL() const { return m_txtPhienBanTL; }
    QLineEdit *txtLanTLChuyenTon() const { return m_txtLanTLChuyenTon; }
    QLineEdit *txtMa_XacNhan() const { return m_txtMa_XacNhan; }
    QLabel *lblMaXacNhan() const { return m_lblMaXacNhan; }
    QPushButton *cmdChuyenTon() const { return m_cmdChuyenTon; }
    QPushButton *cmdHuyChuyenTon() const { return m_cmdHuyChuyenTon; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;

private:
    QLineEdit *m_txtPhienBanTL;
    QLineEdit *m_txtLanTLChuyenTon;
    QLineEdit *m_txtMa_XacNhan;
    QLabel *m_lblMaXacNhan;
    QPushButton *m_cmdChuyenTon;
    QPushButton *m_cmdHuyChuyenTon;
    QPushButton *m_cmDDong;
};
