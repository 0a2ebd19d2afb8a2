#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLineEdit;
class QPushButton;

/// The report chooser of the seventeen report entries of the main menu: the clerk names a run
/// dossier of the current enterprise and office by its number and sees the entry's report of it,
/// the extended reports' window ("BCMR") or the decision-929 reports' window ("BC929"). No
/// controller: its few procedures live here.
class frmChonBCTL : public FormBase
{
    Q_OBJECT

public:
    explicit frmChonBCTL(QWidget *parent = nullptr);
    ~frmChonBCTL() override;

    /// The accepted dossier, written by the check.
    qint32 Key_LanThanhLyID = 0;
    qint16 Key_TrangThaiTL = 0;
    qint32 Key_LAN_TL = 0;
    /// What to show: a report file ("BC01.rpt" ... "BC15.rpt"), "BCMR" or "BC929".
    QString Key_ReportFile;

    /// The menu's shared report command: the entry's caption and report key, then modally.
    static void open(const QString &caption, const QString &reportFile);

    /// The typed number names a dossier of the enterprise and office that its first engine has
    /// run (a closed one too). The first failing check says why. True when the keys hold it.
    bool isTTDongTLValid();
    /// Shows the fixed report of that file for the accepted dossier; true when it was shown.
    bool BCTL(const QString &reportFile);

    QLineEdit *txtMa_HQ() const { return m_txtMa_HQ; }
    QLineEdit *txtTenHQ() const { return m_txtTenHQ; }
    QLineEdit *txtLAN_TL() const { return m_txtLAN_TL; }
    QPushButton *cmdXemBC() const { return m_cmdXemBC; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;

private:
    void XemBC();

    QLineEdit *m_txtMa_HQ;
    QLineEdit *m_txtTenHQ;
    QLineEdit *m_txtLAN_TL;
    QPushButton *m_cmdXemBC;
    QPushButton *m_cmDDong;
};
