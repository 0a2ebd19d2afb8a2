#pragma once

#include "CatalogueListView.h"

/// A list's receipt, its item prints and its workbooks.
namespace CatalogueListPrints {

/// The receipt of a declared list in the report window.
void InPTN(CatalogueListView &view);
/// The items of a raw-material or product list as the approved-items workbook.
void InBC(CatalogueListView &view);
/// The norm-table print window over the norm list's products.
void SPXuatKhauIN(CatalogueListView &view);
/// The list declared through a new workbook sheet of its kind.
void KhaiBaoByExcel(CatalogueListView &view);
/// The norms of the norm list's products in the enterprise's norm workbook.
void InExcelMauDN(CatalogueListView &view);

} // namespace CatalogueListPrints
