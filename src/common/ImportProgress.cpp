#include "ImportProgress.h"

#include "constants.h"

#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QProgressDialog>

ImportProgress::ImportProgress(qint32 rows, QString label)
    : m_rows(rows)
    , m_label(std::move(label))
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || rows < StepRows) {
        return;
    }
    m_dialog = std::make_unique<QProgressDialog>(QApplication::activeWindow());
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setMinimumDuration(700);
    m_dialog->setRange(0, rows);
    VnText::setWindowTitle(m_dialog.get(), CommonText::notice);
}

ImportProgress::~ImportProgress() = default;

void ImportProgress::step(qint32 done)
{
    if (!m_dialog || done % StepRows != 0) {
        return;
    }
    // Each move repaints and runs the events: a year's report steps far faster than anyone reads.
    if (m_moved.isValid() && m_moved.elapsed() < MoveMilliseconds) {
        return;
    }
    m_moved.start();
    m_dialog->setLabelText(VnText::toScreen(m_label.arg(done).arg(m_rows)));
    m_dialog->setValue(std::min(done, m_rows));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ImportProgress::stage(const QString &label)
{
    if (!m_dialog) {
        return;
    }
    m_dialog->setLabelText(VnText::toScreen(label));
    m_dialog->setValue(m_rows);
    m_dialog->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ImportProgress::finish()
{
    m_dialog.reset();
}
