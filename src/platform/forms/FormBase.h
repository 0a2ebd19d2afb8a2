#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMdiSubWindow;

/// Base of every form: the form's life as the program knows it, on top of a plain widget.
///
/// - loadForm() runs when the window is shown for the first time after an unload (or ever);
/// - activateForm() runs each time the window becomes the active window: when it is shown,
///   when the user or the code brings it forward from another window, and when a modal window
///   opened over it has closed;
/// - queryUnload() is asked before every closing (close button, title bar, Alt+F4, the MDI
///   frame, code, program exit); false keeps the window open as it is;
/// - unloadForm() runs once the closing is agreed; the window is then hidden, not destroyed,
///   and its next showing loads it again.
///
/// Forms are reached through their program-wide instance (Forms::instance<T>()).
class FormBase : public QWidget
{
    Q_OBJECT

public:
    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    /// Shows the window without waiting: as a child window of the main window when the form is
    /// an MDI child and there is a main window, else as a window of its own. A window that is
    /// already open is only brought forward and activated, not loaded again.
    void showForm();
    /// Shows the window modally through the dialog seam and returns when it has closed (or been
    /// hidden), with the seam's result. The form that was active gets its activation again.
    int showModal();
    /// Hides a loaded window without unloading it; its next showing activates but does not load.
    void hideForm();

    /// True from the load until the closing is agreed.
    bool isLoaded() const { return m_loaded; }
    /// True while shown through showModal().
    bool isShownModally() const { return m_shownModally; }

    /// Key preview: key presses anywhere in the form (its controls, grids and cell editors too)
    /// reach keyDown() before the control that has the focus, so a grid's own key signal need
    /// not be connected for it.
    void setKeyPreview(bool on);
    bool keyPreview() const { return m_keyPreview; }

    /// Whether showForm() puts the window into the main window's MDI area.
    void setMdiChild(bool on) { m_mdiChild = on; }
    bool isMdiChild() const { return m_mdiChild; }

protected:
    virtual void loadForm() {}
    virtual void activateForm() {}
    virtual bool queryUnload() { return true; }
    virtual void unloadForm() {}
    /// Key preview handler. The event arrives ignored; accept it to swallow the key, so the
    /// control that has the focus never sees it.
    virtual void keyDown(QKeyEvent *event);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool ensureLoaded();
    void activate();
    void deactivate();
    void bringForward();
    bool isOpen() const;
    void watchFrame();

    bool m_loaded = false;
    bool m_active = false;
    bool m_keyPreview = false;
    bool m_mdiChild = false;
    bool m_shownModally = false;
    // The key press being previewed, so its propagation to the parents is not previewed again.
    const QKeyEvent *m_previewedEvent = nullptr;
    int m_previewedKey = 0;
    quint64 m_previewedTime = 0;
    QPointer<QWidget> m_previewedReceiver;
    QPointer<QMdiSubWindow> m_watchedFrame;
};
