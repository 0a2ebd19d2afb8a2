#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// The notice that the customs office has moved to the version-4 system: the effective date,
/// the office and the links to the upgrade, its guide and the circular.
class frmThongBao196 : public QDialog
{
    Q_OBJECT

public:
    /// office: the working customs office code; officeName: its name (empty when unknown).
    /// Without an office (the window catalogue): no office is named.
    explicit frmThongBao196(const QString &office = {}, const QString &officeName = {},
                            QWidget *parent = nullptr);

    /// Opens the version-4 package window; empty: the link does nothing.
    static std::function<void()> &openUpgradeWindow();

    QLineEdit *lblNgayV4() const { return m_date; }
    QLabel *lblTEN_HQ() const { return m_office; }
    QLabel *lblThucHiennangCap() const { return m_upgrade; }
    QLabel *lblHuongDanUpdate() const { return m_guide; }
    QLabel *lblUpdate_20012012() const { return m_circular; }
    QPushButton *cmdOK() const { return m_ok; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_date = nullptr;
    QLabel *m_office = nullptr;
    QLabel *m_upgrade = nullptr;
    QLabel *m_guide = nullptr;
    QLabel *m_circular = nullptr;
    QPushButton *m_ok = nullptr;
};
