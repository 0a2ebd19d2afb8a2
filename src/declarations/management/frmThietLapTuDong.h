#pragma once

#include "platform/forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

/// "ThiÕt lËp th«ng sè tù ®éng": the interval of automatic reply polling and the notice
/// settings, shown modally from the declaration management window. It edits the program-wide
/// automatic-polling settings (AutoPolling) and stores them for the user.
class frmThietLapTuDong : public FormBase
{
    Q_OBJECT

public:
    explicit frmThietLapTuDong(QWidget *parent = nullptr);
    ~frmThietLapTuDong() override;

    QComboBox *cmbKhoangThoiGian() const { return m_interval; }
    QCheckBox *chkEmail() const { return m_email; }
    QLineEdit *txtEmal() const { return m_emailText; }
    QCheckBox *chkMobile() const { return m_mobile; }
    QLineEdit *txtMobile() const { return m_mobileText; }
    QPushButton *cmdChon() const { return m_save; }
    QPushButton *cmDDong() const { return m_close; }

    /// Ghi: the shown values become the settings and are stored.
    void save();

protected:
    void loadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    QComboBox *m_interval;
    QGroupBox *m_emailFrame;
    QCheckBox *m_email;
    QLineEdit *m_emailText;
    QGroupBox *m_mobileFrame;
    QCheckBox *m_mobile;
    QLineEdit *m_mobileText;
    QPushButton *m_save;
    QPushButton *m_close;
};
