#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("AutoUpdateORIMX"));
    QApplication::setOrganizationName(QStringLiteral("NVQ"));
    // The tray updater comes with its own work; until then it starts and ends quietly.
    return 0;
}
