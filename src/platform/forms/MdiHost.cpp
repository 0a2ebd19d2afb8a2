#include "MdiHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// How far above the centre an MDI child is put: the program's 1000 twips at 15 twips a pixel.
constexpr int RaiseAboveCentre = 67;

QPointer<QMdiArea> &currentArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

QPointer<QWidget> &keptBehind()
{
    static QPointer<QWidget> window;
    return window;
}

// The frame of one child window. It deletes itself when closed but never takes the window with
// it: the window belongs to the program-wide instances.
class FormFrame : public QMdiSubWindow
{
public:
    FormFrame() = default;
    ~FormFrame() override { giveBack(); }

    bool isClosing() const { return m_closing; }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QMdiSubWindow::event(event);
        // Whatever comes forward, the window kept behind goes back (lower() of a frame already
        // at the back does nothing, so this ends).
        if (event->type() == QEvent::ZOrderChange || event->type() == QEvent::Show) {
            if (QMdiSubWindow *behind = MdiHost::frameOf(keptBehind())) {
                if (behind->parentWidget() == parentWidget()) {
                    behind->lower();
                }
            }
        }
        return handled;
    }

    void closeEvent(QCloseEvent *event) override
    {
        m_closing = true;
        QMdiSubWindow::closeEvent(event); // the window's own closing may refuse
        m_closing = false;
        if (event->isAccepted()) {
            giveBack();
        }
    }

private:
    void giveBack()
    {
        if (widget()) {
            setWidget(nullptr); // the window goes back hidden and without parent
        }
    }

    bool m_closing = false;
};

// Windows of their own centred over the area, with the place they were given. The area often
// reaches its final size only after the first windows were centred (a main window being
// maximised by the desktop): those still where they were put follow the area's centre.
class CentredWindows : public QObject
{
public:
    void placed(QWidget *window)
    {
        m_windows.removeIf([window](const Placed &p) { return !p.window || p.window == window; });
        m_windows.append({window, window->pos()});
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const QList<Placed> windows = std::exchange(m_windows, {});
            for (const Placed &p : windows) {
                if (p.window && p.window->isVisible() && p.window->pos() == p.at) {
                    MdiHost::centreOverArea(p.window); // places it again
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Placed
    {
        QPointer<QWidget> window;
        QPoint at;
    };
    QList<Placed> m_windows;
};

CentredWindows &centredWindows()
{
    static CentredWindows windows;
    return windows;
}

// Windows handed to the main window, with the flags they had: they go back when the main window
// goes, as the program-wide instances outlive it.
struct Owned
{
    QPointer<QWidget> window;
    Qt::WindowFlags flags;
};

QList<Owned> &ownedWindows()
{
    static QList<Owned> windows;
    return windows;
}

void giveBackOwned()
{
    for (const Owned &o : std::exchange(ownedWindows(), {})) {
        if (o.window) {
            o.window->setParent(nullptr, o.flags);
        }
    }
}

} // namespace

namespace MdiHost {

void setArea(QMdiArea *area)
{
    if (area != currentArea().data()) {
        giveBackOwned();
    }
    currentArea() = area;
    if (area) {
        area->viewport()->installEventFilter(&centredWindows());
    }
}

QMdiArea *area()
{
    return currentArea().data();
}

QMdiSubWindow *frameOf(const QWidget *window)
{
    if (!window) {
        return nullptr;
    }
    return dynamic_cast<FormFrame *>(window->parentWidget());
}

QSize leastSize(const QWidget *window)
{
    QSize least = window->minimumSizeHint();
    if (const QLayout *layout = window->layout()) {
        least = least.expandedTo(layout->totalMinimumSize());
    }
    return least;
}

QMdiSubWindow *adopt(QWidget *window)
{
    QMdiArea *mdiArea = area();
    if (!mdiArea || !window) {
        return nullptr;
    }
    if (QMdiSubWindow *frame = frameOf(window)) {
        return frame;
    }
    // A window sized by its form keeps that size inside the frame.
    const bool sized = window->testAttribute(Qt::WA_Resized);
    const QSize size = window->size();
    auto created = std::make_unique<FormFrame>();
    created->setAttribute(Qt::WA_DeleteOnClose);
    created->setWidget(window);
    QMdiSubWindow *frame = mdiArea->addSubWindow(created.release()); // the area owns the frame now
    if (sized) {
        // Never smaller than the controls need: a frame inside the area does not enforce the
        // layout's minimum the way a window of its own does.
        QSize framed = size.expandedTo(leastSize(window)).grownBy(frame->contentsMargins());
        // ... nor larger than the area it opens in.
        if (mdiArea->isVisible()) {
            framed = framed.boundedTo(mdiArea->viewport()->size());
        }
        frame->resize(framed);
    }
    return frame;
}

QMdiSubWindow *embed(QWidget *window)
{
    QMdiSubWindow *frame = adopt(window);
    if (!frame) {
        return nullptr;
    }
    window->show();
    frame->show();
    if (frame->mdiArea()) {
        frame->mdiArea()->setActiveSubWindow(frame);
    }
    return frame;
}

void release(QWidget *window)
{
    auto *frame = static_cast<FormFrame *>(frameOf(window));
    if (!frame || frame->isClosing()) {
        return;
    }
    frame->setWidget(nullptr);
    frame->close();
}

void centre(QWidget *window)
{
    if (!window) {
        return;
    }
    window->setWindowIcon(QApplication::windowIcon());
    QMdiSubWindow *sub = frameOf(window);
    if (!sub || !sub->mdiArea()) {
        return;
    }
    const QSize area = sub->mdiArea()->viewport()->size();
    const int left = std::max(0, (area.width() - sub->width() + 1) / 2);
    // Kept inside the area: a child pushed above it could no longer be dragged by its title.
    const int top = std::max(0, std::max(0, (area.height() - sub->height() + 1) / 2) - RaiseAboveCentre);
    sub->move(left, top);
}

bool centreOverArea(QWidget *window)
{
    const QMdiArea *mdiArea = area();
    if (!window || !window->isWindow() || frameOf(window) || !mdiArea || !mdiArea->isVisible()) {
        return false;
    }
    // A window not shown yet gets the size its first showing would give it.
    if (!window->testAttribute(Qt::WA_Resized) && !window->isVisible()) {
        window->adjustSize();
        window->setAttribute(Qt::WA_Resized, false);
    }
    const QWidget *viewport = mdiArea->viewport();
    const QRect client(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QSize size = window->frameGeometry().size();
    const int left = std::max(0, (client.width() - size.width()) / 2);
    const int top = std::max(0, (client.height() - size.height()) / 2);
    window->move(client.left() + left, client.top() + top);
    centredWindows().placed(window);
    return true;
}

void keepBehind(QWidget *window)
{
    keptBehind() = window;
}

bool ownByMainWindow(QWidget *window)
{
    const QMdiArea *mdiArea = area();
    if (!window || !mdiArea || !window->isWindow() || window->parentWidget()) {
        return false;
    }
    QWidget *main = mdiArea->window();
    if (main == window) {
        return false;
    }
    // Desktops keep only dialogs above the window they belong to; the window keeps its
    // minimise and maximise buttons all the same.
    Qt::WindowFlags flags = window->windowFlags() & ~Qt::WindowType_Mask;
    if (!(flags & Qt::CustomizeWindowHint)) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                 | Qt::WindowCloseButtonHint;
    }
    ownedWindows().append({window, window->windowFlags()});
    window->setParent(main, flags | Qt::Dialog);
    return true;
}

} // namespace MdiHost
