#pragma once

class Workbook;

/// The layout-50 import form's boxes and row captions on the three sheets of its template.
void writeLayoutFiftyImportBoxes(Workbook &book);
