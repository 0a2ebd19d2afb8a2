#pragma once

#include <QList>
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QToolBar;

/// The program's one main window: the menu bar, the toolbar, the status bar of four panels
/// (enterprise, database, user, log-on date) and the area every child window opens in.
/// Reached through its program-wide instance (Forms::instance<MDIFrmPLOV>()).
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

protected:
    /// Closing the main window ends the program: every open window is closed first, through its
    /// own closing, and the first that refuses keeps the program running.
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *panel(int number) const;

    QMdiArea *m_mdiArea;
    QToolBar *m_toolbar;
    QList<QLabel *> m_panels;
};
