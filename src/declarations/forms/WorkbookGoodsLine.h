#pragma once

#include <QString>

class DeclarationFormController;

/// One goods line of the open declaration from the values a workbook import took out of one
/// worksheet row (AddOneNPLByExcel, AddOneSPByExcel of the declaration controllers). The three
/// members are one design; what sets them apart is a row of the table in WorkbookGoodsLine.cpp.
namespace WorkbookGoodsLine {

enum class Kind {
    ImportMaterial, ///< a raw-material line of an import declaration
    ExportMaterial, ///< a re-exported raw-material line of an export declaration
    ExportProduct,  ///< a product line of an export declaration
};

/// What the caller took out of the row. The rates and the country serve the raw-material
/// lines only, the remark the product lines only.
struct RowValues
{
    QString code;
    QString country;
    double quantity = 0;
    double price = 0;
    double value = 0;
    double TS_XNK = 0;
    double TS_TTDB = 0;
    double TS_VAT = 0;
    double TYLE_THUKHAC = 0;
    QString remark;
};

/// Looks the code up among the declared items of the enterprise at the office (bound) and
/// appends a whole line to the controller's goods lines, then marks the declaration changed;
/// nothing reaches the database. A code not declared there gets the notice and no line (false).
/// Any other failure is reported under the member's location and raised again with the
/// location in front of its description, so the caller's import stops.
bool add(Kind kind, const RowValues &row, DeclarationFormController &controller, const QString &enterprise,
         const QString &office);

} // namespace WorkbookGoodsLine
