#pragma once

#include "platform/data/Recordset.h"

class ComboList;
class QLineEdit;

/// The declaration type pair of the search windows: the code box "txtMA_LH" and the drop-down of
/// type names (name shown, code second), both kept on the type list's current row.
namespace DeclarationTypeBox {

/// Empties the drop-down and fills it from the rows in their order; the rows end on the first.
void fill(ComboList *types, const RecordsetPtr &rows);
/// Shows the rows' current type in the drop-down and the code box.
void showCurrent(Recordset &rows, ComboList *types, QLineEdit *code);
/// The code box was left: shows the typed type, or the one chosen before when the typed code is
/// not in the list; nothing when neither is found.
void codeLeft(const RecordsetPtr &rows, ComboList *types, QLineEdit *code);
/// The drop-down closed: its code goes into the code box and the rows follow it.
void listClosed(const RecordsetPtr &rows, ComboList *types, QLineEdit *code);

} // namespace DeclarationTypeBox
