#pragma once

#include <QDate>

class Recordset;
class Workbook;
class WorkbookApplication;
class clsInTKTQDT60_KTX;

/// The filling of the layout-60 export form ("ToKhaiHQ5X_KTX"): the declaration boxes and totals
/// of the first sheet, the goods lines and containers there or on the annex pages of the second
/// sheet, and the container list of the fourth.
namespace LayoutSixtyExport {

/// Fills the five sheets of the workbook from the declaration row, as the printer's program code
/// says. False when the goods or the containers could not be read (told where it failed): the
/// print stops there.
bool fill(clsInTKTQDT60_KTX &printer, WorkbookApplication &excel, Workbook &book,
          const Recordset &declaration);

/// The day the forms print as theirs; an invalid date goes back to today's.
void setToday(const QDate &date);

} // namespace LayoutSixtyExport
