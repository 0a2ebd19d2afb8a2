#include "frmViewReport.h"

#include "ReportViewer.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/MdiHost.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

const QString caption = QStringLiteral("B\u00b8o c\u00b8o");

} // namespace

frmViewReport::frmViewReport(QWidget *parent)
    : FormBase(parent)
    , crViewer(new ReportViewer(this))
{
    setObjectName(QStringLiteral("frmViewReport"));
    setMdiChild(true);
    VnText::setWindowTitle(this, caption);
    crViewer->setObjectName(QStringLiteral("crViewer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(crViewer);
    resize(800, 600);
    // A report handed to the window while it is open replaces the one shown at once.
    connect(crViewer, &ReportViewer::reportSourceChanged, this, [this] {
        if (isLoaded() && isVisible()) {
            activateForm();
        }
    });
}

frmViewReport::~frmViewReport() = default;

void frmViewReport::loadForm()
{
    setWindowIcon(QApplication::windowIcon());
}

void frmViewReport::activateForm()
{
    if (QMdiSubWindow *frame = MdiHost::frameOf(this)) {
        frame->showMaximized();
    } else {
        showMaximized();
    }
    crViewer->setZoom(100);
    crViewer->viewReport();
    WaitCursor::restore();
}

void frmViewReport::unloadForm()
{
    crViewer->setReportSource(nullptr);
    crViewer->viewReport();
}
