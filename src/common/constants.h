#pragma once

#include <QString>

// Texts the common services and every window share (TCVN3).
namespace CommonText {
/// Title of notices and questions.
inline QString notice()
{
    return QStringLiteral("Th\u00abng b\u00b8o");
}
/// Title of refusals in the settings dialogs.
inline QString attention()
{
    return QStringLiteral("Ch\u00f3 \u00fd");
}
} // namespace CommonText
