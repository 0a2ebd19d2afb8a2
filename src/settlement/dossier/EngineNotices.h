#pragma once

#include "settlement/engine/EngineMessage.h"

/// What the settlement engine hands back, shown to the user in the order it arose: each message
/// in a notice box ("Th«ng b¸o"), an error through the common error reporter.
namespace EngineNotices {

void show(const ThanhLyE::EngineMessages &told);

} // namespace EngineNotices
