#pragma once

#include "reports/frame/ReportSheet.h"
#include "settlement/engine/DossierKey.h"

#include <QtGlobal>

/// Forms 01, 02 and 09 of decision 929: a batch's import declarations (BK01), its export
/// declarations (BK02) and the payment documents of its exports (BK09), one line each, in the
/// settlement report frame. A batch with nothing to list writes nothing and says nothing. True
/// when the workbook was written.
namespace ThanhLyBC929 {

bool InBC929_01(const DossierKey &dossier);
bool InBC929_02(const DossierKey &dossier);
bool InBC929_09(const DossierKey &dossier);

/// The lines of each form from its rows (the statement's or the procedure's).
ReportSheet::Plan plan01(const ReportSheet::SourceRows &rows);
ReportSheet::Plan plan02(const ReportSheet::SourceRows &rows);
ReportSheet::Plan plan09(const ReportSheet::SourceRows &rows);

} // namespace ThanhLyBC929
