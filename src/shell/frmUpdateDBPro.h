#pragma once

#include "clsUpdateDBProForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// The database upgrade window (controller: clsUpdateDBProForm).
class frmUpdateDBPro : public FormBase
{
    Q_OBJECT

public:
    explicit frmUpdateDBPro(QWidget *parent = nullptr);
    ~frmUpdateDBPro() override;

    /// The database to upgrade; empty for the working connection's.
    QString Key_DBname;
    Lazy<clsUpdateDBProForm> objForm;

    QLineEdit *txtCurrDBVersion() const { return m_txtCurrDBVersion; }
    QLineEdit *txtDBversionRep() const { return m_txtDBversionRep; }
    QPlainTextEdit *txtMsg() const { return m_txtMsg; }
    QPushButton *cmdReCheck() const { return m_cmdReCheck; }
    QPushButton *cmdCapNhat() const { return m_cmdCapNhat; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    QLineEdit *m_txtCurrDBVersion;
    QLineEdit *m_txtDBversionRep;
    QPlainTextEdit *m_txtMsg;
    QPushButton *m_cmdReCheck;
    QPushButton *m_cmdCapNhat;
    QPushButton *m_cmDDong;
    bool m_closingByButton = false;
};
