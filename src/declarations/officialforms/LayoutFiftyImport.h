#pragma once

#include "OfficialFormFrame.h"
#include "OfficialFormSteps.h"

#include <QDate>
#include <QList>
#include <QString>

class Recordset;
class WorkbookApplication;
class WorkbookSheet;

/// The filling of the layout-50 import form ("ToKhaiHQ4N"): the header boxes, the one goods line
/// with its four tax rows (or the annex note), the tax total, the containers, packages and weights
/// of the first sheet, and the annex pages goods lines and containers share on the second sheet.
namespace LayoutFiftyImport {

using Inputs = OfficialFormSteps::Inputs;

/// Fills the three sheets of the form's working copy (by position, from the first) from the
/// declaration row and what the database holds of its goods lines and containers; the sheets no
/// page needs are hidden. A failing statement or cell raises Error.
void fill(WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets, const Recordset &declaration,
          const Inputs &inputs);

/// The frame's filling steps for a printer of that program code, dated today.
OfficialFormFrame::Fill filling(const QString &programCode);

} // namespace LayoutFiftyImport
