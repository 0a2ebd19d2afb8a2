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
/// clsBK06Form.KhaiBaoByExcel: DNPLSDMAN.
void KhaiBaoBK06(qint32 batchKey);

/// clsBk05Form.InBC05: the batch's stored rows into template BK05.
void InBC05(qint32 batchKey);
/// clsBK06Form.InBC06_A / InBC06_B: the raw materials of the import declarations (BK06_A) and
/// every stored row (BK06_B).
void InBC06_A(qint32 batchKey);
void InBC06_B(qint32 batchKey);
/// clsBK08Form.InBC08: the batch's stored rows into template BK08.
void InBC08(qint32 batchKey);

} // namespace LinkedSchedulePrints
