#pragma once

#include <QString>

/// Texts read from users' workbooks, which hold Vietnamese in Unicode or, made with TCVN3 fonts,
/// in TCVN3 characters.
namespace WorkbookText {

/// A cell's text as the program stores it (TCVN3), whichever of the two the file held. A text
/// with characters above U+00FF is Unicode; so is one whose other accented characters are all
/// letters Vietnamese Unicode uses (à, á, â, ã, è, ...). A text holding a character that
/// Vietnamese Unicode never uses ("Hµng hãa") is TCVN3 already, as is plain ASCII.
QString toStored(const QString &cellText);

} // namespace WorkbookText
