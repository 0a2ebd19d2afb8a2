#include "Forms.h"
#include "MDIFrmPLOV.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PARV_SX"));
    QApplication::setOrganizationName(QStringLiteral("NVQ"));
    Forms::instance<MDIFrmPLOV>()->showMaximized();
    const int code = QApplication::exec();
    // Windows go before the application object does.
    Forms::reset();
    return code;
}
