#include "frmRasStatus.h"
#include "platform/forms/FormIcons.h"

#include <QProgressBar>
#include <QVBoxLayout>

frmRasStatus::frmRasStatus(QWidget *parent)
    : FormBase(parent)
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmRasStatus"));
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
}

void frmRasStatus::loadForm()
{
    FormIcons::setProgramIcon(this);
}
