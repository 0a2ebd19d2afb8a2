#pragma once

#include "platform/forms/FormBase.h"
#include "platform/xml/XmlDocument.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

/// Sends an error report to the maker's support service: the screen as it was when the window
/// opened, the technical error text, the program's error log, the last reply of a service
/// that was not XML, the enterprise's details and the user's own description and contacts.
/// Opened modally by the error reporter (after the error window's Yes) and from the menu.
class frmSendError : public FormBase
{
    Q_OBJECT

public:
    explicit frmSendError(QWidget *parent = nullptr);
    ~frmSendError() override;

    /// The technical error text; kept after the window closes, so the menu shows the error
    /// reported last in this run.
    QString key_ErrorDescription;

    /// Builds the report, posts it and tells the user the outcome. Refused while a send runs.
    void sendError();
    /// Posts the document to the support service's report path; the reply text when it is
    /// well-formed XML with a success status, else the empty text.
    QString SendMessage(XmlDocument &document);
    /// The whole file, or nothing after a message when it cannot be read (absent, locked, empty).
    std::optional<QByteArray> ReadBinData(const QString &fileName);

    /// True from the send button's click until the last message of the send.
    bool isSending() const { return m_sending || m_posting; }

    QLineEdit *txtNguoiLienHe() const { return m_txtNguoiLienHe; }
    QLineEdit *txtDienThoai() const { return m_txtDienThoai; }
    QLineEdit *txtEmail() const { return m_txtEmail; }
    QPlainTextEdit *txtErrComment() const { return m_txtErrComment; }
    QPlainTextEdit *txtErrTechnical() const { return m_txtErrTechnical; }
    QWidget *picContainer() const { return m_picContainer; }
    QLabel *picScreen() const { return m_picScreen; }
    QPushButton *cmdSendError() const { return m_cmdSendError; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }
    QStatusBar *StatusBar1() const { return m_statusBar1; }

protected:
    void loadForm() override;
    bool queryUnload() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CaptureScreen();
    void cmdSendError_Click();
    /// Saves the screenshot as "error.bmp" and compresses it into "error.zip" (gzip); false
    /// after a message when either fails.
    bool saveScreenshot();

    QLineEdit *m_txtNguoiLienHe = nullptr;
    QLineEdit *m_txtDienThoai = nullptr;
    QLineEdit *m_txtEmail = nullptr;
    QPlainTextEdit *m_txtErrComment = nullptr;
    QPlainTextEdit *m_txtErrTechnical = nullptr;
    QWidget *m_picContainer = nullptr;
    QLabel *m_picScreen = nullptr;
    QPushButton *m_cmdSendError = nullptr;
    QPushButton *m_cmdDong = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    QStatusBar *m_statusBar1 = nullptr;

    bool m_sending = false; // the send button's work
    bool m_posting = false; // sendError's
    bool m_screenshotSaved = false;
    // Dragging the screenshot.
    bool m_dragging = false;
    QPoint m_grab;
};
