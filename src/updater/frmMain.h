#pragma once

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <memory>

class QAction;
class QMenu;
class frmThongBao;

namespace Updater {
class TickClock;
class UpdateCycle;
} // namespace Updater

/// The updater's one window, never shown: the program lives as an icon in the tray (where the
/// desktop has one), whose menu offers the help document, the product information and exit.
/// From its load on it checks the maker's update service at once and then every ten minutes
/// (Updater::UpdateCycle).
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    /// The tray messages of the left button's release, its double-click and the right button's
    /// release.
    static constexpr int LeftButtonUp = 514;
    static constexpr int LeftDoubleClick = 515;
    static constexpr int RightButtonUp = 517;

    /// TimShow ticks on the clock (the minute timer; tests give their own).
    explicit frmMain(Updater::TickClock &clock, QWidget *parent = nullptr);
    ~frmMain() override;

    /// The load: answers false when the program is to end at once (another copy runs).
    /// Whether another copy of the updater runs is asked of anotherCopyRuns.
    bool Form_Load(const std::function<bool()> &anotherCopyRuns);

    /// The host-name read that stands for the sockets probe: a name that cannot be had is told
    /// and the load goes on. Answers 0.
    int SocketsInitialize();
    /// Nothing to release; kept in the load's order. Answers 0.
    int SocketsCleanup();
    static int lobyte(qint16 value);
    static int hibyte(qint16 value);

    /// One tick of TimShow (the cycle gets them from the clock itself).
    void TimShow_Timer();
    bool checkUpdateProduct();
    void CopyURLToFile(const QString &address);

    /// What the tray reports (one of the messages above; others are ignored).
    void trayNotification(int message);

    void mnuHelp_Click();
    void mnuThongTinSP_Click();
    void mnuExit_Click();

    /// The slide-in notice of the installed update (nothing opens it): LastUpdate read again,
    /// shown without waiting.
    frmThongBao *showInstalledDateNotice();
    /// The update check, then the slide-in notice when it downloaded nothing (nothing opens it):
    /// null when a package was downloaded.
    frmThongBao *showCheckNotice();

    /// LastUpdate as last read, and the help page composed at load (the slide-in notice's).
    QString installedDateText() const;
    QString helpPageAddress() const { return m_helpPage; }
    Updater::UpdateCycle &cycle() { return *m_cycle; }
    /// The tray icon; null where the desktop offers no tray.
    QSystemTrayIcon *trayIcon() const { return m_tray; }

    QMenu *mnuSystem = nullptr;
    QMenu *mnuTroGiup = nullptr;
    QAction *mnuHelp = nullptr;
    QAction *mnuThongTinSP = nullptr;
    QAction *mnuBreak1 = nullptr;
    QAction *mnuExit = nullptr;

    /// The help document beside the program.
    static QString helpDocumentPath();

signals:
    /// The user agreed to end the program.
    void exitRequested();

private:
    void addTrayIcon();

    Updater::TickClock &TimShow;
    std::unique_ptr<Updater::UpdateCycle> m_cycle;
    QSystemTrayIcon *m_tray = nullptr;
    QString m_helpPage;
};
