#include "ProgressWindow.h"

#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace {

// Between two repaints: often enough to feel at once, seldom enough to cost nothing.
constexpr qint64 kPaintEveryMs = 50;

class ScreenProgress : public ProgressWindow
{
public:
    explicit ScreenProgress(QString name)
        : m_name(std::move(name))
    {
        m_clock.start();
    }

    ~ScreenProgress() override
    {
        if (m_dialog) {
            m_dialog.reset();
            QGuiApplication::restoreOverrideCursor();
        }
    }

    void setText(const QString &text, qint64 steps) override
    {
        m_text = text;
        m_steps = steps;
        m_changed = true;
    }

    bool stopAsked(qint64 done) override
    {
        if (m_stopped) {
            return true;
        }
        if (!m_dialog) {
            if (m_clock.elapsed() < delay() || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
                return false;
            }
            show();
        } else if (!m_changed && m_painted.elapsed() < kPaintEveryMs) {
            // A press between two repaints counts at once.
            m_stopped = m_dialog->wasCanceled();
            return m_stopped;
        }
        paint(done);
        QCoreApplication::processEvents();
        m_stopped = m_dialog->wasCanceled();
        return m_stopped;
    }

private:
    void show()
    {
        // Application-modal: while the work runs, the clerk reaches nothing but the stop.
        m_dialog = std::make_unique<QProgressDialog>(QApplication::activeWindow());
        m_dialog->setObjectName(m_name);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->setCancelButtonText(VnText::toScreen(QStringLiteral("D\u00f5ng")));
        VnText::setWindowTitle(m_dialog.get(), QStringLiteral("Th\u00abng b\u00b8o"));
        // The clerk may have to press the stop: no hourglass over it, whoever set one.
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        m_changed = true;
        paint(0);
        m_dialog->show();
        if (shownHook()) {
            shownHook()(m_dialog.get());
        }
    }

    void paint(qint64 done)
    {
        if (m_changed) {
            m_dialog->setRange(0, m_steps > 0 ? int(std::min<qint64>(m_steps, INT_MAX)) : 0);
        }
        const bool counted = m_steps > 0;
        m_dialog->setLabelText(VnText::toScreen(
            counted && m_text.contains(QLatin1String("%1")) ? m_text.arg(done).arg(m_steps) : m_text));
        if (counted) {
            m_dialog->setValue(int(std::min(done, qint64(m_dialog->maximum()))));
        }
        m_changed = false;
        m_painted.start();
    }

    QString m_name;
    QString m_text;
    qint64 m_steps = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_painted;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_changed = true;
    bool m_stopped = false;
};

} // namespace

std::unique_ptr<ProgressWindow> ProgressWindow::onScreen(const QString &name)
{
    return std::make_unique<ScreenProgress>(name);
}

int &ProgressWindow::delay()
{
    // Shown by the time a click is 0.2 s old when no step takes longer than a tenth.
    static int ms = 100;
    return ms;
}

std::function<void(QProgressDialog *)> &ProgressWindow::shownHook()
{
    static std::function<void(QProgressDialog *)> hook;
    return hook;
}
