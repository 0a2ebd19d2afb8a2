#pragma once

#include "OfficialFormFrame.h"

#include <QDate>

class clsInTKTQDT60_KTX;

/// The layout-60 export form ("ToKhaiHQ5X_KTX") of the export form printer.
namespace LayoutSixtyExport {

/// The frame's filling steps for the printer, as its program code says. They stop the print
/// (false) when the goods or the containers could not be read (told where it failed).
OfficialFormFrame::Fill filling(clsInTKTQDT60_KTX &printer);

/// The day the forms print as theirs; an invalid date goes back to today's.
void setToday(const QDate &date);

} // namespace LayoutSixtyExport
