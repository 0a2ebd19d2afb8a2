#pragma once

#include "platform/forms/FormBase.h"

#include <QList>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

/// "CËp nhËt tÊt c¶ danh môc míi tõ Internet": the twelve reference catalogues updated from the
/// maker's catalogue service in one run, one numbered result line each; where the machine's
/// switch is set, the twelve written to catalogue files beside the program.
class frmAllDanhMucOnline : public FormBase
{
    Q_OBJECT

public:
    explicit frmAllDanhMucOnline(QWidget *parent = nullptr);
    ~frmAllDanhMucOnline() override;

    /// One catalogue of the run: its label (ending in a blank), table and key column.
    struct Catalogue
    {
        QString label;
        QString table;
        QString key;
    };
    /// The twelve in run order.
    static const QList<Catalogue> &catalogues();
    /// The twelve tables in the order they are exported.
    static const QStringList &exportOrder();

    /// The text of txtMsg (TCVN3, lines ending in CR LF).
    QString message() const { return m_message; }

    QPlainTextEdit *txtMsg = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdCapNhat = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmDDong = nullptr;

    void cmdCapNhat_Click();
    void cmdExport_Click();

protected:
    void loadForm() override;

private:
    void setMessage(const QString &text);

    QString m_message;
};
