#pragma once

#include "platform/forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The database backup, with the two values of the backup reminder (machine-wide section
/// Backup). Opened modally by the menu and by the reminder after log-on.
class frmBackUp : public FormBase
{
    Q_OBJECT

public:
    explicit frmBackUp(QWidget *parent = nullptr);
    ~frmBackUp() override;

    /// Writes the reminder's flag and interval, and puts them into the program-wide copies.
    void SaveData();

    QLineEdit *txtFileName() const { return m_txtFileName; }
    QPushButton *cmdOpen() const { return m_cmdOpen; }
    QLabel *lblLastBackup() const { return m_lblLastBackup; }
    QCheckBox *chkNhacNhoBackup() const { return m_chkNhacNhoBackup; }
    QComboBox *cmbKhoangThoiGian() const { return m_cmbKhoangThoiGian; }
    QPushButton *cmdBackUp() const { return m_cmdBackUp; }
    QPushButton *cmdExit() const { return m_cmdExit; }
    QPushButton *cmdHelp() const { return m_cmdHelp; }

protected:
    void loadForm() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void chooseFile();
    void backUp();

    QLineEdit *m_txtFileName;
    QPushButton *m_cmdOpen;
    QLabel *m_lblLastBackup;
    QCheckBox *m_chkNhacNhoBackup;
    QComboBox *m_cmbKhoangThoiGian;
    QPushButton *m_cmdBackUp;
    QPushButton *m_cmdExit;
    QPushButton *m_cmdHelp;
};
