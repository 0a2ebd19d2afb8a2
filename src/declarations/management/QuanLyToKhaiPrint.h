#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <functional>

class Workbook;

/// The receipt-number list of the declaration management window: the ticked declarations of the
/// working list, with the receipt numbers and states of the catalogue declaration lists that
/// cover their goods, written into the template "DanhSachSoTN.xls" from row 5 (A to M) of its
/// first sheet, framed from row 4 to column N, and shown in print preview. Texts leave in Unicode.
namespace QuanLyToKhaiPrint {

/// The template's name as the program spells it.
QString templateName();

enum class CatalogueKind { RawMaterials, Products, Norms };

/// One item per catalogue list of that kind covering the declaration's goods codes, matched by
/// code, enterprise and office: "Sè TN:<SoTN>- Tr¹ng th¸i:<state>" (TCVN3). Raw materials are
/// joined by a line feed; products and norms end each item with CR LF and put another CR LF
/// between items. Empty when no list covers them. Raises Error (database, a list without state).
QString catalogueLists(CatalogueKind kind, qint32 key);

/// Column F's text of a declaration state; empty for a state the list leaves as the template has it.
QString stateText(const QString &tttk);

/// Writes the ticked rows (Chon -1) of `list` from row 5, in list order, and frames A4 to N of
/// the last row. `lists` gives the G, H and I texts of a declaration (TCVN3). Leaves the list past
/// its last row. Answers the number of rows written.
using ListsText = std::function<QString(CatalogueKind kind, qint32 key)>;
int write(Workbook &book, Recordset &list, const ListsText &lists);

/// InSoTN: the template is saved as the working copy in "Tempts" (an older copy replaced), filled
/// and shown in print preview. A failure is reported with `location` and the half-filled workbook
/// closed unseen; false then.
bool print(Recordset &list, const ListsText &lists, const QString &location);

} // namespace QuanLyToKhaiPrint
