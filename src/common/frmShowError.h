#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

/// The error details window: tells the user an operation failed, shows the error text and the
/// maker's support contacts, and asks whether to send the error screen to the maker.
/// The common error reporter sets ErrorDescription, shows it modally and reads result:
/// 6 (send) or 7 (do not send; also Esc and the title bar's close box).
/// A refusal told in the program's words (ErrorMessage) is no fault of the program: then nothing
/// is offered to send, and the error text waits behind the details button.
class frmShowError : public FormBase
{
    Q_OBJECT

public:
    explicit frmShowError(QWidget *parent = nullptr);
    ~frmShowError() override;

    /// Set by the caller before showing; copied into the text box at each load.
    QString ErrorDescription;
    /// What went wrong in the program's words (TCVN3), shown above the details; empty shows none.
    QString ErrorMessage;
    /// 6 or 7; 7 at each load.
    qint16 result = 7;

    QPlainTextEdit *txtError() const { return m_txtError; }
    QLabel *lblMessage() const { return m_lblMessage; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QPushButton *cmdChiTiet() const { return m_cmdChiTiet; }

protected:
    void loadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void answer(qint16 value);

    QPlainTextEdit *m_txtError = nullptr;
    QLabel *m_lblMessage = nullptr;
    QWidget *m_details = nullptr;
    QLabel *m_question = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdDong = nullptr;
    QPushButton *m_cmdChiTiet = nullptr;
};
