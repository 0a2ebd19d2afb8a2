#pragma once

#include <QString>

class XmlDocument;

/// The two records the exchange leaves: a row of DLogInfo for each result shown, and a file in
/// "MsgLogs" for each queue message when the user asked for them (Key_log "1").

/// Writes one DLogInfo row (content, status, declaration key, record kind; "TK" when empty)
/// with today's date and time. A failure is reported; the caller goes on.
void LogInfo(const QString &content, const QString &status, qint32 toKhaiId, const QString &kind);

namespace MessageLog {
/// Saves the envelope about to be sent as "yyyy-MM-dd-hh-mm-ss_<GUID>.xml" in "MsgLogs"; its path.
/// Raises Error when it cannot be written (the send stops then).
QString writeFile(const XmlDocument &envelope);
} // namespace MessageLog
