#pragma once

#include <QDate>

/// The layout-50 export form ("ToKhaiHQ4X") of the export form printer.
namespace LayoutFiftyExport {

/// The day the form prints as its own; an invalid date goes back to today's.
void setToday(const QDate &date);

} // namespace LayoutFiftyExport
