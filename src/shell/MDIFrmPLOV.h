#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace MainMenu {
struct Entry;
}

/// The program's one main window: the menu bar, the toolbar, the status bar of four panels
/// (enterprise, database, user, log-on date) and the area every child window opens in.
/// Reached through its program-wide instance (Forms::instance<MDIFrmPLOV>()).
///
/// Its load (Form_Load) runs the rest of the start: the background, the caption, the modal
/// log-on, the backup reminder, the edit-mode entry, the start-up notices and the check of the
/// customs office's system.
class MDIFrmPLOV : public QMainWindow
{
    Q_OBJECT

public:
    /// Status-bar panels, numbered as the program numbers them.
    enum Panel { PanelEnterprise = 1, PanelDatabase = 2, PanelUser = 3, PanelLogonDate = 4, PanelCount = 4 };

    explicit MDIFrmPLOV(QWidget *parent = nullptr);
    ~MDIFrmPLOV() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }
    QToolBar *toolbarMain() const { return m_toolbar; }

    /// Text of a status-bar panel, 1 to 4 as the program numbers them (Panel...), in
    /// TCVN3. A panel number outside 1 to 4 is ignored (setting) or reads empty.
    void setPanelText(int panel, const QString &tcvn3);
    QString panelText(int panel) const;

    /// The menu control of that name (a top-level menu, a submenu or an entry), or nullptr.
    QAction *menuEntry(const QString &name) const;
    /// The menu of a top-level menu or submenu control, or nullptr.
    QMenu *menu(const QString &name) const;
    /// The toolbar button of that key, or nullptr.
    QAction *toolbarButton(const QString &key) const;

    /// Rights: whether the user may use the entry. The entry is enabled when it is allowed and
    /// has a command in this build (windows of later subsystems register theirs).
    void setEntryAllowed(const QString &name, bool allowed);
    bool entryAllowed(const QString &name) const;
    /// Whether the entry's command exists in this build.
    bool entryAvailable(const QString &name) const;
    /// Enabled, and every menu above it enabled too.
    bool entryReachable(const QString &name) const;
    /// Looks again which entries have their command (after a subsystem registered one).
    void refreshEntries();

    /// The Click of a menu entry / toolbar button: runs its command when it may run.
    void runEntry(const QString &name);
    void runToolbarButton(const QString &key);

    /// The window's load: the rest of the start-up.
    void Form_Load();
    /// The backup reminder: shows the backup window when a backup is due.
    void checkBackup();

    // Procedures of the window that no entry or control reaches.
    /// Opens the declaration window of "N" (import) or "X" (export) and the declaration finder
    /// over it, modally (registered as the command "FinderOverDeclaration" with xorN).
    void OpenFinderOverDeclaration(const QString &xorN);
    /// The database-login password window, modally.
    void ShowChangeDatabasePassword();
    /// The printer set-up dialog.
    void ShowPrinterSetup();
    /// The import-layout settings window, modally.
    void ShowImportLayoutSettings();

    /// The reminder period in days from its setting: 7 to 120, else 7.
    static int backupPeriod(const QString &setting);
    /// Whether the backup reminder is due today: reminder on ("1"), and the days since the
    /// last backup (else since the first use, else none) reach the period.
    static bool backupReminderDue(const QString &reminderOn, const QString &periodSetting,
                                  const QString &lastBackup, const QString &dateStartUse, const QDate &today);

protected:
    /// Closing the main window ends the program: every open window is closed first, through its
    /// own closing, and the first that refuses keeps the program running. Then the backed-up
    /// regional formats and fonts are put back.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *panel(int number) const;
    void buildMenus();
    void buildToolbar();
    void applyEntryState(const QString &name);
    void refreshToolbar();
    void fillWindowList();
    void runOwnCommand(const MainMenu::Entry &entry);
    void openWindow(const QString &name, int flags);
    void decideEditModeEntry(bool logonSucceeded);

    // Commands of the main window itself
    void convertHsCodes();
    void logOnAgain();
    void logOff();
    void switchToEditMode();
    void lockProgram();
    void exitProgram();
    void openOnlinePage(const QString &path);
    void changeConnectionPassword();
    void chooseDeclaringEnterprise();

    QMdiArea *m_mdiArea;
    QToolBar *m_toolbar;
    QList<QLabel *> m_panels;
    QHash<QString, QAction *> m_entries;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, bool> m_allowed;
    QHash<QString, QAction *> m_buttons;
};
