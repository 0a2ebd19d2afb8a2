#pragma once

#include "catalogues/CatalogueListPicker.h"

#include <functional>

/// What the management window's catalogue panel opens in the catalogue-list library, which sits
/// above it: set by that library's install(). Unset, the details button stays disabled.
struct QuanLyToKhaiCatalogueLinks
{
    /// Shows the list window of the kind on the list of that key, not modal, with the focus:
    /// the raw-material and product windows as opened on their own (IsAlone), the norm window
    /// with the norm-list history window hidden.
    std::function<void(CatalogueList list, qint32 key)> openList;
    /// A pass changed the state of the list of that key: the window showing it, if any, and the
    /// window listing the lists of its kind show the new state. Unset, nothing is told.
    std::function<void(CatalogueList list, qint32 key)> listChanged;

    static QuanLyToKhaiCatalogueLinks &instance();
};
