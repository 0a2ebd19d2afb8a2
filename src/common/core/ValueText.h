#pragma once

#include <QString>
#include <QVariant>

/// A stored value written into a text the way the program shows it, with no window: the engines'
/// messages use it as the windows do.

/// The empty text for Null, else the value as text: numbers in the regional form without
/// grouping, dates as dd/MM/yyyy (with the time when there is one), True or False.
QString checkNull(const QVariant &value);
