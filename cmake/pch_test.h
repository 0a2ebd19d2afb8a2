#pragma once
#include <QTest>
#include <QSignalSpy>
