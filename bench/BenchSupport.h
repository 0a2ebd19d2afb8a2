#pragma once

// What several benchmarks share.

#include "platform/text/Tcvn3.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace BenchSupport {

/// Widgets need an application; the other benchmarks of this program run without one.
inline void ensureApplication()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "parv_bench";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    // the character tables: beside the program, else in the source tree
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/TCVNVowels.txt"))) {
        Tcvn3::setTableFolder(
            QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../resources")));
    }
}

} // namespace BenchSupport
