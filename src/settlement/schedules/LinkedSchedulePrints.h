#pragma once

#include "settlement/engine/DossierKey.h"

/// The workbook lists and the prints of schedules BK05, BK06 and BK08, over the dossier's
/// enterprise's stored rows of its batch; nothing the window holds unsaved. A list writes every row
/// into a new workbook (headings in row 1, one row each from row 2) and shows nothing for a batch
/// without rows; a print fills its template from a fixed row, rules the table, adds the footer and
/// opens the print preview, or says that there is nothing to print. Values are written as if typed
/// (never as formulas), in Unicode; a failure is reported and no half-written workbook is shown.
namespace LinkedSchedulePrints {

/// clsBk05Form.KhaiBaoByExcel: DNPLTXMAN, sheet "BK05", columns A-H.
void KhaiBaoBK05(const DossierKey &dossier);
/// clsBK08Form.KhaiBaoByExcel: DNPLXGC, sheet "BK08", columns A-I (E keeps its width).
void KhaiBaoBK08(const DossierKey &dossier);
/// clsBK06Form.KhaiBaoByExcel: DNPLSDMAN, sheet "BK06", columns A-J, the types' short names.
void KhaiBaoBK06(const DossierKey &dossier);

/// clsBk05Form.InBC05: the rows whose re-export declaration, its type, raw material and unit are
/// found, into template BK05 from row 10 (ruled down to row 28 at least); each line's import
/// declaration dates where it is registered.
void InBC05(const DossierKey &dossier);
/// clsBK06Form.InBC06_A: each raw material of an import declaration once, with its inspected goods
/// lines grouped by name, HS code and unit and their quantities summed once, into BK06_A from row
/// 9 (ruled down to row 32 at least). InBC06_B: every row whose declaration, type, raw material and
/// unit are found, into BK06_B from row 10 (to row 30 at least), the export declaration's date
/// where it is registered.
void InBC06_A(const DossierKey &dossier);
void InBC06_B(const DossierKey &dossier);
/// clsBK08Form.InBC08: the rows whose import declaration, type, raw material and unit are found,
/// into template BK08 from row 10 (ruled down to row 26 at least), the export declaration's two
/// dates where it is registered.
void InBC08(const DossierKey &dossier);

} // namespace LinkedSchedulePrints
