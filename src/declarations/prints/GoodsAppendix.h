#pragma once

#include <QString>

class clsToKhaiNhapForm;
class clsToKhaiXuatForm;

/// The goods appendix workbook of either declaration, ten lines a page: every goods line of the
/// declaration read from the database, a 24-row page block for every ten lines, shown in print
/// preview.
namespace GoodsAppendix {

/// What differs between the two windows' appendices.
struct Side
{
    /// The template in "Template"; its copy in "Tempts" has the same name.
    QString templateName;
    /// Error location text of the window's print operation.
    QString location;
};

/// The import declaration's appendix ("PhuLucHang") and the export declaration's
/// ("PhuLucHangXuat").
const Side &importSide();
const Side &exportSide();

/// Prints the appendix of the declaration of that key (no lines give one empty page). Failures
/// are told to the user and close the unfinished workbook; true when the appendix was shown.
bool print(const Side &side, qint32 key);

/// The windows' operations: the appendix of the declaration the controller holds.
bool InAsEXCELPhuLuc(clsToKhaiNhapForm &form);
bool InAsEXCELPhuLuc(clsToKhaiXuatForm &form);

/// Registers the windows' appendix command ("InAsEXCELPhuLuc").
void installLinks();

} // namespace GoodsAppendix
