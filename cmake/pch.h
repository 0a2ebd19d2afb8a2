#pragma once
// The Core/Sql precompiled header of the libraries below the windows, and the start of the other
// two. Only what most sources include: a bigger header costs every compile more to load than it
// saves. Nothing of Gui or Widgets: those libraries must not see them.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>
