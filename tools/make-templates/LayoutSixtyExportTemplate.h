#pragma once

class Workbook;

/// The labels of the layout-60 export form's boxes on its five sheets (the form, the annex page
/// and its blank copy, the container list and its blank page), beside the cells the print fills.
void writeExportSixtyBoxes(Workbook &book);
