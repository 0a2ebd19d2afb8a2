#pragma once

/// The export-processing import declaration form in a workbook.
namespace ProcessingImportForm {
/// Registers the controller members it builds.
void installLinks();
} // namespace ProcessingImportForm
