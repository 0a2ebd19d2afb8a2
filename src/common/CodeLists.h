#pragma once

#include "common/core/CodeListCache.h"

/// The code lists (CodeListCache.h) as the windows open them.
namespace CodeLists {

/// The rows on the working connection the way OpenRs opens them: a failure is reported as OpenRs
/// reports it and the answer is nullptr.
RecordsetPtr openRs(List list);

} // namespace CodeLists
