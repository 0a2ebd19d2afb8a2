#pragma once

#include "platform/forms/FormBase.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;

/// One button of the decision-929 report window: the report it writes and what the notice line
/// says while it runs and once it was written.
struct Bc929Button
{
    QString control;
    QString caption;
    QString label;
    QString labelName;
    QString writer;    // the report's hook name
    bool batch = true; // the report is of the batch (06 and 07 are of the catalogues)
    QString wait;
    QString done;
    int row = 0;
    bool right = false; // the totals twin at the row's right end
};

/// "Các BC thanh lý theo quyết định số: 929/QĐ-TCHQ" of one batch (Key_LAN_TL, set by the
/// report chooser before it shows the window): one button per report with its title. A button
/// waits, disabled, until its report is built; the forms by product quantity follow the open
/// dossier's box.
class frmBaoCaoTL_929 : public FormBase
{
    Q_OBJECT
    Q_PROPERTY(int Key_LAN_TL READ keyLanTL WRITE setKeyLanTL)

public:
    explicit frmBaoCaoTL_929(QWidget *parent = nullptr);
    ~frmBaoCaoTL_929() override;

    static const QList<Bc929Button> &buttons();

    int keyLanTL() const { return m_lanTL; }
    void setKeyLanTL(int lanTL) { m_lanTL = lanTL; }

    QLabel *LabThongBao() const { return m_LabThongBao; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    QPushButton *button(const QString &control) const;

protected:
    void loadForm() override;

private:
    void runReport(const Bc929Button &b);

    int m_lanTL = 0;
    QLabel *m_LabThongBao;
    QPushButton *m_cmDDong;
    QList<QPushButton *> m_buttons;
};
