#pragma once
#include <QtCore>
#include <QtGui>
#include <QtSql>
#include <QtWidgets>
#include <functional>
#include <memory>
#include <vector>
