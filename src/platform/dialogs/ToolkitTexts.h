#pragma once

#include <QString>

/// The words of Qt's own dialogs (the file chooser, its lists and standard buttons, the printer
/// chooser and the printer's properties) in Vietnamese. The toolkit ships no Vietnamese translation, so without this table its dialogs
/// read English among the program's Vietnamese windows.
namespace ToolkitTexts {

/// Puts the table in front of the toolkit's texts, once for the application.
void install();

/// The Vietnamese (Unicode) for a text of the toolkit's `context`; empty when the table has none.
QString text(const char *context, const char *sourceText);

} // namespace ToolkitTexts
