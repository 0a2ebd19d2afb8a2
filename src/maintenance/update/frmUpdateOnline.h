#pragma once

#include "PackageWindow.h"

#include <QDate>

class QTimer;

/// The online update of the program: asks the maker's update service for the date of the
/// latest version, shows it beside the program's build date, and when the service's date is
/// later lets the user download the package and hand over to it.
class frmUpdateOnline : public PackageWindow
{
    Q_OBJECT

public:
    explicit frmUpdateOnline(QWidget *parent = nullptr);
    ~frmUpdateOnline() override;

    /// The version check.
    void ThongBaoPhienBanMoi();

    QPushButton *cmdRefresh() const { return m_cmdRefresh; }
    QTimer *Timer1() const { return m_timer1; }
    QDate buildDate() const { return m_buildDate; }
    QDate latestDate() const { return m_latestDate; }

protected:
    void loadForm() override;
    void unloadForm() override;
    void transferCompleted() override;
    void setCommandsEnabled(bool enabled) override;

private:
    QPushButton *m_cmdRefresh = nullptr;
    QTimer *m_timer1 = nullptr;
    QDate m_buildDate;
    QDate m_latestDate;
};
