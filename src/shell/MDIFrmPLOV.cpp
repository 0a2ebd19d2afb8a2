#include "MDIFrmPLOV.h"

#include <QMdiArea>
#include <QStatusBar>

MDIFrmPLOV::MDIFrmPLOV(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIFrmPLOV"));
    setCentralWidget(m_mdiArea);
    statusBar();
    resize(1024, 720);
}
