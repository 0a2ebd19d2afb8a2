#pragma once

#include <QString>

/// The payloads inside DU_LIEU of the nine schedules' registrations.
namespace SettlementPayloads {

/// The payload root element of schedule 1..9 with everything inside it, read from the schedule
/// table's rows of the dossier. Raises Error when a table cannot be read.
QString payload(int schedule, qint32 dossierKey);

} // namespace SettlementPayloads
