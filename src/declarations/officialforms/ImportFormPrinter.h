#pragma once

#include "OfficialFormFrame.h"
#include "OfficialFormSteps.h"

#include <QList>
#include <QString>

class Recordset;
class WorkbookApplication;
class WorkbookSheet;

/// The import forms of layouts 50 and 60 ("ToKhaiHQ4N", "ToKhaiHQ5N_KTX") as one printer: the
/// header boxes, the goods line with its tax rows (or the annex note), the totals, containers,
/// packages and weights of the first sheet, the annex pages goods lines and containers share,
/// and (layout 60) the container list, each layout described as data.
namespace ImportFormPrinter {

struct Layout;
/// The layout-50 and layout-60 import forms.
const Layout &layoutFifty();
const Layout &layoutSixty();

/// Fills the sheets of the form's working copy (by position, from the first) from the
/// declaration row and what the database holds of its goods lines and containers; the sheets no
/// page needs are hidden. A failing statement or cell raises Error.
void fill(const Layout &layout, WorkbookApplication &excel, const QList<WorkbookSheet *> &sheets,
          const Recordset &declaration, const OfficialFormSteps::Inputs &inputs);

/// The frame's filling steps for a printer of that program code, dated today.
OfficialFormFrame::Fill filling(const Layout &layout, const QString &programCode);

} // namespace ImportFormPrinter
