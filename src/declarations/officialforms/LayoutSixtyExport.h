#pragma once

#include <QDate>

/// The layout-60 export form ("ToKhaiHQ5X_KTX") of the export form printer.
namespace LayoutSixtyExport {

/// The day the forms print as theirs; an invalid date goes back to today's.
void setToday(const QDate &date);

} // namespace LayoutSixtyExport
