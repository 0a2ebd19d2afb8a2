#include "platform/core/LocalTime.h"
#include "platform/forms/Forms.h"
#include "program/ProgramWiring.h"
#include "shell/mdMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    LocalTime::keepSystemZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PARV_SX"));
    QApplication::setOrganizationName(QStringLiteral("NVQ"));
    ProgramWiring::install();
    if (!mdMain::Main()) {
        return 0; // an update package took over
    }
    const int code = QApplication::exec();
    // Windows go before the application object does.
    Forms::reset();
    return code;
}
