#pragma once
// The tests drive real widgets offscreen: the window libraries' headers, then Qt Test.
#include "pch_gui.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
