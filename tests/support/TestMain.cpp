#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "TestWiring.h"
#include "platform/core/LocalTime.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <optional>

namespace {

// The cases of a class as Qt Test lists them ("function" or "function:row"), asked of this
// program in a process of its own.
std::optional<QStringList> casesOf(const QString &className)
{
    QProcess lister;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PARV_TEST_SHARD"));
    lister.setProcessEnvironment(environment);
    lister.start(QCoreApplication::applicationFilePath(), {className, QStringLiteral("-datatags")});
    if (!lister.waitForFinished(120000) || lister.exitStatus() != QProcess::NormalExit
        || lister.exitCode() != 0) {
        return std::nullopt;
    }
    QStringList cases;
    const QString lead = className + QLatin1Char(' ');
    for (const QString &line : QString::fromUtf8(lister.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(lead)) {
            continue;
        }
        const QString rest = line.mid(lead.size()).trimmed();
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        if (space < 0 || rest.contains(QStringLiteral(" __global__"))) {
            // A function without rows, or with global rows: run whole.
            const QString function = space < 0 ? rest : rest.left(space);
            if (!cases.contains(function)) {
                cases << function;
            }
        } else {
            cases << rest.left(space) + QLatin1Char(':') + rest.mid(space + 1);
        }
    }
    return cases;
}

// A shard "k/n" of a long class (PARV_TEST_SHARD, set by CTest): its cases dealt to n shards
// forth and back (1..n, n..1, ...), so the SQLite and PostgreSQL rows of a function part, and the
// shards together run each case once, on cores side by side.
std::optional<QStringList> shardOf(const QString &className)
{
    const QString shard = qEnvironmentVariable("PARV_TEST_SHARD");
    if (shard.isEmpty()) {
        return std::nullopt;
    }
    const QStringList parts = shard.split(QLatin1Char('/'));
    bool kOk = false;
    bool nOk = false;
    const int k = parts.size() == 2 ? parts.at(0).toInt(&kOk) : 0;
    const int n = parts.size() == 2 ? parts.at(1).toInt(&nOk) : 0;
    if (!kOk || !nOk || n < 1 || k < 1 || k > n) {
        std::fprintf(stderr, "PARV_TEST_SHARD=%s is not k/n\n", qPrintable(shard));
        return QStringList();
    }
    const std::optional<QStringList> all = casesOf(className);
    if (!all) {
        std::fprintf(stderr, "the cases of %s could not be listed\n", qPrintable(className));
        return QStringList();
    }
    QStringList chosen;
    for (qsizetype i = 0; i < all->size(); ++i) {
        const qsizetype round = i / n;
        const qsizetype place = i % n;
        if ((round % 2 == 0 ? place : n - 1 - place) == k - 1) {
            chosen << all->at(i);
        }
    }
    return chosen;
}

} // namespace

int main(int argc, char **argv)
{
    LocalTime::keepSystemZone();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parv-tests"));
    installTestWiring();
    ScriptedDialogs::installUnscripted();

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
        QStringList run = args;
        if (const std::optional<QStringList> shard = shardOf(QString::fromStdString(name))) {
            if (shard->isEmpty()) {
                // Qt Test would run every function when given none.
                std::fprintf(stderr, "the shard %s of %s has no test function\n",
                             qPrintable(qEnvironmentVariable("PARV_TEST_SHARD")), name.c_str());
                ++failures;
                continue;
            }
            run << *shard;
        }
        failures += QTest::qExec(test.get(), run);
    }
    TestDatabase::dropServerDatabases();
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
