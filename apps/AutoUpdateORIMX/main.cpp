#include "platform/core/LocalTime.h"
#include "updater/UpdaterProgram.h"

#include <QApplication>

int main(int argc, char **argv)
{
    LocalTime::keepSystemZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("AutoUpdateORIMX"));
    QApplication::setOrganizationName(QStringLiteral("NVQ"));
    return UpdaterProgram::run();
}
