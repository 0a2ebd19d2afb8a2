#pragma once

#include "platform/core/Error.h"

#include <QList>
#include <QString>
#include <optional>

/// What the engine has to tell the user. The engine opens no window: a run, a deletion, the
/// switch of engines or a comparison hands its messages back, in the order they arose, and the
/// window that called it shows them.
namespace ThanhLyE {

struct EngineMessage
{
    enum class Kind {
        /// Something the user should know along the way (the carry-over falls back, how many
        /// rows a comparison found).
        Notice,
        /// The dossier or the enterprise is not in a state that allows the work; nothing was done.
        Refusal,
        /// A step failed; everything it wrote was rolled back.
        Failure,
    };

    Kind kind = Kind::Failure;
    /// What the user reads (TCVN3).
    QString text{};
    /// A failure for the common error reporter, with its number and the provider's errors; its
    /// description is `text`. Without it the message is a notice box.
    std::optional<Error> error{};
};

using EngineMessages = QList<EngineMessage>;

/// Adds a message for the caller, when it asked for them (`told` not null).
inline void tell(EngineMessages *told, EngineMessage::Kind kind, const QString &text)
{
    if (told) {
        told->append(EngineMessage{kind, text, std::nullopt});
    }
}

} // namespace ThanhLyE
