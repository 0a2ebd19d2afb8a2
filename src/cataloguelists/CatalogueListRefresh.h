#pragma once

#include "catalogues/CatalogueListPicker.h"

/// Refreshes the window that lists the lists of a kind when it is open: the raw-material or
/// product catalogue window, or the norm history window. The direct model reloads the
/// catalogue's items list, the queue model its items.
namespace CatalogueListRefresh {
void listsChanged(CatalogueList list, bool queueModel);
/// After a save or a deletion: only the catalogue window's grid of lists (raw materials,
/// products).
void catalogueListsChanged(CatalogueList list);
/// The norm history window's list, when it is open.
void historyChanged();
} // namespace CatalogueListRefresh
