#pragma once

#include "platform/forms/FormBase.h"

#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;

/// The layout settings of the declaration goods imports and of the norm's raw-material columns:
/// 31 values of the machine-wide section "INV", four frames of six boxes (sheet, first row,
/// code, quantity, unit price and value columns) and the norm frame of seven. "ThiÕt lËp" stores
/// them all as typed; closing stores nothing.
class frmThongSoImportInv : public FormBase
{
    Q_OBJECT

public:
    explicit frmThongSoImportInv(QWidget *parent = nullptr);
    ~frmThongSoImportInv() override;

    /// The box of that object name ("txtNPLNSheetName", "txtDM_SN"), or null.
    QLineEdit *box(const QString &name) const;
    /// The 31 boxes, in the order they are loaded and stored.
    const QList<QLineEdit *> &boxes() const { return m_boxes; }
    /// Their settings value names, in the same order.
    static QStringList valueNames();
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    void loadForm() override;

private:
    void save();

    QList<QLineEdit *> m_boxes;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
};
