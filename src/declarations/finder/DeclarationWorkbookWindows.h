#pragma once

/// The declaration windows' way to and from the declaration workbook: "->Excel" (KhaiBaoByExcel)
/// and F2 (ImportToKhai) of both controllers, registered as the windows' links.
namespace DeclarationWorkbookWindows {

void installLinks();

} // namespace DeclarationWorkbookWindows
