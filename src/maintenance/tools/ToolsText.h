#pragma once

#include <QString>

/// Texts the tools' windows share.
namespace ToolsText {

/// The embedded database is a file of this machine: nobody logs on to it with a password.
inline const QString noLoginPassword = QStringLiteral(
    "C¬ së d÷ liÖu nhóng (trªn m¸y nµy) kh«ng cã mËt khÈu ®¨ng nhËp: kh«ng cã g× ®Ó thay ®æi");

} // namespace ToolsText
