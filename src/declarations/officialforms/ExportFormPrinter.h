#pragma once

#include "OfficialFormFrame.h"

#include <QDate>
#include <QString>

/// The export forms of layouts 50 and 60 ("ToKhaiHQ4X", "ToKhaiHQ5X_KTX") as one printer: the
/// header boxes, the goods lines and totals of the first sheet, its containers, packages and
/// weights, the annex pages goods lines and containers share, and (layout 60) the container
/// list, each layout described as data.
namespace ExportFormPrinter {

struct Layout;
/// The layout-50 and layout-60 export forms.
const Layout &layoutFifty();
const Layout &layoutSixty();

/// Fills the print's sheets from its declaration row as `programCode` says, dated `today`.
/// False when the goods or the containers could not be read (told where it failed): the print
/// stops there.
bool fill(const Layout &layout, const QString &programCode, const QDate &today,
          OfficialFormFrame::Print &print);
/// The frame's filling steps, with the program code as it stands when the print runs and the
/// layout's day.
OfficialFormFrame::Fill filling(const Layout &layout, const QString &programCode);

/// The day a layout's form prints as its own; an invalid date goes back to today's.
void setToday(const Layout &layout, const QDate &date);

} // namespace ExportFormPrinter
