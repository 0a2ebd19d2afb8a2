#pragma once
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
