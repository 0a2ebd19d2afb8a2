#pragma once

#include "GoldenFile.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QLatin1Char>
#include <QString>
#include <QTest>

// What the tests of the first engine's extended reports share.

/// After a member wrote its workbook: no message shown, the cursor given back, and the shown
/// workbook `shown` (a dump) not empty and as the golden file `golden` has it.
#define EXT_VERIFY_WRITTEN(dialogs, shown, golden)                                                           \
    do {                                                                                                     \
        QVERIFY2((dialogs).messages().isEmpty(), qPrintable((dialogs).messages().join(QLatin1Char('\n'))));  \
        QVERIFY(!QApplication::overrideCursor());                                                            \
        const QString writtenDump = (shown);                                                                 \
        QVERIFY(!writtenDump.isEmpty());                                                                     \
        QCOMPARE(writtenDump, GoldenFile::expected((golden), writtenDump));                                  \
    } while (false)
