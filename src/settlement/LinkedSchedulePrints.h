#pragma once

#include <QtGlobal>

/// The workbook lists of schedules BK05 and BK08: every stored row of the batch into a new
/// workbook, headings in row 1, one row each from row 2, shown to the user unsaved. Nothing
/// happens for a batch without rows. Stored values are written as if typed (never as formulas),
/// in Unicode; a failure is reported and no half-written workbook is shown.
namespace LinkedSchedulePrints {

/// clsBk05Form.KhaiBaoByExcel: DNPLTXMAN, sheet "BK05", columns A-H.
void KhaiBaoBK05(qint32 batchKey);
/// clsBK08Form.KhaiBaoByExcel: DNPLXGC, sheet "BK08", columns A-I (E keeps its width).
void KhaiBaoBK08(qint32 batchKey);

} // namespace LinkedSchedulePrints
