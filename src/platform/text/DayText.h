#pragma once

#include <QDate>
#include <QString>

/// A day as the program shows it, dd/MM/yyyy; empty for no valid day. The same text as the
/// calendar's own formatting, which cost a good part of writing a year's report.
QString dayMonthYear(const QDate &day);
