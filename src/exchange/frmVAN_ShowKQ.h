#pragma once

#include "clsVAN_ShowKQForm.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// "KÕt qu¶ giao dÞch": a customs result (status and content) shown modally; showing it writes
/// the message log row of the declaration.
class frmVAN_ShowKQ : public QDialog
{
    Q_OBJECT

public:
    explicit frmVAN_ShowKQ(QWidget *parent = nullptr);
    ~frmVAN_ShowKQ() override;

    clsVAN_ShowKQForm &objForm() { return *m_controller; }

    /// Shows a declaration's result modally, as the reply handlers do.
    static void showResult(qint32 toKhaiId, const QString &status, const QString &contentTcvn3);

    QLineEdit *txtTrangThai() const { return m_status; }
    QPlainTextEdit *txtNoiDung() const { return m_content; }
    QPushButton *cmDDong() const { return m_close; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<clsVAN_ShowKQForm> m_controller;
    QLineEdit *m_status = nullptr;
    QPlainTextEdit *m_content = nullptr;
    QPushButton *m_close = nullptr;
};
