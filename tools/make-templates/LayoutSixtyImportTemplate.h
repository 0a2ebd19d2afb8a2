#pragma once

class Workbook;

/// The layout-60 import form's boxes and row captions on the five sheets of its template.
void writeLayoutSixtyImportBoxes(Workbook &book);
