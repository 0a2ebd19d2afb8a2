#pragma once

#include "settlement/engine/EngineMessage.h"

#include <QStringList>

// What the engine told, one "kind: text" line per message in order, "(error)" after a failure
// that goes to the error reporter: compared whole, a missing, extra or reordered message shows.
inline QStringList toldLines(const ThanhLyE::EngineMessages &told)
{
    using Kind = ThanhLyE::EngineMessage::Kind;
    QStringList lines;
    for (const ThanhLyE::EngineMessage &message : told) {
        const QString kind = message.kind == Kind::Notice    ? QStringLiteral("notice")
                             : message.kind == Kind::Refusal ? QStringLiteral("refusal")
                                                             : QStringLiteral("failure");
        lines << kind + QStringLiteral(": ") + message.text
                     + (message.error ? QStringLiteral(" (error)") : QString());
    }
    return lines;
}
