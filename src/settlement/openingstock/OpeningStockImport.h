#pragma once

class QWidget;

/// The imports of opening-stock declarations from workbooks of both layouts: one pipeline driven
/// by a layout table.
namespace OpeningStockImport {

enum class Layout {
    First = 1,
    Second = 2,
};

/// Lets the clerk choose a workbook of `layout`, stores the declarations it holds that are not
/// stored yet and tells the outcome. True when the window's list should be loaded again.
bool importWorkbook(Layout layout, QWidget *parent);

} // namespace OpeningStockImport
