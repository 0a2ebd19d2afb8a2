#pragma once

#include "platform/forms/FormBase.h"
#include "platform/xml/XmlDocument.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

/// Sends a comment or a question about the program to the maker's support service, with the
/// sender's contacts (shared with the error report window). Opened modally from the link on
/// the main window's background.
class frmSendComment : public FormBase
{
    Q_OBJECT

public:
    explicit frmSendComment(QWidget *parent = nullptr);
    ~frmSendComment() override;

    /// Builds the comment, posts it and tells the user the outcome. Refused while a send runs.
    void sendComment();
    /// Posts the document to the support service's comment path; the reply text when it is
    /// well-formed XML with a success status, else the empty text.
    QString SendMessage(XmlDocument &document);

    /// True from the send button's click until the last message of the send.
    bool isSending() const { return m_sending || m_posting; }

    QLineEdit *txtNguoiGui() const { return m_txtNguoiGui; }
    QLineEdit *txtDienThoai() const { return m_txtDienThoai; }
    QLineEdit *txtEmail() const { return m_txtEmail; }
    QPlainTextEdit *txtComment() const { return m_txtComment; }
    QPushButton *cmdSendComment() const { return m_cmdSendComment; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }

protected:
    void loadForm() override;
    bool queryUnload() override;

private:
    void cmdSendComment_Click();

    QLineEdit *m_txtNguoiGui = nullptr;
    QLineEdit *m_txtDienThoai = nullptr;
    QLineEdit *m_txtEmail = nullptr;
    QPlainTextEdit *m_txtComment = nullptr;
    QPushButton *m_cmdSendComment = nullptr;
    QPushButton *m_cmdDong = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    bool m_sending = false; // the send button's work
    bool m_posting = false; // sendComment's
};
