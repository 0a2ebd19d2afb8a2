#include "TestDatabase.h"
#include "TestRegistry.h"
#include "TestWiring.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parv-tests"));
    installTestWiring();

    // First argument: the class to run; the rest go to Qt Test.
    QStringList args = QCoreApplication::arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        only = args.takeAt(1);
    }
    int failures = 0;
    bool ran = false;
    for (auto &[name, factory] : TestRegistry::classes()) {
        if (!only.isEmpty() && only != QString::fromStdString(name)) {
            continue;
        }
        ran = true;
        auto test = factory();
        failures += QTest::qExec(test.get(), args);
    }
    TestDatabase::dropServerDatabases();
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
