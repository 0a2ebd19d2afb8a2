#include "MDIFrmPLOV.h"

#include "Forms.h"
#include "MdiHost.h"
#include "VnText.h"
#include "WindowCatalog.h"
#include "constants.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Panels 2 to 4 keep their designed widths (3040, 1940 and 1000 twips at 15 twips a pixel);
// panel 1 takes the rest.
constexpr int FixedPanelWidths[] = {203, 129, 67};

} // namespace

MDIFrmPLOV::MDIFrmPLOV(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
    , m_toolbar(new QToolBar(this))
{
    setObjectName(QStringLiteral("MDIFrmPLOV"));
    VnText::setWindowTitle(this, QString(Shell::MainCaption));

    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    MdiHost::setArea(m_mdiArea);

    menuBar()->setObjectName(QStringLiteral("menuBar"));

    m_toolbar->setObjectName(QStringLiteral("ToolbarMain"));
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int number = 1; number <= PanelCount; ++number) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("panel%1").arg(number));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (number == 1) {
            label->setMinimumWidth(1);
            bar->addWidget(label, 1);
        } else {
            label->setFixedWidth(FixedPanelWidths[number - 2]);
            bar->addPermanentWidget(label);
        }
        m_panels.append(label);
    }
    resize(1024, 720);
}

MDIFrmPLOV::~MDIFrmPLOV()
{
    if (MdiHost::area() == m_mdiArea) {
        MdiHost::setArea(nullptr);
    }
}

void MDIFrmPLOV::setPanelText(int panel, const QString &tcvn3)
{
    if (QLabel *label = this->panel(panel)) {
        VnText::setText(label, tcvn3);
    }
}

QString MDIFrmPLOV::panelText(int panel) const
{
    const QLabel *label = this->panel(panel);
    return label ? VnText::text(label) : QString();
}

void MDIFrmPLOV::closeEvent(QCloseEvent *event)
{
    if (!Forms::closeAll(this)) {
        event->ignore();
        return;
    }
    // Any other child window gets its say too.
    m_mdiArea->closeAllSubWindows();
    for (const QMdiSubWindow *child : m_mdiArea->subWindowList()) {
        if (!child->isHidden()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

QLabel *MDIFrmPLOV::panel(int number) const
{
    if (number < 1 || number > m_panels.size()) {
        return nullptr;
    }
    return m_panels.at(number - 1);
}

PARV_REGISTER_WINDOW(MDIFrmPLOV)
