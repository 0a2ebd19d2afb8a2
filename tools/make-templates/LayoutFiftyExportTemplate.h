#pragma once

class Workbook;

/// The labels of the layout-50 export form's boxes on its three sheets (the form, the annex page
/// and its blank copy), beside the cells the print fills.
void writeExportFiftyBoxes(Workbook &book);
