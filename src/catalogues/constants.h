#pragma once

#include <QString>

// Texts the catalogue windows share (TCVN3).
namespace CatalogueText {
/// Notice after a catalogue was saved: "§· ghi xong !".
inline const QString saved = QStringLiteral("\u00a7\u00b7 ghi xong !");
} // namespace CatalogueText
