#pragma once

#include "OfficialFormFrame.h"

#include <QDate>

class clsInTKTQDT50_KD;

/// The filling of the layout-50 export form ("ToKhaiHQ4X"): the header boxes, the goods lines
/// and totals of the first sheet, its containers, packages and weights, and the annex pages of
/// the second sheet that the goods lines and the containers share.
namespace LayoutFiftyExport {

/// The frame's filling steps for the printer, as its program code says. They stop the print
/// (false) when the goods or the containers could not be read (told where it failed).
OfficialFormFrame::Fill filling(clsInTKTQDT50_KD &printer);

/// The day the form prints as its own; an invalid date goes back to today's.
void setToday(const QDate &date);

} // namespace LayoutFiftyExport
