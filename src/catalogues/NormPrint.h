#pragma once

#include "platform/data/Recordset.h"

#include <QDate>
#include <QString>
#include <functional>

/// The prints of consumption norms: the regulation forms (form 07 of circulars 79 and 222, form 08
/// of decision 929), the enterprise's own layouts and the norm report, for the product open in
/// the norms window or for the products marked in the norm printing window's list.
///
/// Each print fills a template of the "Template" folder and hands the workbook to the user (or
/// shows the report); a print that fails reports the error and shows nothing half-written. Texts
/// leave in Unicode, numbers as numbers and codes as text. The database is only read.
namespace NormPrint {

// Prints of one product (its code in TCVN3), for the norms window. True when something was shown.
/// Form 07 of circular 79; nothing when the product has no norm header.
bool InDM79(const QString &productCode);
/// Form 08 of decision 929; nothing when the product has no norm header.
bool InDM929(const QString &productCode);
/// The enterprise's layout "DinhMucDN"; nothing when the product has no norm header.
bool InDMDN(const QString &productCode);
/// The norm report "rptKB03" in the report window.
bool InDM(const QString &productCode);

// Prints of a product list: its rows in the list's order, those whose IS_HIENTHI is not 0, each
// with its MA_SP (and MA_DV, MA_HQ, TEN_SP, MA_DVT, NGAYKB, NGAYTN, TRANGTHAIKBDM where used).
// Nothing happens for a list without rows. True when a workbook was shown.
/// Form 07 of circular 79, a block per product with norm lines, a page each.
bool InDM79(const RecordsetPtr &products);
/// Form 07 of circular 222, the same way.
bool InDM222(const RecordsetPtr &products);
/// The enterprise's layout "DinhMucDN", a block per product with imported norm lines.
bool InDMDN(const RecordsetPtr &products);
/// Every product's imported norm lines in one table of "InDMDN", kept as a copy in "Tempts".
bool InExcelMauDN(const RecordsetPtr &products);
/// The imported norm lines of the products in a new workbook, one line a row; a sheet is not
/// begun past row `sheetRowLimit`, so a product's lines never spread over two sheets.
bool KhaiBaoByExcel(const RecordsetPtr &products);

// Prints of a norm declaration list (KBDM) by its key: its stored products of the current
// enterprise and office, in the list's order; a list without products still shows its workbook.
/// Every product the unit catalogue knows in one table of "InDMDN" (copy kept in "Tempts"),
/// numbered from 1, with its norm-header quantity and an empty row after its lines.
bool InExcelMauDN(qint32 normListKey);
/// The products' imported norm lines on the one framed sheet "KB03", one line a row.
bool KhaiBaoByExcel(qint32 normListKey);

/// Rows a sheet of KhaiBaoByExcel fills before a product starts the next one.
constexpr int sheetRowLimit = 50000;

/// Puts the prints of one product into the norms window's hooks. Done when the program starts.
void installHooks();

/// The day the prints date their footers with (today unless a test sets another clock).
void setClock(std::function<QDate()> today);

} // namespace NormPrint
