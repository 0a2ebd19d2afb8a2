#include "FormBase.h"

#include "MdiHost.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

// The form that had the last activation. A form counts as active until another form takes the
// activation or it is hidden, so message boxes and other programs do not raise activations.
QPointer<FormBase> &activeForm()
{
    static QPointer<FormBase> form;
    return form;
}

// A window of its own that its load did not place opens over the main window, not in a corner.
void centreUnlessPlaced(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_Moved)) {
        MdiHost::centreOverArea(window);
    }
}

// A narrow window cut its caption: the title bar, the desktop's or the main window's, is only as
// wide as the window.
void fitTitle(QWidget *window)
{
    // Desktops draw titles bold and their own buttons beside them: measured so, with room for four.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int titled = metrics.horizontalAdvance(window->windowTitle()) + 6 * bar;
    if (window->minimumWidth() < titled) {
        window->setMinimumWidth(titled);
    }
}

// The windows that preview keys, newest first, behind one filter on the application. With a filter
// a window, a window that a key opened, and so started previewing, while the application was handing
// that key to its filters would move their list under it, and the window before it would be handed
// the same key a second time (one F12 would open the other system's window twice).
class KeyPreviewers : public QObject
{
public:
    static KeyPreviewers &instance()
    {
        static KeyPreviewers *all = new KeyPreviewers;
        return *all;
    }

    void add(FormBase *window)
    {
        if (!m_installed && qApp) {
            qApp->installEventFilter(this);
            m_installed = true;
        }
        m_windows.prepend(window);
    }
    void remove(FormBase *window) { m_windows.removeAll(window); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The windows as they are now: one that this event adds sees the next event.
        const QList<FormBase *> windows = m_windows;
        for (FormBase *window : windows) {
            if (m_windows.contains(window) && static_cast<QObject *>(window)->eventFilter(watched, event)) {
                return true;
            }
        }
        return false;
    }

private:
    QList<FormBase *> m_windows;
    bool m_installed = false;
};

} // namespace

FormBase::FormBase(QWidget *parent)
    : QWidget(parent)
{
    // Closing a feature window never ends the program; only the main window does.
    setAttribute(Qt::WA_QuitOnClose, false);
}

FormBase::~FormBase()
{
    if (m_keyPreview) {
        KeyPreviewers::instance().remove(this);
    }
}

void FormBase::showForm()
{
    if (isOpen()) {
        bringForward();
        return;
    }
    fitTitle(this);
    // A child of the main window is in its frame while it loads, so its load can place the frame.
    const bool inHost = m_mdiChild && MdiHost::area();
    QPoint framedAt;
    if (inHost) {
        framedAt = MdiHost::adopt(this)->pos();
        watchFrame();
    }
    if (!ensureLoaded()) {
        return; // the closing has released the frame as well
    }
    if (inHost) {
        // A child its load did not place opens in the middle of the area, not where the area
        // finds room (a corner).
        if (QMdiSubWindow *frame = MdiHost::frameOf(this); frame && frame->pos() == framedAt) {
            MdiHost::centre(this);
        }
        MdiHost::embed(this);
    } else {
        MdiHost::ownByMainWindow(this);
        centreUnlessPlaced(this);
        show();
        activateWindow();
    }
    // Offscreen and some window managers send no activation for a window just shown.
    activate();
}

int FormBase::showModal()
{
    if (isOpen()) {
        qWarning("FormBase: %s is already open and cannot be shown modally; brought forward instead",
                 metaObject()->className());
        bringForward();
        return 0;
    }
    const QPointer<FormBase> opener = activeForm().data() != this ? activeForm() : nullptr;
    if (opener) {
        opener->deactivate();
    }
    int result = 0;
    fitTitle(this);
    if (ensureLoaded()) {
        centreUnlessPlaced(this);
        m_shownModally = true;
        result = Dialogs::showModal(this);
        m_shownModally = false;
    }
    // The return from a modal window activates the window below it again.
    if (opener && opener->isOpen()) {
        opener->activate();
    }
    return result;
}

void FormBase::hideForm()
{
    if (MdiHost::frameOf(this)) {
        MdiHost::release(this); // an empty frame is no use
    } else {
        hide();
    }
    deactivate();
}

void FormBase::setKeyPreview(bool on)
{
    if (on == m_keyPreview) {
        return;
    }
    m_keyPreview = on;
    // The application filter sees key presses before any control of the form, grids included.
    if (on) {
        KeyPreviewers::instance().add(this);
    } else {
        KeyPreviewers::instance().remove(this);
    }
}

void FormBase::keyDown(QKeyEvent *event)
{
    Q_UNUSED(event);
}

bool FormBase::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (isWindow() && isOpen()) {
            activate();
        }
        break;
    case QEvent::ActivationChange:
        // A child of the main window is active again when the main window is, if its frame is
        // the active one.
        if (QMdiSubWindow *frame = MdiHost::frameOf(this)) {
            if (isActiveWindow() && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame) {
                activate();
            }
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_keyPreview || !watched->isWidgetType()) {
        return QWidget::eventFilter(watched, event);
    }
    auto *receiver = static_cast<QWidget *>(watched);
    if (!isAncestorOf(receiver)) {
        return QWidget::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    // A key the focused control ignores travels up to its parents, passing this filter again:
    // the same event, now at a parent of the widget that had it.
    const bool propagating = key == m_previewedEvent && key->key() == m_previewedKey
                             && key->timestamp() == m_previewedTime && m_previewedReceiver
                             && receiver != m_previewedReceiver
                             && receiver->isAncestorOf(m_previewedReceiver);
    m_previewedEvent = key;
    m_previewedKey = key->key();
    m_previewedTime = key->timestamp();
    m_previewedReceiver = receiver;
    if (propagating) {
        return QWidget::eventFilter(watched, event);
    }
    const bool wasAccepted = key->isAccepted();
    key->ignore();
    keyDown(key);
    if (key->isAccepted()) {
        return true;
    }
    key->setAccepted(wasAccepted);
    return QWidget::eventFilter(watched, event);
}

void FormBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return; // restored from minimised: neither a load nor a new activation
    }
    ensureLoaded();
    activate();
}

void FormBase::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        deactivate();
    }
}

void FormBase::closeEvent(QCloseEvent *event)
{
    if (!m_loaded) {
        event->accept(); // nothing to unload
        MdiHost::release(this);
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    m_loaded = false;
    deactivate();
    unloadForm();
    MdiHost::release(this);
}

bool FormBase::ensureLoaded()
{
    if (!m_loaded) {
        m_loaded = true;
        loadForm();
    }
    // A form may close itself while it loads; it is then not shown.
    return m_loaded;
}

void FormBase::activate()
{
    if (m_active) {
        return;
    }
    if (FormBase *previous = activeForm(); previous && previous != this) {
        previous->m_active = false;
    }
    activeForm() = this;
    m_active = true;
    activateForm();
}

void FormBase::deactivate()
{
    m_active = false;
    if (activeForm() == this) {
        activeForm() = nullptr;
    }
}

void FormBase::bringForward()
{
    if (QMdiSubWindow *frame = MdiHost::frameOf(this)) {
        frame->showNormal();
        if (frame->mdiArea()) {
            frame->mdiArea()->setActiveSubWindow(frame);
        }
    } else {
        if (isMinimized()) {
            showNormal();
        }
        raise();
        activateWindow();
    }
    activate();
}

bool FormBase::isOpen() const
{
    return m_loaded && !isHidden();
}

void FormBase::watchFrame()
{
    QMdiSubWindow *frame = MdiHost::frameOf(this);
    if (!frame || frame == m_watchedFrame) {
        return;
    }
    m_watchedFrame = frame;
    // Switching between child windows activates the one chosen.
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive) && isOpen()) {
                    activate();
                }
            });
}
