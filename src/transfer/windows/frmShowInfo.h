#pragma once

#include "platform/forms/FormBase.h"

class QPlainTextEdit;
class QPushButton;

/// "Th«ng b¸o": a block of result lines that its caller prepares, read-only, with one button.
class frmShowInfo : public FormBase
{
    Q_OBJECT

public:
    explicit frmShowInfo(QWidget *parent = nullptr);
    ~frmShowInfo() override;

    /// Shows the text (TCVN3) modally.
    static void showText(const QString &text);

    /// The text to show, set before the window is shown.
    QString strInfo;

    QPlainTextEdit *txtMsg() const { return m_text; }
    QPushButton *cmdDong() const { return m_close; }

protected:
    void loadForm() override;

private:
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_close = nullptr;
};
