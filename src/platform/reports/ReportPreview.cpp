#include "ReportPreview.h"

#include "ReportViewer.h"
#include "platform/forms/FormPlacement.h"
#include "platform/forms/MdiHost.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QVBoxLayout>

ReportPreview::ReportPreview(QWidget *parent)
    : FormBase(parent)
    , m_viewer(new ReportViewer(this))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setMdiChild(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
}

ReportPreview::~ReportPreview() = default;

ReportPreview *ReportPreview::open(ReportPtr report, const QString &caption, const QRect &geometry,
                                   QWidget *caller)
{
    // Owned by Qt from here: the window deletes itself when it is closed.
    auto *preview = new ReportPreview();
    VnText::setWindowTitle(preview, caption);
    preview->m_viewer->setReportSource(std::move(report));
    preview->resize(geometry.size());
    FormPlacement::showOver(preview, caller ? caller : QApplication::activeWindow());
    if (QMdiSubWindow *frame = MdiHost::frameOf(preview)) {
        frame->setGeometry(geometry);
    } else if (!preview->parentWidget()) {
        preview->move(geometry.topLeft()); // no main window to open in
    }
    preview->m_viewer->viewReport();
    return preview;
}

void ReportPreview::loadForm()
{
    setWindowIcon(QApplication::windowIcon());
}
