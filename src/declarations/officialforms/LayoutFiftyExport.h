#pragma once

#include "OfficialFormFrame.h"

#include <QDate>

class clsInTKTQDT50_KD;

/// The layout-50 export form ("ToKhaiHQ4X") of the export form printer.
namespace LayoutFiftyExport {

/// The frame's filling steps for the printer, as its program code says. They stop the print
/// (false) when the goods or the containers could not be read (told where it failed).
OfficialFormFrame::Fill filling(clsInTKTQDT50_KD &printer);

/// The day the form prints as its own; an invalid date goes back to today's.
void setToday(const QDate &date);

} // namespace LayoutFiftyExport
