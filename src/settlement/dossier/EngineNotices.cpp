#include "EngineNotices.h"

#include "common/ErrorReport.h"
#include "platform/forms/StandardMessages.h"

namespace EngineNotices {

void show(const ThanhLyE::EngineMessages &told)
{
    for (const ThanhLyE::EngineMessage &message : told) {
        if (message.error) {
            ReportError(*message.error);
        } else {
            StandardMessages::notice(message.text);
        }
    }
}

} // namespace EngineNotices
