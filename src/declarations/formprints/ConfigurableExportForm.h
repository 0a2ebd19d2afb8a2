#pragma once

/// The configurable export declaration form in a workbook.
namespace ConfigurableExportForm {
/// Registers the controller members it builds.
void installLinks();
} // namespace ConfigurableExportForm
