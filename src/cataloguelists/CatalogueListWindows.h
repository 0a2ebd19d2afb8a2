#pragma once

#include "catalogues/CatalogueListPicker.h"

class CatalogueListController;

/// The openers of the three list windows, for every window that opens a list.
namespace CatalogueListWindows {

/// Opens the list of that key (0: a new list) in its kind's window. `alone`: the management
/// window opens it, and the catalogue window's buttons are left alone; a norm list opened so
/// (or from the product catalogue) hides the norm history window.
void open(CatalogueList list, qint32 key, bool alone);
/// The controller of a kind's window, by the kind or by its list table ("KBNPL", "KBSP",
/// "KBDM"; nullptr for any other table).
CatalogueListController &controllerOf(CatalogueList list);
CatalogueListController *controllerOf(const QString &table);
/// The state of the lists of these keys was changed outside their window: an open window on
/// one of them shows its stored state again, and the window listing the lists of the kind is
/// refreshed.
void listsChanged(CatalogueList list, const QList<qint32> &keys);

} // namespace CatalogueListWindows
