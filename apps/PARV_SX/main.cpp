#include "MDIFrmPLOV.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PARV_SX"));
    QApplication::setOrganizationName(QStringLiteral("NVQ"));
    MDIFrmPLOV mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
