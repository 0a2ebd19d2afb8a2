#pragma once

#include <QString>

class DataGrid;
struct ReferenceCatalogue;

/// The print of a reference catalogue: the rows its grid shows, in the grid's order, written
/// from row 5 into a copy of the catalogue's workbook template (kept in "Tempts" under the
/// template's name), framed together with the headings of row 4, and shown to the user.
namespace ReferenceCataloguePrint {

/// Prints the grid's rows. Failures are reported (location in front of the description); a file
/// still open from the previous print is named to the user first. Nothing is shown on a failure.
void print(const ReferenceCatalogue &catalogue, DataGrid &grid, const QString &location);

} // namespace ReferenceCataloguePrint
