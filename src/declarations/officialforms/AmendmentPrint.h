#pragma once

#include <QDate>

/// The amended declaration print's date line takes today's date; tests fix it.
namespace AmendmentPrint {
/// The date the print writes as today; an invalid date goes back to the clock.
void setToday(const QDate &date);
} // namespace AmendmentPrint
