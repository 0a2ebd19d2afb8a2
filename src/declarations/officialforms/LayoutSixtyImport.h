#pragma once

#include "OfficialFormFrame.h"
#include "OfficialFormSteps.h"

#include <QDate>
#include <QList>
#include <QString>

class Recordset;
class WorkbookApplication;
class WorkbookSheet;

/// The filling of the layout-60 import form ("ToKhaiHQ5N_KTX"): the header boxes, the goods line
/// or the annex note with the tax totals, weights, packages and containers of the first sheet,
/// the annex pages goods lines and containers share, and the container list.
namespace LayoutSixtyImport {

using Inputs = OfficialFormSteps::Inputs;

/// Fills the five sheets of the form's working copy (by position, from the first) from the
/// declaration row and what the database holds of its goods lines and containers; the sheets
/// no page needs are hidden. A failing statement or cell raises Error.
void fill(WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets, const Recordset &declaration,
          const Inputs &inputs);

/// The frame's filling steps for a printer of that program code, dated today.
OfficialFormFrame::Fill filling(const QString &programCode);

} // namespace LayoutSixtyImport
