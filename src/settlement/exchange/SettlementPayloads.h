#pragma once

#include <QString>

/// The payloads inside DU_LIEU of the nine schedules' registrations.
namespace SettlementPayloads {

/// Raised when a schedule table could not be read and OpenRs has already reported why.
struct NotRead
{
};

/// The payload root element of schedule 1..9 with everything inside it, read from the schedule
/// table's rows of the dossier. Raises NotRead when the table cannot be read, Error when a value
/// cannot be written.
QString payload(int schedule, qint32 dossierKey);

} // namespace SettlementPayloads
